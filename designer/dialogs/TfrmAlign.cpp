/*
 * Alignment dialog with two columns of five radio buttons, one horizontal and one vertical, each
 * button showing a drawn picture of its mode. A checked button writes its index into FHorzMode or
 * FVertMode. Aplicar, and OK through accept, pass both modes to the manager's AlignSelection. Each
 * showing resets both groups to the first button and enables the middle three modes only when more
 * than one object is selected.
 */
#include "designer/dialogs/TfrmAlign.h"

#include "designer/dialogs/DialogParts.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/model/TObjectManager.h"

#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veltora {

namespace {

// A small picture of a mode: two bars of different lengths placed as the mode places objects, a
// dashed guide for the line they share. Drawn for the horizontal group; the vertical one turns it.
QPixmap modePicture(int mode, bool vertical) {
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Turning a quarter turn clockwise and then shifting right by 20 keeps the 20 by 20 picture in
    // place: a horizontal bar at y 4 to 8 becomes a vertical bar at x 12 to 16.
    if (vertical) {
        painter.translate(20, 0);
        painter.rotate(90);
    }
    // Each row gives the start x of the short bar and the long bar. Mode 2 starts both at 2,
    // sharing left sides with the guide at 2. Mode 3 starts them at 8 and 2, so both end at 18,
    // where its guide is. Mode 1 starts them at 5 and 2, putting both centres at 10.
    const int starts[5][2] = {{2, 8}, {5, 2}, {2, 2}, {8, 2}, {5, 2}};
    const int lengths[2] = {10, 16};
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawRect(starts[mode][0], 4, lengths[0], 4);
    painter.drawRect(starts[mode][1], 12, lengths[1], 4);
    painter.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    // -1 marks mode 0, which draws no guide.
    const int guides[5] = {-1, 10, 2, 18, 10};
    if (guides[mode] >= 0)
        painter.drawLine(guides[mode], 0, guides[mode], 19);
    if (mode == 4) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, 19, 19);
    }
    return picture;
}

}  // namespace

TfrmAlign::TfrmAlign(TObjectManager &manager, QWidget *parent) : QDialog(parent), FManager(manager) {
    setObjectName(QStringLiteral("frmAlign"));
    setWindowTitle(QStringLiteral("Alinhamento"));
    auto *layout = new QVBoxLayout(this);
    auto *groups = new QHBoxLayout;
    layout->addLayout(groups);
    const auto makeGroup = [&](const QString &title, const QStringList &captions, const QString &prefix,
                               std::array<QRadioButton *, 5> &buttons, uint8_t &mode, bool vertical) {
        auto *box = new QGroupBox(title);
        auto *column = new QVBoxLayout(box);
        for (int i = 0; i < 5; ++i) {
            auto *button = new QRadioButton(captions[i]);
            button->setObjectName(prefix + QString::number(i));
            button->setIcon(modePicture(i, vertical));
            // The lambda refers to the member mode, which lives as long as the dialog. The
            // unchecked button's toggled(false) is ignored, so only the newly checked button
            // writes.
            connect(button, &QRadioButton::toggled, this, [&mode, i](bool on) {
                if (on)
                    mode = static_cast<uint8_t>(i);
            });
            column->addWidget(button);
            buttons[i] = button;
        }
        groups->addWidget(box);
    };
    const QString none = QStringLiteral("Sem Alteração");
    const QString centre = QStringLiteral("Centralizar");
    const QString onPage = QStringLiteral("Centralizar na página");
    makeGroup(QStringLiteral("Horizontal"),
              {none, centre, QStringLiteral("Lados Esquerdos"), QStringLiteral("Lados Direitos"), onPage},
              QStringLiteral("Horz"), FHorz, FHorzMode, false);
    makeGroup(QStringLiteral("Vertical"), {none, centre, QStringLiteral("Topo"), QStringLiteral("Base"), onPage},
              QStringLiteral("Vert"), FVert, FVertMode, true);

    QPushButton *apply = addPushButton(addOkCancelRow(layout, this), QStringLiteral("Aplicar"),
                                       QStringLiteral("btnAplicar"), 1);
    veltora::TCommandGuard::Connect(apply, &QPushButton::clicked, this, &TfrmAlign::ApplyClick);
}

void TfrmAlign::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmAlign::FormShow() {
    FHorz[0]->setChecked(true);
    FVert[0]->setChecked(true);
    FHorz[0]->setFocus();
    // Lining objects up with each other needs at least two; centring on the page does not.
    const bool several = FManager.SelectionList().size() > 1;
    // Indices 1 to 3 are centring and the two sides; 0 (no change) and 4 (centre on the page) stay
    // enabled.
    for (int i = 1; i <= 3; ++i) {
        FHorz[i]->setEnabled(several);
        FVert[i]->setEnabled(several);
    }
}

void TfrmAlign::ApplyClick() { FManager.AlignSelection(FHorzMode, FVertMode); }

void TfrmAlign::accept() {
    ApplyClick();
    QDialog::accept();
}

}  // namespace veltora
