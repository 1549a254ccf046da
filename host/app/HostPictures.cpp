/*
 * Draws the host's pictures in code with QPainter rather than loading them. The splash is a
 * vertical gradient with a label sheet tilted around its middle. The logo is a horizontal gradient
 * band with a small label sheet at the left and the program name beside it. Both pictures go
 * through drawLabelSheet, which lays a 2 by 4 grid inside whatever page rectangle it gets, so one
 * motif serves both the large splash and the 34 by 48 logo page.
 */
#include "host/app/HostPictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// A sheet of labels, the program's motif: a page with a grid of rounded labels, one of them
// carrying a few bars.
void drawLabelSheet(QPainter &p, const QRectF &page) {
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(page);
    const int cols = 2, rows = 4;
    // Gaps scale with the page width. For the logo's 34-wide page the gap is 1.7, and each label
    // is (34 - 5.1) / 2 = 14.45 wide.
    const qreal gap = page.width() * 0.05;
    const qreal w = (page.width() - gap * (cols + 1)) / cols;
    const qreal h = (page.height() - gap * (rows + 1)) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QRectF label(page.left() + gap + c * (w + gap), page.top() + gap + r * (h + gap), w, h);
            p.setPen(QPen(QColor(40, 90, 160), 1));
            // Only the label at row 1, column 0 is tinted, and the bars drawn below sit inside
            // that same label.
            p.setBrush(r == 1 && c == 0 ? QColor(220, 232, 250) : QColor(245, 248, 252));
            p.drawRoundedRect(label, 4, 4);
        }
    }
    // The bars area is that tinted label inset by one gap on every side. Its top is the label's
    // top (page.top() + gap + h + gap) plus another gap.
    const QRectF bars(page.left() + gap * 2, page.top() + gap * 2 + h + gap, w - gap * 2, h - gap * 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    qreal x = bars.left();
    int i = 0;
    while (x < bars.right()) {
        // Bars with i = 0, 3, 6 and so on are 2.5 wide, the rest 1.2. Spacing is 1.2 after an even
        // i and 2.0 after an odd one. Only a bar's start is checked, so the last bar may run past
        // bars.right().
        const qreal bar = (i % 3 == 0 ? 2.5 : 1.2);
        p.drawRect(QRectF(x, bars.top(), bar, bars.height()));
        x += bar + (i % 2 ? 2.0 : 1.2);
        ++i;
    }
}

}  // namespace

QPixmap splashPicture(int side) {
    QPixmap picture(side, side);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, side);
    sky.setColorAt(0, QColor(30, 70, 140));
    sky.setColorAt(1, QColor(12, 30, 70));
    p.fillRect(picture.rect(), sky);
    p.save();
    // Moving the origin just above the centre lets rotate(-8) turn the sheet around its own
    // middle. The page rectangle that follows is centred on that origin: 0.54 * side wide from
    // -0.27, and 0.72 * side tall from -0.36.
    p.translate(side * 0.5, side * 0.47);
    p.rotate(-8);
    drawLabelSheet(p, QRectF(-side * 0.27, -side * 0.36, side * 0.54, side * 0.72));
    p.restore();
    return picture;
}

QPixmap logoPicture() {
    QPixmap picture(404, 60);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, picture.width(), 0);
    band.setColorAt(0, QColor(30, 70, 140));
    band.setColorAt(1, QColor(120, 160, 220));
    p.fillRect(picture.rect(), band);
    drawLabelSheet(p, QRectF(12, 6, 34, 48));
    QFont title(QStringLiteral("Liberation Sans"), 20, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    // The text box starts at x = 60, clear of the sheet that ends at 46, and leaves 10 pixels at
    // the right.
    p.drawText(QRect(60, 0, picture.width() - 70, picture.height()), Qt::AlignVCenter, QStringLiteral("Tessaly"));
    return picture;
}
