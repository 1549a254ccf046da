/*
 * Builds and paints the frameless splash window. It has a fixed 301 by 320 frame with two
 * outlines, the 293-pixel splash picture at (4, 4), and a black bar under the picture holding two
 * white labels. The constructor centres the window on the primary screen, and changeEvent hides it
 * as soon as it loses activation.
 */
#include "host/app/TfrmSplash.h"

#include "host/app/HostPictures.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {
// The width is the 293 picture plus 4 pixels on each side. The picture ends at y = 297, which is
// where the bar starts.
constexpr int kWidth = 301;
constexpr int kHeight = 320;
constexpr int kPicture = 293;
}  // namespace

TfrmSplash::TfrmSplash(QWidget *owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), FPicture(splashPicture(kPicture)) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont small(QStringLiteral("Tahoma"), 8);

    // The two texts sit on the black bar at the bottom; a layout keeps them apart whatever
    // the font's width.
    auto *bar = new QWidget(this);
    // This is the same rectangle paintEvent fills black. It runs from y = 297 to 316, leaving 4
    // pixels above the bottom edge.
    bar->setGeometry(4, 297, 293, 19);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(3, 0, 3, 0);
    row->setSpacing(6);
    Label1 = new QLabel(QStringLiteral("Carregando aplicativo:"), bar);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = small;
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setStyleSheet(QStringLiteral("color: white"));
    Label2 = new QLabel(QApplication::applicationName(), bar);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(small);
    Label2->setStyleSheet(QStringLiteral("color: white"));
    row->addWidget(Label1);
    // Stretch 1 gives the program name all leftover width, while Label1 keeps its natural width.
    row->addWidget(Label2, 1);

    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmSplash::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    // The outer outline sits on the widget's edge, so the size is minus one for the pen's pixel.
    // The inner outline is inset by 2.
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);
    p.drawRect(2, 2, kWidth - 5, kHeight - 5);
    p.fillRect(4, 297, 293, 19, Qt::black);
    p.drawPixmap(4, 4, FPicture);
}

void TfrmSplash::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // Only losing activation hides the splash; gaining it changes nothing.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) hide();
}
