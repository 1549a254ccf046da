/*
 * Connects the window's editing, arrangement, styling and dialog actions to the document's object
 * manager, to the in-place text editor when it is showing, or to dialogs. Selection and caret
 * changes all go through RequestSelectionRefresh, which posts a single queued
 * RefreshSelectionState. That refresh enables the actions, sets the border and fill switches and
 * colour lists from a lone selected object, and enables or disables the font toolbar. The switches
 * then write back to the first selected object, and the colour lists write to the manager. An
 * event filter on the page turns clipart drops into pictures.
 */
#include "designer/desktop/TObjectCommands.h"

#include "controls/TColorCombo.h"
#include "designer/desktop/TClipartDrag.h"
#include "designer/desktop/TCanvasCommands.h"
#include "designer/desktop/TClipartPanel.h"
#include "designer/desktop/TDesktopActions.h"
#include "designer/desktop/TDrawingTools.h"
#include "designer/desktop/TFontToolbar.h"
#include "designer/desktop/TInPlaceEditor.h"
#include "designer/desktop/TLayoutDesktop.h"
#include "designer/desktop/TPanelEx.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/dialogs/TfrmAbout.h"
#include "designer/dialogs/TfrmAlign.h"
#include "designer/dialogs/TfrmImportTemplates.h"
#include "designer/dialogs/TfrmPref.h"
#include "designer/dialogs/TfrmScale.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "platform/Error.h"
#include "platform/UserInteraction.h"

#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QComboBox>
#include <QDockWidget>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QToolButton>

namespace veltora {

namespace {

// These are the pen and brush styles the switches write for off; on writes style 0, and the
// refresh reads any other style as on.
constexpr uint8_t ClearPen = 5;
constexpr uint8_t HollowBrush = 1;

// The lists show a colour of their table, "Preto" (the first) for any other.
void ShowPaletteColor(TColorCombo &list, int32_t color) {
    // For example, a colour absent from the table gives an index below 0, so the list shows the
    // table's first colour.
    list.SetSelColor(TColorPalette::IndexOf(color) >= 0 ? color : TColorPalette::ToColorRef(TColorPalette::Color(0)));
}

// The selected text of an editor as plain text, its paragraphs on lines of their own.
QString selectedPlainText(const QTextEdit &editor) {
    // Qt marks paragraph breaks in selectedText with U+2029; swapping it for line feeds keeps them
    // as line breaks on the clipboard.
    return editor.textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

}  // namespace

TObjectCommands::TObjectCommands(TLayoutDesktop &desktop)
    : QObject(&desktop), FDesktop(desktop), FActions(desktop.Actions()),
      FFontToolbar(new TFontToolbar(desktop)), FClips(new TClipartPanel) {
    // Each action goes through TCommandGuard::Connect; the desktop is the QObject parent, so these
    // commands are deleted with the window.
    setObjectName(QStringLiteral("ObjectCommands"));
    TDesktopActions &a = FActions;
    const auto on = [this, &a](const char *stem, auto handler) {
        TCommandGuard::Connect(a.Action(QLatin1String(stem)), &QAction::triggered, this, handler);
    };
    on("Cut", [this] { CutClick(); });
    on("Copy", [this] { CopyClick(); });
    on("Paste", [this] { PasteClick(); });
    on("BringToFront", [this] { OnManager(&TObjectManager::BringToFront); });
    on("SendToBack", [this] { OnManager(&TObjectManager::SendToBack); });
    on("Group", [this] { OnManager(&TObjectManager::GroupSelection); });
    on("Ungroup", [this] { OnManager(&TObjectManager::UngroupSelection); });
    on("Alinhar1", [this] { Alinhar1Click(); });
    on("Escalonar1", [this] { Escalonar1Click(); });
    on("Preferncias1", [this] { Preferncias1Click(); });
    on("ImportarModelos1", [this] {
        // Template import has no handler method of its own; its dialog runs under the window's
        // busy scope.
        const TLayoutDesktop::TBusyScope busy(FDesktop);
        TfrmImportTemplates(&FDesktop).exec();
    });
    on("About", [this] { AboutClick(); });
    TCommandGuard::Connect(a.BorderSwitch, &QToolButton::clicked, this, [this](bool down) { BorderSwitchClick(down); });
    TCommandGuard::Connect(a.ColorCombo1, &TColorCombo::Change, this, [this](int32_t color) {
        // The colour lists apply to the manager and do nothing while there is none.
        if (TObjectManager *manager = FDesktop.Manager())
            manager->SetPenColor(color);
    });
    TCommandGuard::Connect(a.ColorCombo2, &TColorCombo::Change, this, [this](int32_t color) {
        if (TObjectManager *manager = FDesktop.Manager())
            manager->SetBrushColor(color);
    });
    TCommandGuard::Connect(a.FillSwitch, &QToolButton::clicked, this, [this](bool down) { FillSwitchClick(down); });

    // The window's selection, the editor's selection and the editor's caret all funnel into one
    // refresh request.
    connect(&desktop, &TLayoutDesktop::SelectionChanged, this, &TObjectCommands::RequestSelectionRefresh);
    // The font toolbar follows the editor's selection and caret.
    TInPlaceEditor *editor = desktop.Page()->Editor();
    connect(editor, &QTextEdit::selectionChanged, this, &TObjectCommands::RequestSelectionRefresh);
    connect(editor, &QTextEdit::cursorPositionChanged, this, &TObjectCommands::RequestSelectionRefresh);
    // A refresh is requested only when the state update reports a document open.
    connect(&desktop, &TLayoutDesktop::CommandStatesUpdated, this, [this](bool open) {
        if (open)
            RequestSelectionRefresh();
    });

    a.ClipartPanel->setWidget(FClips);
    FPage = desktop.Page();
    // The page accepts drops, which the filter below handles for cliparts.
    FPage->setAcceptDrops(true);
    FPage->installEventFilter(this);
}

void TObjectCommands::RequestSelectionRefresh() {
    // Coalesces bursts: while a refresh is queued, further requests add nothing.
    if (FRefreshPending)
        return;
    FRefreshPending = true;
    // Queued, the refresh runs from the event loop after the caller has returned.
    QMetaObject::invokeMethod(this, [this] { RefreshSelectionState(); }, Qt::QueuedConnection);
}

void TObjectCommands::RefreshSelectionState() {
    // The flag is cleared first, so a change made during the refresh queues another one.
    FRefreshPending = false;
    const TObjectManager *manager = FDesktop.Manager();
    // Without a manager or an open document, the actions keep whatever state they had.
    if (!manager || !FDesktop.DocumentOpen())
        return;
    const TObjectManager::Selection &selection = manager->SelectionList();
    for (const char *stem : {"Alinhar1", "Cut", "Copy", "BringToFront", "SendToBack"})
        FActions.Action(QLatin1String(stem))->setEnabled(!selection.empty());
    // For example, one selected object enables Cut and Align but leaves Group and Ungroup off,
    // since those need two.
    for (const char *stem : {"Group", "Ungroup"})
        FActions.Action(QLatin1String(stem))->setEnabled(selection.size() >= 2);
    // Switches and colours are shown only for a single selection; SelectionHasPage 0 and 1 decide
    // whether border and fill appear, and 2 decides the font toolbar.
    if (selection.size() == 1) {
        const TDragObj &object = *selection.front();
        FActions.BorderSwitch->setChecked(object.Pen().Style != ClearPen);
        FActions.FillSwitch->setChecked(object.Brush().Style != HollowBrush);
        ShowPaletteColor(*FActions.ColorCombo1, object.Pen().Color);
        ShowPaletteColor(*FActions.ColorCombo2, object.Brush().Color);
        ShowBorderAndFill(manager->SelectionHasPage(0), manager->SelectionHasPage(1));
        // A text box has no font of its own, but its editor's text has.
        TInPlaceEditor *editor = FDesktop.Page()->Editor();
        // The font toolbar also follows an editor that is showing, whatever the selected object.
        if (manager->SelectionHasPage(2) || (editor && editor->IsShowing()))
            FFontToolbar->RefreshFontToolbar();
        else
            FFontToolbar->Disable();
    } else {
        // Several objects, or none, hide all styling controls and disable the font toolbar.
        ShowBorderAndFill(false, false);
        FFontToolbar->Disable();
    }
    // Sent after every refresh that got past the early return.
    emit SelectionRefreshed();
}

void TObjectCommands::ShowBorderAndFill(bool border, bool fill) {
    FActions.BorderSwitch->setVisible(border);
    FActions.ColorCombo1->setVisible(border);
    FActions.FillSwitch->setVisible(fill);
    FActions.ColorCombo2->setVisible(fill);
    // The separator line shows whenever either pair shows.
    FActions.SwitchesLine->setVisible(border || fill);
}

void TObjectCommands::OnManager(void (TObjectManager::*operation)()) {
    // A missing manager turns the operation into a no-op.
    if (TObjectManager *manager = FDesktop.Manager())
        (manager->*operation)();
}

void TObjectCommands::CopyClick() {
    TInPlaceEditor *editor = FDesktop.Page()->Editor();
    // With the editor showing, copy takes only its selected text, never objects.
    if (editor && editor->IsShowing())
        QGuiApplication::clipboard()->setText(selectedPlainText(*editor));
    else
        OnManager(&TObjectManager::CopySelection);
}

void TObjectCommands::CutClick() {
    TInPlaceEditor *editor = FDesktop.Page()->Editor();
    if (editor && editor->IsShowing()) {
        QGuiApplication::clipboard()->setText(selectedPlainText(*editor));
        // The text goes to the clipboard before it is removed from the editor.
        editor->textCursor().removeSelectedText();
    } else {
        OnManager(&TObjectManager::CutSelection);
    }
}

void TObjectCommands::PasteClick() {
    TObjectManager *manager = FDesktop.Manager();
    // CanPaste is checked even for the editor path, so a manager that refuses to paste beeps
    // without the clipboard text being looked at.
    if (!manager || !manager->CanPaste()) {
        plat::ui().beep();
        return;
    }
    TInPlaceEditor *editor = FDesktop.Page()->Editor();
    if (editor && editor->IsShowing()) {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        // Only text is pasted into the editor; any other clipboard content beeps.
        if (data && data->hasText())
            editor->textCursor().insertText(data->text());
        else
            plat::ui().beep();
        return;
    }
    try {
        // Objects from index first onward, the ones Paste appended, get selected. For example,
        // with 5 objects before and 2 pasted, indices 5 and 6 are selected.
        const size_t first = manager->Objects().size();
        manager->Paste();
        // What was pasted is selected, ready to be moved.
        TObjectManager::Selection pasted;
        for (size_t i = first; i < manager->Objects().size(); ++i)
            pasted.push_back(manager->Objects()[i].get());
        manager->SelectObjects(pasted);
    } catch (const plat::Error &error) {
        plat::ui().showError(error.message());
    }
}

void TObjectCommands::Alinhar1Click() {
    if (TObjectManager *manager = FDesktop.Manager()) {
        const TLayoutDesktop::TBusyScope busy(FDesktop);
        TfrmAlign(*manager, &FDesktop).exec();
    }
}

void TObjectCommands::Escalonar1Click() {
    if (TObjectManager *manager = FDesktop.Manager()) {
        const TLayoutDesktop::TBusyScope busy(FDesktop);
        TfrmScale(*manager, &FDesktop).exec();
    }
}

void TObjectCommands::Preferncias1Click() {
    const TLayoutDesktop::TBusyScope busy(FDesktop);
    if (TfrmPref(&FDesktop).exec() != QDialog::Accepted)
        return;
    // The factor is kept to tell whether the preferences changed the unit.
    const float factor = FDesktop.FScaleFactor;
    FDesktop.ApplyPreferences();
    // The rulers and the position panel show measures in the user's unit.
    if (FDesktop.FScaleFactor != factor) {
        // Only a changed factor rebuilds the rulers and refreshes the selection's measures.
        FDesktop.Canvas().RebuildRulers();
        FDesktop.Canvas().RefreshSelection();
    }
    // Filing labels paint with the colour table, which the preferences may have switched.
    if (TObjectManager *manager = FDesktop.Manager()) {
        for (const auto &object : manager->Objects()) {
            // Kinds are compared on their low seven bits, so a set high bit still matches.
            if ((object->Kind() & 0x7F) == okFileMan) {
                // The object's data cache is reset before the repaint is requested.
                object->Data()->ResetCache();
                object->Invalidate();
            }
        }
    }
}

void TObjectCommands::AboutClick() {
    const TLayoutDesktop::TBusyScope busy(FDesktop);
    TfrmAbout(&FDesktop, TLayoutDesktop::ApplicationTitle()).exec();
}

void TObjectCommands::BorderSwitchClick(bool down) {
    if (TObjectManager *manager = FDesktop.Manager(); manager && !manager->SelectionList().empty()) {
        TDragObj *object = manager->SelectionList().front();
        // Only the first selected object changes; the switches show only for a single selection,
        // so this is the object they displayed.
        object->Pen().Style = down ? 0 : ClearPen;
        object->Invalidate();
    }
}

void TObjectCommands::FillSwitchClick(bool down) {
    if (TObjectManager *manager = FDesktop.Manager(); manager && !manager->SelectionList().empty()) {
        TDragObj *object = manager->SelectionList().front();
        // As with the border, on writes style 0 and off writes the hollow brush, on the first
        // selected object.
        object->Brush().Style = down ? 0 : HollowBrush;
        object->Invalidate();
    }
}

// Cliparts dropped on the page become pictures centred where they land.
bool TObjectCommands::eventFilter(QObject *watched, QEvent *event) {
    // Events for other objects pass straight to the base filter.
    if (watched != FPage)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Refusing leaves the drag to the page itself, whether for another format or when there is
        // no document to hold a picture.
        if (!drag->mimeData()->hasFormat(TClipartDrag::Format) || !FDesktop.Manager())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // Mime data that does not decode to a clip leaves the drop unhandled.
        const std::optional<TClipartDrag> clip = TClipartDrag::FromMimeData(*drop->mimeData());
        TObjectManager *manager = FDesktop.Manager();
        if (!clip || !manager)
            return false;
        // The clip's own width and height size the picture at the drop point.
        FDesktop.Canvas().Tools().DropPicture(clip->FFileName, drop->position().toPoint(),
                                              QSize(clip->FWidth, clip->FHeight));
        drop->acceptProposedAction();
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

}  // namespace veltora
