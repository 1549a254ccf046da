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

using namespace veltora;

namespace {

constexpr uint8_t ClearPen = 5;
constexpr uint8_t HollowBrush = 1;

const char *const FillStyleNames[] = {"Sólido",           "Riscado Horizontal", "Riscado Vertical", "Diagonal para Frente",
                                      "Diagonal para Trás", "Cruzado",            "Diagonal Cruzado"};

QString widthName(int index) {
    return index == 0 ? QStringLiteral("1 pt.") : QStringLiteral("%1 pts.").arg(index + 1);
}

QFont smallFont(const QWidget *widget, int points) {
    QFont font = widget->font();
    font.setPointSize(points);
    return font;
}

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

    m_border = new QGroupBox(QStringLiteral(" Borda"), this);
    m_border->setObjectName(QStringLiteral("BorderSwitch"));
    m_border->setCheckable(true);
    auto *borderForm = new QFormLayout(m_border);
    m_borderColor = new TColorList(m_border);
    m_borderColor->setObjectName(QStringLiteral("BorderColor"));
    m_width = ownerDrawn(QStringLiteral("WidthList"), m_border);
    for (int i = 0; i < WidthCount; ++i)
        m_width->addItem(widthName(i));
    m_width->SetItemPainter(
        [this](QPainter &painter, const QRect &rect, int row, bool selected) {
            background(painter, rect, selected, palette());
            painter.setFont(smallFont(this, 7));
            painter.drawText(QRect(rect.left() + 5, rect.top(), 25, rect.height()), Qt::AlignVCenter, widthName(row));
            QPen pen = painter.pen();
            pen.setWidth(row);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            const int y = rect.center().y();
            painter.drawLine(rect.left() + 30, y, rect.right() - 2, y);
        },
        18);
    m_style = ownerDrawn(QStringLiteral("StyleList"), m_border);
    const char *const styleNames[] = {"Sólido", "Tracejado", "Pontilhado", "Traço e ponto", "Traço e dois pontos"};
    for (const char *name : styleNames)
        m_style->addItem(QString::fromUtf8(name));
    m_style->SetItemPainter(
        [this](QPainter &painter, const QRect &rect, int row, bool selected) {
            background(painter, rect, selected, palette());
            TObjPen pen;
            pen.Style = uint8_t(row);
            QPen line = canvas::penOf(pen, 1);
            line.setColor(painter.pen().color());
            painter.setPen(line);
            const int y = rect.center().y();
            painter.drawLine(rect.left() + 4, y, rect.right() - 4, y);
        },
        18);
    addRow(borderForm, QStringLiteral("Cor"), m_borderColor);
    addRow(borderForm, QStringLiteral("Largura"), m_width);
    addRow(borderForm, QStringLiteral("Estilo"), m_style);
    layout->addWidget(m_border);

    m_shadow = new QCheckBox(QStringLiteral("Sombra"), this);
    m_shadow->setObjectName(QStringLiteral("ShadowBorder"));
    layout->addWidget(m_shadow);

    m_fill = new QGroupBox(QStringLiteral(" Preenchimento"), this);
    m_fill->setObjectName(QStringLiteral("FillSwitch"));
    m_fill->setCheckable(true);
    auto *fillForm = new QFormLayout(m_fill);
    m_fillColor = new TColorList(m_fill);
    m_fillColor->setObjectName(QStringLiteral("FillColor"));
    m_fillStyle = ownerDrawn(QStringLiteral("FillStyleList"), m_fill);
    for (const char *name : FillStyleNames)
        m_fillStyle->addItem(QString::fromUtf8(name));
    // Each style as a small swatch of its pattern beside its name.
    m_fillStyle->SetItemPainter(
        [this](QPainter &painter, const QRect &rect, int row, bool selected) {
            background(painter, rect, selected, palette());
            const QColor ink = painter.pen().color();
            TObjBrush brush;
            brush.Style = uint8_t(row == 0 ? 0 : row + 1);
            QBrush pattern = canvas::brushOf(brush);
            pattern.setColor(row == 0 ? palette().color(QPalette::Mid) : ink);
            const QRect swatch(rect.left() + 4, rect.top() + 3, 28, rect.height() - 6);
            painter.fillRect(swatch, palette().base());
            painter.fillRect(swatch, pattern);
            painter.setPen(ink);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
            painter.drawText(rect.adjusted(swatch.width() + 10, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             m_fillStyle->itemText(row));
        },
        20);
    addRow(fillForm, QStringLiteral("Cor"), m_fillColor);
    addRow(fillForm, QStringLiteral("Estilo"), m_fillStyle);
    layout->addWidget(m_fill);
    layout->addStretch();

    for (TColorList *list : {m_borderColor, m_fillColor}) {
        list->setMinimumHeight(4 * 18 + 4);
        connectOtherColor(list);
    }
    connect(m_style, &QComboBox::activated, this, &TBorderFillPage::StyleChosen);
}

void TBorderFillPage::SetGroupsEnabled(bool border, bool fill) {
    m_border->setEnabled(border);
    m_shadow->setEnabled(border);
    m_fill->setEnabled(fill);
}

void TBorderFillPage::StyleChosen(int index) {
    // Only a solid line can be drawn wider than two points.
    if (index != 0 && m_width->currentIndex() > 1)
        m_width->setCurrentIndex(0);
}

void TBorderFillPage::Read(const TDragObj &object) {
    m_fillColor->SetSelColor(object.Brush().Color);
    m_fill->setChecked(object.Brush().Style != HollowBrush);
    if (object.Brush().Style != HollowBrush)
        m_fillStyle->setCurrentIndex(object.Brush().Style <= 1 ? 0 : object.Brush().Style - 1);
    m_borderColor->SetSelColor(object.Pen().Color);
    // A width or style the lists do not hold shows no item and is kept by Apply.
    const int width = object.Pen().Width;
    m_width->setCurrentIndex(width >= 0 && width < WidthCount ? width : -1);
    m_border->setChecked(object.Pen().Style != ClearPen);
    if (object.Pen().Style != ClearPen)
        m_style->setCurrentIndex(object.Pen().Style < StyleCount ? object.Pen().Style : -1);
    m_shadow->setChecked(object.Shadow() != 0);
}

void TBorderFillPage::Apply(TDragObj &object) const {
    TObjBrush &brush = object.Brush();
    brush.Color = m_fillColor->SelColor();
    if (!m_fill->isChecked())
        brush.Style = HollowBrush;
    else if (m_fillStyle->currentIndex() >= 0)
        brush.Style = uint8_t(m_fillStyle->currentIndex() == 0 ? 0 : m_fillStyle->currentIndex() + 1);
    else if (brush.Style == HollowBrush)
        brush.Style = 0;
    TObjPen &pen = object.Pen();
    pen.Color = m_borderColor->SelColor();
    if (m_width->currentIndex() >= 0)
        pen.Width = int16_t(m_width->currentIndex());
    if (!m_border->isChecked())
        pen.Style = ClearPen;
    else if (m_style->currentIndex() >= 0)
        pen.Style = uint8_t(m_style->currentIndex());
    else if (pen.Style == ClearPen)
        pen.Style = 0;
}
