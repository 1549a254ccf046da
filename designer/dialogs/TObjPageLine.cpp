/*
 * Shows a line's direction as four exclusive radio buttons, each with a small drawn icon, and
 * moves it between those buttons and the shape's stored direction. Read checks the button whose id
 * equals the stored direction; Apply stores the checked id back.
 */
#include "designer/dialogs/TObjPageLine.h"

#include "designer/model/TDragObj.h"
#include "designer/model/TObj_Shape.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace veltora;

namespace {
// The small picture before each direction: the line drawn in a 16 × 16 square.
QIcon directionIcon(int direction) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 2));
    // Indexed by direction, in the same order as the captions: 0 horizontal, 1 vertical, 2
    // top-left to bottom-right, 3 bottom-left to top-right.
    const QLine lines[] = {{1, 8, 14, 8}, {8, 1, 8, 14}, {1, 1, 14, 14}, {1, 14, 14, 1}};
    painter.drawLine(lines[direction]);
    return QIcon(pixmap);
}
}  // namespace

TObjPageLine::TObjPageLine(QWidget *parent) : TObjectPage(parent) {
    setObjectName(QStringLiteral("Line"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(this);
    auto *boxLayout = new QVBoxLayout(box);
    FDirection = new QButtonGroup(this);
    const char *const captions[] = {"Linha Horizontal", "Linha Vertical", "Linha Diagonal Abaixo",
                                    "Linha Diagonal Acima"};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(captions[i]), box);
        button->setObjectName(QStringLiteral("LineDirection%1").arg(i));
        button->setIcon(directionIcon(i));
        // The button's id is its direction, so checkedId() and button() map straight to the stored
        // value.
        FDirection->addButton(button, i);
        boxLayout->addWidget(button);
    }
    layout->addWidget(box);
    layout->addStretch();
}

void TObjPageLine::Read(TDragObj &object) {
    const int direction = static_cast<const TObj_Shape &>(*object.Data()).LineDir();
    // A direction outside 0 to 3 finds no button and leaves the checks as they were.
    if (QAbstractButton *button = FDirection->button(direction))
        button->setChecked(true);
}

void TObjPageLine::Apply(TDragObj &object) {
    // checkedId() is -1 while no button is checked, and the stored direction then stays unchanged.
    if (FDirection->checkedId() >= 0)
        static_cast<TObj_Shape &>(*object.Data()).SetLineDir(uint8_t(FDirection->checkedId()));
}
