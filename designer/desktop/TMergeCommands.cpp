/*
 * Runs the merge commands against the document's object manager and the host's data connection.
 * Either may be absent, so each handler first checks for what it needs. Attach wires the window's
 * actions to the handlers, wrapping most in a busy scope, and keeps the toolbar in step through
 * StateChanged and the window's command-state updates. The merge flag is assigned only in
 * MergeSwitchClick; unbinding and editing the bound source go through it to turn merge off or
 * restart it. The source and management menus are rebuilt from the host's list each time they are
 * needed.
 */
#include "designer/desktop/TMergeCommands.h"

#include "designer/automation/IDataConnection.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/dialogs/TIncluirCampo.h"
#include "designer/dialogs/TIncluirContador.h"
#include "designer/dialogs/TfrmContadores.h"
#include "designer/desktop/TDesktopActions.h"
#include "designer/desktop/TLayoutDesktop.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TTextEditor.h"
#include "designer/printing/TPrintCounters.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/UserInteraction.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

using veltora::TObjectManager;

namespace {
// Caption for the unbound state, used both in the drop-down and as its first entry, whose tag -1
// means unbind.
const QString kNone = QStringLiteral("(nenhum)");

// A plat::Error carries its own message; any other exception falls back to what(), read in the
// local 8-bit encoding.
QString messageOf(const std::exception &e) {
    if (const auto *error = dynamic_cast<const plat::Error *>(&e)) return error->message();
    return QString::fromLocal8Bit(e.what());
}
}  // namespace

TMergeCommands::TMergeCommands(TObjectManager &Manager, QWidget *Desktop) : FManager(&Manager), FDesktop(Desktop) {}

TMergeCommands::TMergeCommands(QWidget *Desktop) : FDesktop(Desktop) {}

QString TMergeCommands::DataSourceName() const {
    // A kind of 255 marks the unbound document, which is what BindSourceClick writes when
    // unbinding, so the manager's name is ignored then.
    return FManager && FManager->DataSourceKind() != 255 ? FManager->DataSource() : QString();
}

QString TMergeCommands::SourceCaption() const {
    const QString name = DataSourceName();
    return name.isEmpty() ? kNone : name;
}

void TMergeCommands::Repaint() {
    if (FDesktop) FDesktop->update();
}

void TMergeCommands::MergeSwitchClick(bool Down) {
    if (!FManager) return;
    // The flag follows the request before the call, so a failure must set it back to false below.
    FMergeOn = Down;
    try {
        FManager->SetMergeMode(Down ? 1 : 0);
        // A source that vanished fails here once, rather than at every paint of every field.
        if (Down && FManager->DataSourceKind() != 255) FManager->FieldValue(QString());
    } catch (const std::exception &e) {
        // A failure leaves merge off both here and in the manager, and the error is shown only
        // after that fallback has been tried.
        FMergeOn = false;
        try {
            FManager->SetMergeMode(0);
        } catch (const std::exception &) {
            // Off needs no data; nothing more to undo.
        }
        plat::ui().showError(messageOf(e));
    }
    // Emitted on success and failure alike, so the attached toggle is re-checked to match
    // FMergeOn.
    emit StateChanged();
    Repaint();
}

QList<TMergeCommands::TMenuItem> TMergeCommands::HostSources() {
    QList<TMenuItem> items;
    if (!FDataConnection) return items;
    // Indices are requested from 0 upward until the host answers 0 or less; each index becomes the
    // item's tag.
    for (int index = 0;; ++index) {
        plat::Bstr display, name;
        // Clearing first makes throwErrorInfo raise only what this call reported; the exception is
        // not caught here and leaves this method to the caller.
        plat::clearErrorInfo();
        const int32_t found = FDataConnection->GetDataSource(index, display.out(), name.out());
        plat::throwErrorInfo();
        if (found <= 0) break;
        items.append({display.toString(), index});
    }
    return items;
}

QList<TMergeCommands::TMenuItem> TMergeCommands::SourceDropDownClick() {
    // The unbind entry always heads the list, before the host's sources.
    return QList<TMenuItem>{{kNone, -1}} + HostSources();
}

void TMergeCommands::BindSourceClick(const TMenuItem &Item) {
    if (!FManager) return;
    const bool unbind = Item.Tag == -1;
    // Unbinding a document that is already unbound asks nothing and skips the repaint.
    if (unbind && FManager->DataSourceKind() == 255) return;
    const QString question = unbind ? QStringLiteral("Deseja desvincular o documento do arquivo de dados?")
                                    : QStringLiteral("Deseja associar o arquivo de dados ") + Item.Caption + QStringLiteral(" ?");
    const plat::MsgButton answer = plat::ui().messageBox(QString::fromLatin1(BindCaption), question, plat::MsgIcon::Question,
                                                         plat::Yes | plat::No, plat::Yes);
    if (answer == plat::Yes) {
        // Merge display needs a source, so it is switched off before the binding goes.
        if (unbind && FMergeOn) MergeSwitchClick(false);
        const QString name = unbind ? QString() : Item.Caption;
        // Attach points OnBind at the window. Without it, a named source is bound with kind 0 and
        // no source with 255. An example question is "Deseja associar o arquivo de dados Vendas
        // ?".
        if (OnBind)
            OnBind(name);
        else
            FManager->SetDataSource(name, unbind ? 255 : 0);
        emit StateChanged();
    }
    // The window repaints whether or not the user agreed.
    Repaint();
}

void TMergeCommands::Navigate(bool (TObjectManager::*Move)()) {
    if (!FManager) return;
    // Updates are suspended around the move and resumed on both paths, so a failing move never
    // leaves them held; the move's result is not used.
    FManager->BeginUpdate();
    try {
        (FManager->*Move)();
    } catch (const std::exception &e) {
        FManager->EndUpdate();
        plat::ui().showError(messageOf(e));
        return;
    }
    FManager->EndUpdate();
}

void TMergeCommands::ToolbarButton972Click() { Navigate(&TObjectManager::DataFirst); }
void TMergeCommands::PreviousRecordClick() { Navigate(&TObjectManager::DataPrior); }
void TMergeCommands::NextRecordClick() { Navigate(&TObjectManager::DataNext); }
void TMergeCommands::ToolbarButton973Click() { Navigate(&TObjectManager::DataLast); }

QList<TMergeCommands::TMenuItem> TMergeCommands::BuildManageMenu() {
    QList<TMenuItem> items = {{QStringLiteral("Criar fonte de dados..."), -1},
                              {QStringLiteral("Conectar fonte externa..."), -3},
                              {QStringLiteral("Excluir fonte de dados..."), -2},
                              {QStringLiteral("-"), 0, true}};
    // Source entries get tag 0, so ManageSourceClick hands the host their caption rather than a
    // command word.
    for (TMenuItem item : HostSources()) {
        item.Tag = 0;
        items.append(item);
    }
    return items;
}

void TMergeCommands::ManageSourceClick(const TMenuItem &Item) {
    if (!FDataConnection || Item.Separator) return;
    // Negative tags map to the host's command words; any other entry passes its source name.
    const QString command = Item.Tag == -1   ? QStringLiteral("--insert--")
                            : Item.Tag == -2 ? QStringLiteral("--delete--")
                            : Item.Tag == -3 ? QStringLiteral("--connect--")
                                             : Item.Caption;
    const plat::Bstr name(command);
    int32_t answer = 0;
    try {
        plat::clearErrorInfo();
        answer = FDataConnection->Manage(name.get());
        plat::throwErrorInfo();
    } catch (const std::exception &e) {
        plat::ui().showError(messageOf(e));
        return;
    }
    // An answer of 0 or less means the host changed nothing.
    if (answer <= 0) return;
    // Creating, deleting or connecting changes which sources exist, so the submenu is rebuilt.
    if (Item.Tag < 0) {
        emit ManageMenuChanged();
    } else if (Item.Caption == DataSourceName() && FMergeOn) {
        // The bound source was edited: every field is fetched anew.
        MergeSwitchClick(false);
        MergeSwitchClick(true);
    }
}

void TMergeCommands::IncluirCampo1Click() {
    if (!FManager) return;
    // Fields come from the bound source, so an unbound document gets a notice instead of the
    // dialog.
    if (FManager->DataSourceKind() == 255) {
        plat::ui().messageBox(QStringLiteral("Incluir Campo"),
                              QStringLiteral("Este documento não foi mesclado com nenhum arquivo de dados.\r"
                                             "Vincule-a a um arquivo e tente novamente."),
                              plat::MsgIcon::Information, plat::Ok, plat::Ok);
        return;
    }
    TIncluirCampo dialog(FDesktop);
    dialog.SetDataSourceName(FManager->DataSource());
    int result;
    try {
        result = dialog.Execute(*FManager);  // lists the source's fields, which the host may fail to open
    } catch (const std::exception &e) {
        plat::ui().showError(messageOf(e));
        return;
    }
    // Only a result of 1 inserts the placeholder the dialog built.
    if (result == 1) InsertText(dialog.Placeholder());
}

void TMergeCommands::TBXItem3Click() {
    QStringList names;
    {
        TPrintCounters counters;  // read afresh: the file may have changed since the designer read it
        // The block ends the counters object before the dialog runs; only the names are kept.
        for (int i = 0; i < counters.Count(); ++i) names << counters.Items(i).Name;
    }
    TIncluirContador dialog(FDesktop);
    if (dialog.Execute(names) == 1) InsertText(dialog.Placeholder());
}

void TMergeCommands::CountersClick() {
    {
        // The dialog is destroyed at the end of the block, before OnCountersChanged reloads the
        // counters it may have edited.
        TfrmContadores dialog(FDesktop);
        dialog.exec();
    }
    if (OnCountersChanged) OnCountersChanged();
}

void TMergeCommands::InsertText(const QString &Text) {
    if (!FManager) return;  // no document to hold it
    // An open editor takes the text at its caret, and no new object is made.
    if (auto *editor = dynamic_cast<QTextEdit *>(FManager->Editor()); editor && editor->isVisible()) {
        editor->textCursor().insertText(Text);
        return;
    }
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    const QFontMetrics metrics = FDesktop ? QFontMetrics(font, FDesktop) : QFontMetrics(font);
    const double zoom = FManager->Zoom();
    // The box is the text's Arial 10 extent plus 4 pixels each way, scaled by zoom. For example,
    // an advance of 60 at zoom 2 gives a width of (60 + 4) × 2 = 128.
    const QRect rect(0, 0, plat::roundInt((metrics.horizontalAdvance(Text) + 4) * zoom),
                     plat::roundInt((metrics.height() + 4) * zoom));
    FManager->CreateObject(veltora::okTextBox, rect, Text, true);
}

void TMergeCommands::FillManageMenu(QMenu &Menu) {
    // Clearing first drops the actions of the previous fill; each new action holds its own copy of
    // the item.
    Menu.clear();
    for (const TMenuItem &item : BuildManageMenu()) {
        if (item.Separator) {
            Menu.addSeparator();
            continue;
        }
        veltora::TCommandGuard::Connect(Menu.addAction(item.Caption), &QAction::triggered, this,
                                        [this, item] { ManageSourceClick(item); });
    }
}

void TMergeCommands::Attach(veltora::TLayoutDesktop &Desktop) {
    using veltora::TCommandGuard;
    using veltora::TLayoutDesktop;
    veltora::TDesktopActions &a = Desktop.Actions();
    SetDataConnection(Desktop.DataConnection());
    // Binding goes through the window, and closing the counters manager hands the window a freshly
    // read counters set.
    OnBind = [&Desktop](const QString &name) { Desktop.BindDataSource(name); };
    OnCountersChanged = [&Desktop] { Desktop.ReplaceCounters(std::make_unique<TPrintCounters>()); };
    // Every command runs with the window kept alive: dialogs and host calls may take a while.
    const auto on = [this, &Desktop, &a](const char *stem, void (TMergeCommands::*handler)()) {
        TCommandGuard::Connect(a.Action(QLatin1String(stem)), &QAction::triggered, this, [this, &Desktop, handler] {
            // Each command holds the window's busy scope for its whole run.
            const TLayoutDesktop::TBusyScope busy(Desktop);
            (this->*handler)();
        });
    };
    on("ToolbarButton972", &TMergeCommands::ToolbarButton972Click);
    on("PreviousRecord", &TMergeCommands::PreviousRecordClick);
    on("NextRecord", &TMergeCommands::NextRecordClick);
    on("ToolbarButton973", &TMergeCommands::ToolbarButton973Click);
    on("IncluirCampo1", &TMergeCommands::IncluirCampo1Click);
    on("TBXItem3", &TMergeCommands::TBXItem3Click);
    on("Counters", &TMergeCommands::CountersClick);

    QAction *merge = a.Action(QStringLiteral("MergeSwitch"));
    TCommandGuard::Connect(merge, &QAction::toggled, this, [this, &Desktop](bool down) {
        const TLayoutDesktop::TBusyScope busy(Desktop);
        MergeSwitchClick(down);
    });
    // The record buttons work only while merge display is on.
    const auto showState = [this, &Desktop, &a, merge] {
        // Blocking the toggle's signals keeps setChecked from calling MergeSwitchClick again.
        const QSignalBlocker blocker(merge);
        merge->setChecked(FMergeOn);
        for (const char *stem : {"ToolbarButton972", "PreviousRecord", "NextRecord", "ToolbarButton973"})
            a.Action(QLatin1String(stem))->setEnabled(Desktop.DocumentOpen() && FMergeOn);
        a.SourceDropDown->setText(SourceCaption());
    };
    connect(this, &TMergeCommands::StateChanged, this, showState);
    connect(&Desktop, &TLayoutDesktop::CommandStatesUpdated, this, showState);

    // The source list is asked of the host each time it opens.
    TCommandGuard::Connect(a.SourceMenu, &QMenu::aboutToShow, this, [this, &Desktop, &a] {
        const TLayoutDesktop::TBusyScope busy(Desktop);
        // The old entries are dropped before the list is requested again; each binding action
        // carries its item by value.
        a.SourceMenu->clear();
        for (const TMenuItem &item : SourceDropDownClick())
            TCommandGuard::Connect(a.SourceMenu->addAction(item.Caption), &QAction::triggered, this, [this, &Desktop, item] {
                const TLayoutDesktop::TBusyScope busy(Desktop);
                BindSourceClick(item);
            });
    });
    // Only management commands that changed the sources rebuild the submenu.
    connect(this, &TMergeCommands::ManageMenuChanged, this, [this, &a] { FillManageMenu(*a.GerenciarDados1); });
    // Runs once so the toolbar matches the current state before any signal arrives.
    showState();
}
