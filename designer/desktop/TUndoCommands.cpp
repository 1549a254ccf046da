/*
 * Feeds the document's history from the desktop's signals. Actions that are direct children of the
 * desktop, the toolbar lists, colour combos, switches, menus and drawing-tool edits all call Note.
 * Note keeps a step name and restarts a zero-delay single-shot timer, so RecordNow runs once the
 * current event is over. RecordNow records one step, or resets the history after DocumentChanged,
 * but it waits while a modal dialog or the in-place editor is open. Undo and Redo record what is
 * pending before they move, and UpdateStates keeps the four commands' enabled state and tooltips
 * in step with the history and the object manager.
 */
#include "designer/desktop/TUndoCommands.h"

#include "controls/TColorCombo.h"
#include "designer/desktop/TCanvasCommands.h"
#include "designer/desktop/TDesktopActions.h"
#include "designer/desktop/TDrawingTools.h"
#include "designer/desktop/TInPlaceEditor.h"
#include "designer/desktop/TLayoutDesktop.h"
#include "designer/desktop/TMergeCommands.h"
#include "designer/desktop/TPanelEx.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/model/TDocumentHistory.h"
#include "designer/model/TObjectManager.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace veltora {

namespace {

// While a modal dialog is open, how often (ms) to look whether it closed.
constexpr int ModalPollInterval = 100;

// A command's name for the history: its caption without accelerator marks and dots.
QString stepName(const QAction &action) {
    // For example, "&Abrir..." becomes "Abrir", and "Sair" stays as it is.
    QString name = action.text().remove(u'&');
    if (name.endsWith(QLatin1String("...")))
        name.chop(3);
    return name.trimmed();
}

}  // namespace

TUndoCommands::TUndoCommands(TLayoutDesktop &desktop) : QObject(&desktop), FDesktop(desktop), FTimer(new QTimer(this)) {
    // Single shot and restarted by each Note, so several notes within one event give one RecordNow
    // and so one step.
    FTimer->setSingleShot(true);
    connect(FTimer, &QTimer::timeout, this, &TUndoCommands::RecordNow);
    TDesktopActions &actions = desktop.Actions();
    TCommandGuard::Connect(Action("Undo"), &QAction::triggered, this, &TUndoCommands::Undo);
    TCommandGuard::Connect(Action("Redo"), &QAction::triggered, this, &TUndoCommands::Redo);
    TCommandGuard::Connect(Action("SelectAll"), &QAction::triggered, this, &TUndoCommands::SelectAll);
    TCommandGuard::Connect(Action("Duplicate"), &QAction::triggered, this, &TUndoCommands::Duplicate);
    // Undo and Redo are left out: a Note from them would make the history record a step of its own
    // right after it moved.
    for (QAction *action : desktop.findChildren<QAction *>(Qt::FindDirectChildrenOnly))
        if (action != Action("Undo") && action != Action("Redo"))
            connect(action, &QAction::triggered, this, [this, action] { Note(stepName(*action)); });
    // The step is named by the control's tooltip, read when the signal fires.
    const auto noteBy = [this](QWidget *control) { return [this, control] { Note(control->toolTip()); }; };
    connect(actions.ComboBox3, &QComboBox::activated, this, noteBy(actions.ComboBox3));
    connect(actions.ComboBox5, &QComboBox::activated, this, noteBy(actions.ComboBox5));
    connect(actions.ComboBox5->lineEdit(), &QLineEdit::returnPressed, this, noteBy(actions.ComboBox5));
    for (TColorCombo *colors : {actions.ColorCombo1, actions.ColorCombo2, actions.ColorCombo3})
        connect(colors, &TColorCombo::Change, this, noteBy(colors));
    for (QToolButton *button : {actions.BorderSwitch, actions.FillSwitch})
        connect(button, &QToolButton::clicked, this, noteBy(button));
    // Picks in the printer menu are named after the printer button's tooltip, not after the item
    // picked.
    connect(actions.PrinterMenu, &QMenu::triggered, this, noteBy(actions.PrinterButton));
    // The source drop-down's items are made each time it opens; binding one is a step of its own.
    connect(actions.SourceMenu, &QMenu::triggered, this,
            [this] { Note(QString::fromLatin1(TMergeCommands::BindCaption)); });
    connect(&desktop.Canvas().Tools(), &TDrawingTools::Edited, this, &TUndoCommands::Note);
    // An empty name keeps any name already pending and only schedules a record; the states are
    // refreshed at once.
    connect(&desktop, &TLayoutDesktop::SelectionChanged, this, [this] {
        Note({});
        UpdateStates();
    });
    connect(&desktop, &TLayoutDesktop::DocumentChanged, this, &TUndoCommands::DocumentReplaced);
    connect(&desktop, &TLayoutDesktop::CommandStatesUpdated, this, &TUndoCommands::UpdateStates);
    UpdateStates();
}

QAction *TUndoCommands::Action(const char *stem) const { return FDesktop.Actions().Action(QLatin1String(stem)); }

bool TUndoCommands::Editing() const { return FDesktop.Page()->Editor()->IsShowing(); }

// An empty name, or any name given while the editor shows, leaves FWhat unchanged, but the timer
// restarts in every case.
void TUndoCommands::Note(const QString &what, bool repeatable) {
    // The in-place editor's own commands change its text, which becomes one step when it closes.
    if (!what.isEmpty() && !Editing()) {
        FWhat = what;
        FRepeatable = repeatable;
    }
    FTimer->start(0);
}

void TUndoCommands::DocumentReplaced() {
    // In RecordNow the reset takes precedence over any name noted, and that name is dropped.
    FResetPending = true;
    FTimer->start(0);
}

void TUndoCommands::RecordNow() {
    // RecordNow is also called directly from Restore, so the stop keeps a pending timeout from
    // running it a second time.
    FTimer->stop();
    TDocumentHistory *history = FDesktop.History();
    if (!history)
        return;
    // Polls every 100 ms until the dialog closes, so everything done inside the dialog becomes one
    // step.
    if (QApplication::activeModalWidget()) {
        FTimer->start(ModalPollInterval);
        return;
    }
    // No timer is started here: the step is recorded by the next Note or DocumentReplaced after
    // the editor closes, and FWasEditing names it.
    if (Editing()) {
        FWasEditing = true;
        return;
    }
    if (FResetPending) {
        history->Reset();
    } else {
        // The name is chosen in order: the noted name, else "Editar Texto" if the editor showed
        // since the last step, else "Alteração".
        const QString what = !FWhat.isEmpty() ? FWhat
                             : FWasEditing    ? QStringLiteral("Editar Texto")
                                              : QStringLiteral("Alteração");
        history->Record(what, FRepeatable);
    }
    // All pending state is cleared after both a reset and a record, so the next step starts from
    // nothing.
    FResetPending = false;
    FWhat.clear();
    FRepeatable = false;
    FWasEditing = false;
    UpdateStates();
}

void TUndoCommands::Undo() { Restore(&TDocumentHistory::Undo); }

void TUndoCommands::Redo() { Restore(&TDocumentHistory::Redo); }

// move is TDocumentHistory::Undo or Redo. The page is refreshed only when the move returns true.
void TUndoCommands::Restore(bool (TDocumentHistory::*move)()) {
    TDocumentHistory *history = FDesktop.History();
    if (!history || Editing())
        return;
    // Pending changes are recorded first, so the undo starts from the latest state and no change
    // is left unrecorded.
    RecordNow();
    if ((history->*move)())
        AfterRestore();
}

// The page, its rulers and the status text follow a label that may have changed size.
void TUndoCommands::AfterRestore() {
    FDesktop.ShowPage();
    FDesktop.UpdateStatusText();
    FDesktop.Canvas().RebuildRulers();
    FDesktop.Canvas().RefreshSelection();
    FDesktop.UpdateCommandStates();
}

void TUndoCommands::SelectAll() {
    if (TObjectManager *manager = FDesktop.Manager(); manager && !Editing())
        manager->SelectAll();
}

void TUndoCommands::Duplicate() {
    if (TObjectManager *manager = FDesktop.Manager(); manager && !Editing())
        manager->DuplicateSelection();
}

void TUndoCommands::UpdateStates() {
    const TDocumentHistory *history = FDesktop.History();
    const TObjectManager *manager = FDesktop.Manager();
    // Because of short-circuiting, history and manager are dereferenced below only when usable is
    // true.
    const bool usable = FDesktop.DocumentOpen() && history && manager && !Editing();
    const auto show = [](QAction *action, bool enabled, const QString &caption, const QString &name) {
        action->setEnabled(enabled);
        // For example, the caption "Desfazer" with the name "Duplicar" gives the tooltip "Desfazer
        // Duplicar"; with an empty name the tooltip is the caption alone.
        action->setToolTip(name.isEmpty() ? caption : caption + u' ' + name);
    };
    show(Action("Undo"), usable && history->CanUndo(), QStringLiteral("Desfazer"), usable ? history->UndoName() : QString());
    show(Action("Redo"), usable && history->CanRedo(), QStringLiteral("Refazer"), usable ? history->RedoName() : QString());
    Action("SelectAll")->setEnabled(usable && !manager->Objects().empty());
    Action("Duplicate")->setEnabled(usable && !manager->SelectionList().empty());
}

}  // namespace veltora
