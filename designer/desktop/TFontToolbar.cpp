/*
 * Connects the font toolbar's controls to whichever target is active: the in-place editor while it
 * is showing, otherwise the font of the first selected object. RefreshFontToolbar fills the lists
 * once, enables every item, and shows or hides items for that target. It then copies the target's
 * format into the controls, while Disable clears them instead. Editor changes go through
 * TEditorFormat using the manager's zoom; object changes write the font, reset the data cache and
 * invalidate the object. Picking a printer makes it current, reloads its fonts and refills the
 * font list.
 */
#include "designer/desktop/TFontToolbar.h"

#include "controls/TColorCombo.h"
#include "designer/desktop/TDesignSurface.h"
#include "designer/desktop/TDesktopActions.h"
#include "designer/desktop/TEditorFormat.h"
#include "designer/desktop/TInPlaceEditor.h"
#include "designer/desktop/TLayoutDesktop.h"
#include "designer/desktop/TPanelEx.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/PrinterFonts.h"
#include "platform/UserInteraction.h"
#include "platform/printer/Printer.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>

namespace veltora {

namespace {

constexpr int FontTypeRole = Qt::UserRole;
const QString DefaultSize = QStringLiteral("9");
constexpr int MarksWidth = 32;  // room for the type marks before a font's name

// A font item: its name after room for the type marks "R" (raster), "D" (device) and "T" (scalable).
class FontItemPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        // The name is drawn after the MarksWidth gap, leaving room for the marks.
        painter->drawText(option.rect.adjusted(MarksWidth, 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, item.text);
        QFont marks = option.font;
        marks.setBold(true);
        painter->setFont(marks);
        painter->setPen(QColor(0, 0, 128));
        const int type = index.data(FontTypeRole).toInt();
        // Each mark has a fixed 10-pixel slot starting at x = 2, so a mark keeps its place
        // whichever other bits are set: "T" is drawn at 22 even with no "R" or "D".
        const std::pair<int, QString> flags[] = {{kRasterFont, QStringLiteral("R")},
                                                 {kDeviceFont, QStringLiteral("D")},
                                                 {kTrueTypeFont, QStringLiteral("T")}};
        int x = 2;
        for (const auto &[flag, mark] : flags) {
            if (type & flag)
                painter->drawText(option.rect.adjusted(x, 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, mark);
            x += 10;
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        // The hint is widened by the marks gap so that the name is not clipped.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(MarksWidth, 0);
    }
};

}  // namespace

TFontToolbar::TFontToolbar(TLayoutDesktop &desktop)
    : QObject(&desktop), FDesktop(desktop), FActions(desktop.Actions()) {
    // The delegate is parented to the combo box, which owns it.
    FActions.ComboBox3->setItemDelegate(new FontItemPainter(FActions.ComboBox3));
    TCommandGuard::Connect(FActions.ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Click(); });
    // A size picked from the list, or typed and one of the list's, comes as activated; any other
    // typed text only as the Enter of the edit.
    FActions.ComboBox5->setInsertPolicy(QComboBox::NoInsert);
    TCommandGuard::Connect(FActions.ComboBox5, &QComboBox::activated, this, [this] { ComboBox5Click(); });
    TCommandGuard::Connect(FActions.ComboBox5->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // The check keeps a listed size from being applied twice, once here and once again through
        // activated.
        if (FActions.ComboBox5->findText(FActions.ComboBox5->currentText()) < 0)
            ComboBox5Click();
    });
    const std::pair<const char *, int> styles[] = {{"Bold", TEditorFormat::fsBold},
                                                   {"Italic", TEditorFormat::fsItalic},
                                                   {"Underline", TEditorFormat::fsUnderline},
                                                   {"StrikeOut", TEditorFormat::fsStrikeOut}};
    for (const auto &[stem, bit] : styles)
        TCommandGuard::Connect(FActions.Action(QLatin1String(stem)), &QAction::triggered, this,
                [this, style = bit](bool down) { StyleButtonClick(style, down); });
    const std::pair<const char *, int> alignments[] = {{"AlignLeft", TEditorFormat::taLeft},
                                                       {"AlignCenter", TEditorFormat::taCenter},
                                                       {"AlignRight", TEditorFormat::taRight}};
    for (const auto &[stem, code] : alignments)
        TCommandGuard::Connect(FActions.Action(QLatin1String(stem)), &QAction::triggered, this,
                [this, alignment = code] { AlignButtonClick(alignment); });
    TCommandGuard::Connect(FActions.Action(QStringLiteral("ToolbarButton971")), &QAction::triggered, this,
            [this](bool down) { ToolbarButton971Click(down); });
    TCommandGuard::Connect(FActions.ColorCombo3, &TColorCombo::Change, this, [this](int32_t color) { ColorCombo3Change(color); });
    BuildPrinterMenu();
}

TObjectManager *TFontToolbar::Manager() const { return FDesktop.Manager(); }

QTextEdit *TFontToolbar::OpenEditor() const {
    TInPlaceEditor *editor = FDesktop.Page()->Editor();
    // A hidden editor counts as no editor, so changes go to the selected object instead.
    return editor && editor->IsShowing() ? editor : nullptr;
}

TDragObj *TFontToolbar::FirstSelected() const {
    const TObjectManager *manager = Manager();
    return manager && !manager->SelectionList().empty() ? manager->SelectionList().front() : nullptr;
}

void TFontToolbar::BuildPrinterMenu() {
    auto *group = new QActionGroup(FActions.PrinterMenu);
    // Each item's data holds its printer index, and the default printer starts checked.
    const QStringList printers = plat::printer().printers();
    const int current = plat::printer().defaultPrinterIndex();
    for (int i = 0; i < printers.size(); ++i) {
        QAction *item = FActions.PrinterMenu->addAction(printers[i]);
        item->setCheckable(true);
        item->setChecked(i == current);
        item->setData(i);
        group->addAction(item);
    }
    TCommandGuard::Connect(FActions.PrinterMenu, &QMenu::triggered, this, [this](QAction *item) { PrinterMenuClick(item); });
}

void TFontToolbar::FillFontList() {
    QComboBox *fonts = FActions.ComboBox3;
    const QString shown = fonts->currentText();
    fonts->clear();
    QList<TPrinterFontEntry> entries = PrinterFonts();
    std::sort(entries.begin(), entries.end(),
              [](const auto &a, const auto &b) { return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0; });
    for (const TPrinterFontEntry &entry : entries)
        fonts->addItem(entry.Name, entry.FontType);
    // The previously shown name is kept, or "Arial" when there was none; a name that is not in the
    // new list leaves the box blank.
    fonts->setCurrentIndex(fonts->findText(shown.isEmpty() ? QStringLiteral("Arial") : shown));
    // The drop-down is as wide as its longest name, wider than the box on the toolbar if need be.
    QAbstractItemView *list = fonts->view();
    // The widest name plus the scroll bar, both frames and a 4-pixel margin.
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                          2 * list->frameWidth() + 4);
}

void TFontToolbar::FillLists() {
    // The lists are filled only once; after that, the font list is refilled only when the printer
    // changes.
    if (FListsFilled)
        return;
    if (PrinterFonts().isEmpty())
        LoadPrinterFonts();
    FillFontList();
    FActions.ComboBox5->addItems(TEditorFormat::SizeItems());
    // Index 4 is "9".
    FActions.ComboBox5->setCurrentIndex(4);
    FListsFilled = true;
}

// A combo box sits on the toolbar through an action of its own, so showing or hiding it means
// finding that action.
QAction *TFontToolbar::ItemOf(QObject *control) const {
    if (auto *action = qobject_cast<QAction *>(control))
        return action;
    for (QAction *action : FActions.Toolbar974->actions())
        if (FActions.Toolbar974->widgetForAction(action) == control)
            return action;
    return nullptr;
}

void TFontToolbar::KeepFullLength() {
    QToolBar *bar = FActions.Toolbar974;
    // The width is measured on the first ShowItem, before that call changes any item.
    const int full = bar->sizeHint().width();
    auto apply = [bar, full](Qt::Orientation orientation) {
        // A vertical toolbar gets no minimum width.
        bar->setMinimumWidth(orientation == Qt::Horizontal ? full : 0);
    };
    apply(bar->orientation());
    connect(bar, &QToolBar::orientationChanged, bar, apply);
    FFullLengthKept = true;
}

void TFontToolbar::ShowItem(QAction *item, bool shown, bool withSeparator) {
    // The toolbar keeps the length it has with every item shown, so it does not jump as they come
    // and go with the selection.
    if (!FFullLengthKept) KeepFullLength();
    const QList<QAction *> items = FActions.Toolbar974->actions();
    const qsizetype at = items.indexOf(item);
    item->setVisible(shown);
    // The separator just before the item is shown or hidden along with it; the first item has no
    // such separator.
    if (withSeparator && at > 0 && items[at - 1]->isSeparator())
        items[at - 1]->setVisible(shown);
}

// A disabled toolbar shows no value of the text it showed last: no name, no size, nothing pressed.
void TFontToolbar::Disable() {
    for (QAction *item : FActions.Toolbar974->actions())
        item->setEnabled(false);
    // Index -1 leaves the font box blank.
    FActions.ComboBox3->setCurrentIndex(-1);
    FActions.ComboBox5->setEditText(QString());
    for (const char *stem : {"Bold", "Italic", "Underline", "StrikeOut", "AlignLeft", "AlignCenter", "AlignRight",
                             "ToolbarButton971"})
        FActions.Action(QLatin1String(stem))->setChecked(false);
}

void TFontToolbar::ShowState(const QString &family, int size, int styles) {
    // A family that is not in the list, or an empty one, leaves the box blank, and size 0 leaves
    // the size box blank.
    FActions.ComboBox3->setCurrentIndex(FActions.ComboBox3->findText(family));
    FActions.ComboBox5->setEditText(size > 0 ? QString::number(size) : QString());
    const std::pair<const char *, int> buttons[] = {{"Bold", TEditorFormat::fsBold},
                                                    {"Italic", TEditorFormat::fsItalic},
                                                    {"Underline", TEditorFormat::fsUnderline},
                                                    {"StrikeOut", TEditorFormat::fsStrikeOut}};
    for (const auto &[stem, bit] : buttons)
        FActions.Action(QLatin1String(stem))->setChecked(styles & bit);
}

void TFontToolbar::RefreshFontToolbar() {
    FillLists();
    for (QAction *item : FActions.Toolbar974->actions())
        item->setEnabled(true);
    QAction *sizes = ItemOf(FActions.ComboBox5);
    const QTextEdit *editor = OpenEditor();
    const TDragObj *object = FirstSelected();
    // The paragraph buttons act on the editor only; a simple text alone has a size of its own.
    ShowItem(sizes, editor || (object && (object->Kind() & 0x7F) == okSimpleText), true);
    const std::pair<const char *, bool> paragraphItems[] = {
        {"AlignLeft", true}, {"AlignCenter", false}, {"AlignRight", false}, {"ToolbarButton971", true}};
    for (const auto &[stem, separated] : paragraphItems)
        ShowItem(FActions.Action(QLatin1String(stem)), editor, separated);
    if (editor) {
        const TEditorFormat::State state = TEditorFormat::Read(*editor, Manager()->Zoom());
        ShowState(state.Family, state.Size, state.Styles);
        const char *aligned = state.Alignment == TEditorFormat::taCenter  ? "AlignCenter"
                              : state.Alignment == TEditorFormat::taRight ? "AlignRight"
                                                                          : "AlignLeft";
        FActions.Action(QLatin1String(aligned))->setChecked(true);
        FActions.Action(QStringLiteral("ToolbarButton971"))->setChecked(state.Bullets);
        if (FActions.ColorCombo3->SelColor() != TColorPalette::ToColorRef(state.Color))
            FActions.ColorCombo3->SetSelColor(TColorPalette::ToColorRef(state.Color));
    } else if (object) {
        const TObjFont &font = object->Font();
        // The object's font flags are mapped onto the same style bits that TEditorFormat uses.
        const int styles = (font.Bold ? TEditorFormat::fsBold : 0) | (font.Italic ? TEditorFormat::fsItalic : 0) |
                           (font.Underline ? TEditorFormat::fsUnderline : 0) |
                           (font.StrikeOut ? TEditorFormat::fsStrikeOut : 0);
        ShowState(font.Name, font.Size, styles);
        FActions.ColorCombo3->SetSelColor(font.Color);
    }
}

void TFontToolbar::ComboBox3Click() {
    const QString family = FActions.ComboBox3->currentText();
    if (QTextEdit *editor = OpenEditor()) {
        TEditorFormat::SetFamily(*editor, family);
        // The box is set back to what Read now reports, so mixed families show as blank.
        FActions.ComboBox3->setCurrentIndex(
            FActions.ComboBox3->findText(TEditorFormat::Read(*editor, Manager()->Zoom()).Family));
    } else if (TDragObj *object = FirstSelected()) {
        object->Font().Name = family;
        object->Data()->ResetCache();
        object->Invalidate();
    }
}

void TFontToolbar::ComboBox5Click() {
    // A size change needs a selected object even when the editor is open.
    TDragObj *object = FirstSelected();
    if (!object)
        return;
    const std::optional<int> size = TEditorFormat::ParseSize(FActions.ComboBox5->currentText());
    if (!size) {
        // Invalid text shows the error, puts the box back to "9" and changes nothing.
        plat::ui().showError(QStringLiteral("Este tamanho de fonte não é válido"));
        FActions.ComboBox5->setEditText(DefaultSize);
        return;
    }
    if (QTextEdit *editor = OpenEditor()) {
        TEditorFormat::SetSize(*editor, *size, Manager()->Zoom());
    } else {
        // The cast cannot overflow, since ParseSize caps the size at 1638.
        object->Font().Size = static_cast<int16_t>(*size);
        object->Data()->ResetCache();
        object->Invalidate();
    }
}

void TFontToolbar::ColorCombo3Change(int32_t color) {
    if (QTextEdit *editor = OpenEditor()) {
        TEditorFormat::SetColor(*editor, TColorPalette::FromColorRef(color));
    } else if (TDragObj *object = FirstSelected()) {
        object->Font().Color = color;
        object->Data()->ResetCache();
        object->Invalidate();
    }
}

void TFontToolbar::StyleButtonClick(int bit, bool down) {
    if (QTextEdit *editor = OpenEditor()) {
        TEditorFormat::SetStyle(*editor, bit, down);
        return;
    }
    TDragObj *object = FirstSelected();
    if (!object)
        return;
    TObjFont &font = object->Font();
    // Any bit other than bold, italic or underline selects strike-out, just as in TEditorFormat.
    bool &style = bit == TEditorFormat::fsBold     ? font.Bold
                  : bit == TEditorFormat::fsItalic ? font.Italic
                  : bit == TEditorFormat::fsUnderline ? font.Underline
                                                      : font.StrikeOut;
    style = down;
    object->Data()->ResetCache();
    object->Invalidate();
}

void TFontToolbar::AlignButtonClick(int code) {
    // Alignment and bullets act only on the open editor; with no editor they do nothing.
    if (QTextEdit *editor = OpenEditor())
        TEditorFormat::SetAlignment(*editor, code);
}

void TFontToolbar::ToolbarButton971Click(bool down) {
    if (QTextEdit *editor = OpenEditor())
        TEditorFormat::SetBullets(*editor, down);
}

void TFontToolbar::PrinterMenuClick(QAction *item) {
    // The document records the printer's name before the printer is switched.
    if (TObjectManager *manager = Manager())
        manager->SetPrinterName(item->text());
    item->setChecked(true);
    plat::printer().setPrinterIndex(item->data().toInt());
    try {
        LoadPrinterFonts();
    } catch (const std::exception &) {
        plat::ui().showError(QStringLiteral("Erro lendo fontes da impressora"));
        return;  // the list shown stays as it was
    }
    // The font list is rebuilt here only once it has been filled; otherwise FillLists builds it
    // later with the new printer's fonts.
    if (FListsFilled)
        FillFontList();
}

}  // namespace veltora
