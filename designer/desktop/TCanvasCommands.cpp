/*
 * Runs the designer window's canvas: it owns the drawing tools, builds the rulers and position
 * panel into the window's panels, and wires the window's actions, zoom list and scroll bars to
 * them. Zoom requests come from the list, the fit buttons, the 100 % and zoom buttons, and
 * Ctrl+wheel. They all funnel into ComboBox1Click, ApplyPercent or FitZoomClick, which change the
 * manager's zoom, rebuild the rulers, then call RefreshSelection. RefreshSelection keeps the
 * rulers' paint boxes aligned with the page and shows the extent and measures of a single selected
 * object. FFit records an active fit so a resize of the work area refits, and FZooming stops the
 * list and the fit code from re-entering each other.
 */
#include "designer/desktop/TCanvasCommands.h"

#include "designer/desktop/TDesktopActions.h"
#include "designer/desktop/TDrawingTools.h"
#include "designer/desktop/TInPlaceEditor.h"
#include "designer/desktop/TLayoutDesktop.h"
#include "designer/desktop/TMeasures.h"
#include "designer/desktop/TPanelEx.h"
#include "designer/desktop/TPositionPanel.h"
#include "designer/desktop/TRulerBar.h"
#include "designer/desktop/TScrollBoxEx.h"
#include "designer/desktop/TWheelZoom.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/dialogs/TIncluirCampo.h"
#include "designer/dialogs/TIncluirContador.h"
#include "designer/dialogs/TObjProperties.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "platform/Rounding.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <cmath>

namespace veltora {

namespace {

// The zoom list's two fit items, after the eight percentages.
constexpr int FullPageItem = 8;
// These are the combo indices of the two fit items; ComboBox1Click and FitZoomClick rely on the
// list keeping this order.
constexpr int PageWidthItem = 9;
// The paint boxes' design length at 100 %.
constexpr int RulerLength = 1500;

// Puts a widget into a panel, filling it.
void fill(QWidget *panel, QWidget *content) {
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
}

}  // namespace

// The rulers and position panel must exist before the final HookDocument, which rebuilds and
// positions them.
TCanvasCommands::TCanvasCommands(TLayoutDesktop &desktop)
    : QObject(&desktop), FDesktop(desktop), FTools(std::make_unique<TDrawingTools>(*desktop.Page())) {
    FHorzRuler = new TRulerBar(Qt::Horizontal, desktop.HorzRulerPanel());
    fill(desktop.HorzRulerPanel(), FHorzRuler);
    FVertRuler = new TRulerBar(Qt::Vertical, desktop.VertRulerPanel());
    fill(desktop.VertRulerPanel(), FVertRuler);
    FPosition = new TPositionPanel(desktop.Actions().PositionPanel);
    fill(desktop.Actions().PositionPanel, FPosition);
    connect(FHorzRuler, &TRulerBar::IndentsMoved, this, &TCanvasCommands::MoveIndents);

    // The tools only know the page, so they call back into the window for the properties dialog,
    // the context menu, deletion and selection updates.
    FTools->OnProperties = [this] { return ShowProperties(TObjProperties::ObjectPage); };
    FTools->OnContextMenu = [this](QPoint global) { FDesktop.Actions().PopupMenu1->popup(global); };
    FTools->OnDelete = [this] { DeleteClick(); };
    FTools->OnSelectionRefresh = [this] { emit FDesktop.SelectionChanged(); };

    ConnectActions();
    connect(&desktop, &TLayoutDesktop::DocumentChanged, this, &TCanvasCommands::HookDocument);
    connect(&desktop, &TLayoutDesktop::SelectionChanged, this, &TCanvasCommands::RefreshSelection);
    connect(&desktop, &TLayoutDesktop::SelectionBounds, this, &TCanvasCommands::ShowBounds);
    // Scrolling moves the page under the rulers, so each scroll bar change realigns them.
    for (QScrollBar *bar : {desktop.WorkArea()->horizontalScrollBar(), desktop.WorkArea()->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &TCanvasCommands::RefreshSelection);
    desktop.WorkArea()->OnZoomWheel = [this](int notches, QPoint pointer) {
        // Runs under TCommandGuard::Run like the other commands connected here.
        TCommandGuard::Run([&] { WheelZoom(notches, pointer); });
    };
    // Watching the work area catches the resizes that refit an active fit; watching the page
    // catches the layout's moves of it.
    desktop.WorkArea()->installEventFilter(this);
    desktop.Page()->installEventFilter(this);
    // Brings the rulers and tools up to date with a document that is already open.
    HookDocument();
}

TCanvasCommands::~TCanvasCommands() = default;

// Looks the action up by its name stem in the window's action set.
QAction *TCanvasCommands::Action(const char *stem) const { return FDesktop.Actions().Action(QLatin1String(stem)); }

void TCanvasCommands::ConnectActions() {
    TDesktopActions &actions = FDesktop.Actions();
    for (QAction *tool : actions.Tools->actions())
        TCommandGuard::Connect(tool, &QAction::triggered, this, [this, tool] {
            for (int t = 0; t < TDrawingTools::ToolCount; ++t)
                if (tool->objectName() == QLatin1String(TDrawingTools::Info(TDrawingTools::Tool(t)).button))
                    FTools->SetTool(TDrawingTools::Tool(t));
        });
    // Each tool's hint names the letter that chooses it; a hidden or disabled tool has none.
    for (int t = 0; t < TDrawingTools::ToolCount; ++t) {
        const TDrawingTools::ToolInfo &info = TDrawingTools::Info(TDrawingTools::Tool(t));
        QAction *tool = Action(info.button);
        // A hint "Line" whose tool key is L becomes "Line (L)".
        tool->setToolTip(QStringLiteral("%1 (%2)").arg(tool->toolTip(), QChar::fromLatin1(info.key)));
    }
    // The tools ask whether a tool may be chosen; only a visible and enabled button offers its
    // tool.
    FTools->IsToolOffered = [this](TDrawingTools::Tool tool) {
        const QAction *button = Action(TDrawingTools::Info(tool).button);
        return button->isVisible() && button->isEnabled();
    };
    // Keeps the checked button in step when the tool changes by some means other than its button.
    connect(FTools.get(), &TDrawingTools::ToolChanged, this, [this](TDrawingTools::Tool tool) {
        Action(TDrawingTools::Info(tool).button)->setChecked(true);
    });
    // The fit buttons and "Zoom de 100%" are one group that a percentage other than 100 clears.
    Action("Zoom100")->actionGroup()->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    TCommandGuard::Connect(actions.ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    TCommandGuard::Connect(Action("FitZoomFull"), &QAction::triggered, this, [this] { FitZoomClick(FullPage); });
    TCommandGuard::Connect(Action("FitZoomWidth"), &QAction::triggered, this, [this] { FitZoomClick(PageWidth); });
    TCommandGuard::Connect(Action("Zoom100"), &QAction::triggered, this, [this] { Zoom100Click(); });
    TCommandGuard::Connect(Action("ZoomButton"), &QAction::triggered, this, [this] {
        // Toggles the list between "100%" and "200%", then applies the choice as if it were picked
        // there.
        QComboBox *zoom = FDesktop.Actions().ComboBox1;
        zoom->setCurrentIndex(zoom->findText(zoom->currentText() == QLatin1String("100%") ? QStringLiteral("200%")
                                                                                          : QStringLiteral("100%")));
        ComboBox1Click();
    });
    TCommandGuard::Connect(Action("Delete"), &QAction::triggered, this, [this] { DeleteClick(); });
    // The index of each name is the page number passed to ShowProperties: 0 border, 1 fill, 2
    // font, 3 object.
    const char *const pages[] = {"Cor1", "Preenchimento1", "Fonte1", "Properties"};
    for (int page = 0; page < 4; ++page)
        TCommandGuard::Connect(Action(pages[page]), &QAction::triggered, this, [this, page] { ShowProperties(page); });
    // The array pages is copied into the lambda, so it outlives this call. Each entry is enabled
    // only when the current selection has that page.
    TCommandGuard::Connect(actions.Objecto1, &QMenu::aboutToShow, this, [this, pages] {
        TObjectManager *manager = FDesktop.Manager();
        for (int page = 0; page < 4; ++page)
            Action(pages[page])->setEnabled(manager && manager->SelectionHasPage(page));
    });
}

void TCanvasCommands::HookDocument() {
    // The rulers stand beside a document's page only.
    if (FDesktop.VisibleMode())
        for (QWidget *panel : {FDesktop.HorzRulerPanel(), FDesktop.VertRulerPanel(), FDesktop.RulerCorner()})
            panel->setVisible(FDesktop.DocumentOpen());
    // Without a manager there is nothing to hook; the ruler panels' visibility has already been
    // set above.
    TObjectManager *manager = FDesktop.Manager();
    if (!manager)
        return;
    // The tools, nudge steps and default line points are reapplied for each new manager.
    FTools->HookManager();
    FTools->SetNudge(FDesktop.FNudgeX, FDesktop.FNudgeY);
    FTools->SetDefaultLinePoints(FDesktop.FDefaultLinePoints);
    // Moving the editor's caret scrolls it into view and updates the indent markers.
    manager->OnEditorSelChange = [this](TObjectManager &) { CaretIntoView(); };
    RebuildRulers();
    RefreshSelection();
}

void TCanvasCommands::ComboBox1Click() {
    // FZooming is set while a zoom is applied, so a nested call returns at once; the rollback
    // clears it on every return path.
    if (FZooming)
        return;
    QScopedValueRollback guard(FZooming, true);
    QComboBox *zoom = FDesktop.Actions().ComboBox1;
    // The fit items hand over to FitZoomClick, which sees FZooming set and leaves the list as
    // chosen.
    if (zoom->currentIndex() == FullPageItem || zoom->currentIndex() == PageWidthItem) {
        FitZoomClick(zoom->currentIndex() == FullPageItem ? FullPage : PageWidth);
        return;
    }
    const QString text = zoom->currentText();
    const bool hundred = text == QLatin1String("100%");
    Action("Zoom100")->setChecked(hundred);
    Action("FitZoomFull")->setChecked(false);
    Action("FitZoomWidth")->setChecked(false);
    // A percentage ends any fit, so a later resize of the work area no longer refits.
    FFit = NoFit;
    // Both scroll bars go back to the start before zooming.
    FDesktop.WorkArea()->horizontalScrollBar()->setValue(0);
    FDesktop.WorkArea()->verticalScrollBar()->setValue(0);
    // "150%" becomes 150; text that is not a number gives 0, which ApplyPercent ignores.
    ApplyPercent(text.chopped(1).toInt());
}

void TCanvasCommands::Zoom100Click() {
    QComboBox *zoom = FDesktop.Actions().ComboBox1;
    // Goes through ComboBox1Click so the buttons and the fit state update the same way as for a
    // list choice.
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("100%")));
    ComboBox1Click();
}

void TCanvasCommands::ApplyPercent(int percent) {
    TObjectManager *manager = FDesktop.Manager();
    if (!manager || percent <= 0)
        return;
    // A percentage ends a fit: the manager would fit the next document it loads otherwise.
    manager->ZoomToRect(QRect());
    // The callback rebuilds the rulers at the new zoom.
    manager->SetZoom(percent, [this] { RebuildRulers(); });
    // The content size follows the zoomed page so the scroll ranges fit it.
    FDesktop.WorkArea()->UpdateContentSize();
    RefreshSelection();
}

void TCanvasCommands::WheelZoom(int notches, QPoint pointer) {
    TObjectManager *manager = FDesktop.Manager();
    QComboBox *list = FDesktop.Actions().ComboBox1;
    if (!manager || !list->isEnabled() || !FDesktop.Page()->isVisible())
        return;
    std::vector<int> percents;
    // Only items ending in "%" count, which skips the two fit items.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).endsWith(u'%'))
            percents.push_back(list->itemText(i).chopped(1).toInt());
    const double oldZoom = manager->Zoom();
    // TWheelZoom::Step picks the percentage for the given notches from those steps.
    const int percent = TWheelZoom::Step(percents, oldZoom * 100, notches);
    const int item = list->findText(QString::number(percent) + u'%');
    // Nothing happens when the step is not in the list or equals the current zoom to within half a
    // percent, e.g. 100 when the zoom is 0.998.
    if (item < 0 || std::abs(percent - oldZoom * 100) < 0.5)
        return;
    TScrollBoxEx &work = *FDesktop.WorkArea();
    // The page point under the pointer is taken before zooming, because ComboBox1Click resets the
    // scroll bars.
    const QPointF inPage = FDesktop.Page()->mapFrom(work.viewport(), pointer);
    list->setCurrentIndex(item);
    ComboBox1Click();
    // The new scroll puts that page point back under the pointer at the new zoom.
    const QPoint scroll =
        TWheelZoom::ScrollFor(inPage, oldZoom, manager->Zoom(), FDesktop.Page()->pos(), pointer);
    work.horizontalScrollBar()->setValue(scroll.x());
    work.verticalScrollBar()->setValue(scroll.y());
}

void TCanvasCommands::FitZoomClick(Fit fit) {
    TObjectManager *manager = FDesktop.Manager();
    // Called from the list, the list already shows the fit. Called from a button, the list is set
    // with its signals blocked, so nothing connected to it reacts.
    if (!FZooming) {
        const QSignalBlocker blocker(FDesktop.Actions().ComboBox1);
        FDesktop.Actions().ComboBox1->setCurrentIndex(fit == FullPage ? FullPageItem : PageWidthItem);
    }
    Action(fit == FullPage ? "FitZoomFull" : "FitZoomWidth")->setChecked(true);
    // FFit is kept even when no fit follows, so the next resize of the work area tries again.
    FFit = fit;
    // An empty or minimised work area has no zoom to fit: it would be zero.
    const std::optional<QRect> area = TMeasures::FitArea(FDesktop.WorkArea()->rect(), fit == FullPage);
    if (!manager || !area)
        return;
    TScrollBoxEx &work = *FDesktop.WorkArea();
    work.horizontalScrollBar()->setValue(0);
    work.verticalScrollBar()->setValue(0);
    manager->ZoomToRect(*area);
    manager->SetZoom(-1, [this] { RebuildRulers(); });
    // The content size is updated before the scroll values are set, so the maxima below belong to
    // the fitted page.
    work.UpdateContentSize();
    work.horizontalScrollBar()->setValue(work.horizontalScrollBar()->maximum());
    // A page-width fit puts the page's top 10 pixels below the view's top; a full-page fit scrolls
    // both bars to their end.
    if (fit == PageWidth)
        work.verticalScrollBar()->setValue(FDesktop.Page()->y() - 10);
    else
        work.verticalScrollBar()->setValue(work.verticalScrollBar()->maximum());
    RefreshSelection();
}

bool TCanvasCommands::eventFilter(QObject *watched, QEvent *event) {
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    // A resize of the work area while a fit is active refits instead; any other move or resize
    // only realigns the rulers.
    if (watched == FDesktop.WorkArea() && event->type() == QEvent::Resize && FFit != NoFit)
        FitZoomClick(FFit);
    else if (moved)
        RefreshSelection();  // the rulers follow the page wherever the layout puts it
    // Events are never consumed.
    return false;
}

int TCanvasCommands::RulerOrigin() const {
    const TObjectManager *manager = FDesktop.Manager();
    // The origin is scaled by the zoom (1.0 without a manager) and rounded half to even: 12.5
    // gives 12, 13.5 gives 14.
    return int(plat::roundHalfEven(TRuler::Origin * (manager ? manager->Zoom() : 1.0)));
}

void TCanvasCommands::RebuildRulers() {
    TObjectManager *manager = FDesktop.Manager();
    if (!FDesktop.VisibleMode() || !manager)
        return;
    const double zoom = manager->Zoom();
    // The paint boxes' length scales with the zoom, e.g. 750 at 50 %, but is never shorter than
    // the window's side.
    const int length = int(plat::roundHalfEven(zoom * RulerLength));
    FHorzRuler->Rebuild(zoom, TScreenMetrics::PixelsPerMmX(), std::max(FDesktop.width(), length));
    FVertRuler->Rebuild(zoom, TScreenMetrics::PixelsPerMmY(), std::max(FDesktop.height(), length));
    for (TRulerBar *ruler : {FHorzRuler, FVertRuler})
        ruler->SetScaleFactor(FDesktop.FScaleFactor);
    // Both rulers mark the page from the origin over the page's current pixel size.
    FHorzRuler->SetPage(RulerOrigin(), FDesktop.Page()->width());
    FVertRuler->SetPage(RulerOrigin(), FDesktop.Page()->height());
}

void TCanvasCommands::RefreshSelection() {
    TObjectManager *manager = FDesktop.Manager();
    if (!FDesktop.VisibleMode() || !manager)
        return;
    // The paint boxes follow the page as the work area scrolls.
    const QPoint page = FDesktop.Page()->mapTo(&FDesktop, QPoint());
    // The page's offset from the ruler, less the origin, puts the ruler's zero at the page's edge
    // however far the work area is scrolled.
    FHorzRuler->SetPaintBoxLeft(page.x() - FHorzRuler->mapTo(&FDesktop, QPoint()).x() - RulerOrigin());
    FVertRuler->SetPaintBoxLeft(page.y() - FVertRuler->mapTo(&FDesktop, QPoint()).y() - RulerOrigin());
    // Nudge and line points are reapplied here too, so changes to the window's settings reach the
    // tools on the next refresh.
    FTools->SetNudge(FDesktop.FNudgeX, FDesktop.FNudgeY);
    FTools->SetDefaultLinePoints(FDesktop.FDefaultLinePoints);
    // Only a single selection shows an extent on the rulers and measures in the position panel; no
    // selection, or several objects, hides the panel.
    if (manager->SelectionList().size() == 1) {
        const TDragObj &object = *manager->SelectionList().front();
        const QRect bounds = object.BoundsRect();
        // The extent is in ruler pixels, offset by the origin like the page.
        FHorzRuler->SetExtent(std::pair{RulerOrigin() + bounds.left(), bounds.width()});
        FVertRuler->SetExtent(std::pair{RulerOrigin() + bounds.top(), bounds.height()});
        // The position panel gets the object's millimetre values, not its pixel bounds.
        ShowBounds(QRect(object.MmLeft(), object.MmTop(), object.MmWidth(), object.MmHeight()));
    } else {
        FHorzRuler->SetExtent(std::nullopt);
        FVertRuler->SetExtent(std::nullopt);
        FDesktop.Actions().PositionPanel->hide();
    }
    UpdateIndentMarkers();
}

void TCanvasCommands::ShowBounds(const QRect &bounds) {
    // The unit is set on every show, so a changed scale in the window takes effect. This method is
    // also reached through the window's SelectionBounds signal.
    FPosition->SetUnit(FDesktop.FScaleFactor, FDesktop.FScaleUnit);
    FPosition->ShowMeasures(bounds);
    FDesktop.Actions().PositionPanel->show();
}

// The in-place editor's paragraph as two markers: the first line's indent and the other lines'.
// Qt keeps the other lines' indent as the margin and the first line's relative to it.
void TCanvasCommands::UpdateIndentMarkers() {
    TInPlaceEditor *editor = FDesktop.Page()->Editor();
    // Both markers are hidden, at -1, while no in-place editor is showing.
    if (!editor->IsShowing()) {
        FHorzRuler->SetIndentMarkers(false, -1, -1);
        return;
    }
    const QTextBlockFormat format = editor->textCursor().blockFormat();
    // With leftMargin 40 and textIndent -20, first = (40 - 20) * 3 / 4 = 15 and left = 20 * 3 / 4
    // = 15. The first-line marker then sits at 15 and the other lines' marker at 30, both measured
    // from the editor's left edge on the ruler.
    const double first = (format.leftMargin() + format.textIndent()) * 3 / 4;
    const double left = -format.textIndent() * 3 / 4;
    const int edge = RulerOrigin() + editor->x();
    FHorzRuler->SetIndentMarkers(true, TRuler::IndentMarkerLeft(first, edge),
                                 TRuler::IndentMarkerLeft(first + left, edge));
}

void TCanvasCommands::MoveIndents(int firstLeft, int leftLeft) {
    TInPlaceEditor *editor = FDesktop.Page()->Editor();
    if (!editor->IsShowing())
        return;
    const int edge = RulerOrigin() + editor->x();
    // This reverses UpdateIndentMarkers: markers at 15 and 30 give first 15 and left 15, so
    // leftMargin = 30 * 4 / 3 = 40 and textIndent = -15 * 4 / 3 = -20.
    const int first = TRuler::IndentFromMarker(firstLeft, edge);
    const int left = TRuler::IndentFromMarker(leftLeft, edge) - first;
    QTextBlockFormat format;
    format.setLeftMargin((first + left) * 4.0 / 3);
    format.setTextIndent(-left * 4.0 / 3);
    QTextCursor cursor = editor->textCursor();
    // Merging changes only these two properties of the cursor's paragraph and keeps the rest of
    // its formatting.
    cursor.mergeBlockFormat(format);
    // Redraws the markers from the format actually stored.
    UpdateIndentMarkers();
}

void TCanvasCommands::CaretIntoView() {
    TInPlaceEditor *editor = FDesktop.Page()->Editor();
    // The caret's centre is mapped into the scroll content, and ensureVisible scrolls it into view
    // with a 10-pixel margin.
    const QPoint caret = editor->mapTo(FDesktop.WorkArea()->Content(), editor->cursorRect().center());
    FDesktop.WorkArea()->ensureVisible(caret.x(), caret.y(), 10, 10);
    UpdateIndentMarkers();
}

TObjProperties &TCanvasCommands::Properties() {
    // The dialog is a child of the window, which deletes it; this object only keeps the pointer.
    if (!FProperties) {
        FProperties = new TObjProperties(&FDesktop);
        // "Incluir Campo" and "Incluir Contador" of the dialog's pages pick from the same lists
        // as the merge commands.
        FProperties->ChooseField = [this](TObjectManager &manager) {
            TIncluirCampo dialog(FProperties);
            dialog.SetDataSourceName(manager.DataSource());
            // Only a result of 1 yields a placeholder; any other result gives an empty string.
            return dialog.Execute(manager) == 1 ? dialog.Placeholder() : QString();
        };
        FProperties->ChooseCounter = [this](const QStringList &names) {
            TIncluirContador dialog(FProperties);
            return dialog.Execute(names) == 1 ? dialog.Placeholder() : QString();
        };
    }
    return *FProperties;
}

bool TCanvasCommands::ShowProperties(int page) {
    TObjectManager *manager = FDesktop.Manager();
    if (!manager)
        return false;
    bool shown = false;
    {
        TLayoutDesktop::TBusyScope busy(FDesktop);
        TObjProperties &dialog = Properties();
        shown = page == TObjProperties::ObjectPage ? dialog.ExecuteProperties(*manager) : dialog.Execute(*manager, page);
    }
    emit FDesktop.SelectionChanged();
    // True only when the dialog was shown and then accepted.
    return shown && Properties().result() == QDialog::Accepted;
}

void TCanvasCommands::DeleteClick() {
    TObjectManager *manager = FDesktop.Manager();
    // Deletion is skipped while the in-place editor is showing.
    if (manager && !FDesktop.Page()->Editor()->IsShowing())
        manager->DeleteSelection();
}

}  // namespace veltora
