/*
 * Builds the border-and-fill tab and moves pen, brush and shadow values between it and a drawn
 * object. The width, line-style and fill-style lists are owner-drawn combos whose painters draw
 * each row the way it looks; both colour lists open the colour dialog on their Outra entry. Read
 * fills the controls from an object, the user edits them, and Apply writes them back, keeping any
 * width or style the lists cannot show. Choosing a non-solid line style narrows a width that is
 * too wide.
 */
#include "designer/dialogs/TBorderFillPage.h"

#include "controls/TColorList.h"
#include "controls/TOwnerDrawCombo.h"
#include "designer/dialogs/OtherColor.h"
#include "designer/model/CanvasTools.h"
#include "designer/model/TDragObj.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

using namespace veltora;

namespace {

// Pen style meaning no border; it equals StyleCount, so the style list never shows it.
constexpr uint8_t ClearPen = 5;
// Brush style meaning no fill; the fill list skips it, and Read and Apply map the rows around it.
constexpr uint8_t HollowBrush = 1;

const char *const FillStyleNames[] = {"Sólido",           "Riscado Horizontal", "Riscado Vertical", "Diagonal para Frente",
                                      "Diagonal para Trás", "Cruzado",            "Diagonal Cruzado"};

QString widthName(int index) {
    // Row 0 reads 1 pt.; row 3 reads 4 pts.
    return index == 0 ? QStringLiteral("1 pt.") : QStringLiteral("%1 pts.").arg(index + 1);
}

QFont smallFont(const QWidget *widget, int points) {
    QFont font = widget->font();
    font.setPointSize(points);
    return font;
}

// Paints the row's backing and leaves the pen on the matching text colour, which the item painters
// then use as their ink.
void background(QPainter &painter, const QRect &rect, bool selected, const QPalette &palette) {
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
}

// A row of the form: the caption as the control's label.
void addRow(QFormLayout *form, const QString &caption, QWidget *control) {
    auto *label = new QLabel(caption);
    label->setBuddy(control);
    form->addRow(label, control);
}

TOwnerDrawCombo *ownerDrawn(const QString &name, QWidget *parent) {
    auto *combo = new TOwnerDrawCombo(parent);
    combo->setObjectName(name);
    return combo;
}

}  // namespace

TBorderFillPage::TBorderFillPage(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);

    FBorder = new QGroupBox(QStringLiteral(" Borda"), this);
    FBorder->setObjectName(QStringLiteral("BorderSwitch"));
    FBorder->setCheckable(true);
    auto *borderForm = new QFormLayout(FBorder);
    FBorderColor = new TColorList(FBorder);
    FBorderColor->setObjectName(QStringLiteral("BorderColor"));
    FWidth = ownerDrawn(QStringLiteral("WidthList"), FBorder);
    for (int i = 0; i < WidthCount; ++i)
        FWidth->addItem(widthName(i));
    // Row r draws its caption and then a line with a pen width of r.
    FWidth->SetItemPainter(
        [this](QPainter &painter, const QRect &rect, int row, bool selected) {
            background(painter, rect, selected, palette());
            painter.setFont(smallFont(this, 7));
            // The line starts 30 pixels in, or after the widest name where that font needs more room.
            const int textWidth = painter.fontMetrics().horizontalAdvance(widthName(WidthCount - 1));
            const int lineStart = std::max(30, 5 + textWidth + 4);
            painter.drawText(QRect(rect.left() + 5, rect.top(), lineStart - 5, rect.height()), Qt::AlignVCenter,
                             widthName(row));
            QPen pen = painter.pen();
            // Width 0 is Qt's cosmetic one-pixel pen; flat caps keep the line from running past
            // its ends.
            pen.setWidth(row);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            const int y = rect.center().y();
            painter.drawLine(rect.left() + lineStart, y, rect.right() - 2, y);
        },
        18);
    FStyle = ownerDrawn(QStringLiteral("StyleList"), FBorder);
    const char *const styleNames[] = {"Sólido", "Tracejado", "Pontilhado", "Traço e ponto", "Traço e dois pontos"};
    for (const char *name : styleNames)
        FStyle->addItem(QString::fromUtf8(name));
    FStyle->SetItemPainter(
        [this](QPainter &painter, const QRect &rect, int row, bool selected) {
            background(painter, rect, selected, palette());
            // A default pen with only the style set, turned into a one-unit QPen by the canvas
            // helper, then given the row's text colour.
            TObjPen pen;
            pen.Style = uint8_t(row);
            QPen line = canvas::penOf(pen, 1);
            line.setColor(painter.pen().color());
            painter.setPen(line);
            const int y = rect.center().y();
            painter.drawLine(rect.left() + 4, y, rect.right() - 4, y);
        },
        18);
    addRow(borderForm, QStringLiteral("Cor"), FBorderColor);
    addRow(borderForm, QStringLiteral("Largura"), FWidth);
    addRow(borderForm, QStringLiteral("Estilo"), FStyle);
    layout->addWidget(FBorder);

    FShadow = new QCheckBox(QStringLiteral("Sombra"), this);
    FShadow->setObjectName(QStringLiteral("ShadowBorder"));
    layout->addWidget(FShadow);

    FFill = new QGroupBox(QStringLiteral(" Preenchimento"), this);
    FFill->setObjectName(QStringLiteral("FillSwitch"));
    FFill->setCheckable(true);
    auto *fillForm = new QFormLayout(FFill);
    FFillColor = new TColorList(FFill);
    FFillColor->setObjectName(QStringLiteral("FillColor"));
    FFillStyle = ownerDrawn(QStringLiteral("FillStyleList"), FFill);
    for (const char *name : FillStyleNames)
        FFillStyle->addItem(QString::fromUtf8(name));
    // Each style as a small swatch of its pattern beside its name.
    FFillStyle->SetItemPainter(
        [this](QPainter &painter, const QRect &rect, int row, bool selected) {
            background(painter, rect, selected, palette());
            const QColor ink = painter.pen().color();
            TObjBrush brush;
            // Row 0 is brush style 0, and each row r above it is style r+1, skipping style 1; for
            // example, row 2 gives style 3.
            brush.Style = uint8_t(row == 0 ? 0 : row + 1);
            QBrush pattern = canvas::brushOf(brush);
            // The solid row is filled in the palette's Mid colour, while the patterned rows draw
            // their hatch in the text colour.
            pattern.setColor(row == 0 ? palette().color(QPalette::Mid) : ink);
            const QRect swatch(rect.left() + 4, rect.top() + 3, 28, rect.height() - 6);
            // The base colour goes down first, so the gaps in a hatch pattern show the list's
            // background.
            painter.fillRect(swatch, palette().base());
            painter.fillRect(swatch, pattern);
            painter.setPen(ink);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
            painter.drawText(rect.adjusted(swatch.width() + 10, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             FFillStyle->itemText(row));
        },
        20);
    addRow(fillForm, QStringLiteral("Cor"), FFillColor);
    addRow(fillForm, QStringLiteral("Estilo"), FFillStyle);
    layout->addWidget(FFill);
    layout->addStretch();

    for (TColorList *list : {FBorderColor, FFillColor}) {
        // Room for four rows of 18 pixels plus 4, which is 76 in all.
        list->setMinimumHeight(4 * 18 + 4);
        connectOtherColor(list);
    }
    // activated fires only for a user's choice, so the setCurrentIndex calls in Read do not narrow
    // the width.
    connect(FStyle, &QComboBox::activated, this, &TBorderFillPage::StyleChosen);
}

// The shadow follows the border and is enabled only when a border can be.
void TBorderFillPage::SetGroupsEnabled(bool border, bool fill) {
    FBorder->setEnabled(border);
    FShadow->setEnabled(border);
    FFill->setEnabled(fill);
}

// Example: width row 3 (4 pts.) with the dashed style falls back to row 0; rows 0 and 1 are left
// as they are.
void TBorderFillPage::StyleChosen(int index) {
    // Only a solid line can be drawn wider than two points.
    if (index != 0 && FWidth->currentIndex() > 1)
        FWidth->setCurrentIndex(0);
}

void TBorderFillPage::Read(const TDragObj &object) {
    // The colours are read even when the group is switched off, so turning the group on brings
    // back the object's colour.
    FFillColor->SetSelColor(object.Brush().Color);
    FFill->setChecked(object.Brush().Style != HollowBrush);
    if (object.Brush().Style != HollowBrush)
        FFillStyle->setCurrentIndex(object.Brush().Style <= 1 ? 0 : object.Brush().Style - 1);
    FBorderColor->SetSelColor(object.Pen().Color);
    // A width or style the lists do not hold shows no item and is kept by Apply.
    const int width = object.Pen().Width;
    // Pen width w selects row w, so a width of 3 shows as 4 pts.
    FWidth->setCurrentIndex(width >= 0 && width < WidthCount ? width : -1);
    FBorder->setChecked(object.Pen().Style != ClearPen);
    if (object.Pen().Style != ClearPen)
        FStyle->setCurrentIndex(object.Pen().Style < StyleCount ? object.Pen().Style : -1);
    FShadow->setChecked(object.Shadow() != 0);
}

// Brush and pen follow the same rule. A switched-off group writes the no-fill or no-border style,
// and a chosen row writes its style. With no row chosen the old style stays, unless it was the
// switched-off style, in which case it becomes style 0.
void TBorderFillPage::Apply(TDragObj &object) const {
    TObjBrush &brush = object.Brush();
    brush.Color = FFillColor->SelColor();
    if (!FFill->isChecked())
        brush.Style = HollowBrush;
    else if (FFillStyle->currentIndex() >= 0)
        brush.Style = uint8_t(FFillStyle->currentIndex() == 0 ? 0 : FFillStyle->currentIndex() + 1);
    else if (brush.Style == HollowBrush)
        brush.Style = 0;
    TObjPen &pen = object.Pen();
    pen.Color = FBorderColor->SelColor();
    // When no width row is shown, the object's own width stays.
    if (FWidth->currentIndex() >= 0)
        pen.Width = int16_t(FWidth->currentIndex());
    if (!FBorder->isChecked())
        pen.Style = ClearPen;
    else if (FStyle->currentIndex() >= 0)
        pen.Style = uint8_t(FStyle->currentIndex());
    else if (pen.Style == ClearPen)
        pen.Style = 0;
}
