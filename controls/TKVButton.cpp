/*
 * Push button painted by hand. It is filled with Color(), which is the palette's button colour
 * unless one was set, then drawn with one-pixel frames and bevels, an optional glyph keyed out by
 * the mask colour, the caption, and the style's focus rectangle. SetResource loads the glyph
 * through SetBitmapResource.
 */
#include "controls/TKVButton.h"

#include "controls/BitmapResource.h"
#include "controls/DrawTransparentBitmap.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

TKVButton::TKVButton(QWidget *parent) : QPushButton(parent) {}

TKVButton::TKVButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

void TKVButton::SetResource(const QString &name) {
    SetBitmapResource(name, FResource, FGlyph);
    update();
}

void TKVButton::SetHasPicture(bool value) {
    FHasPicture = value;
    update();
}

// An invalid FColor, the default, means the palette's button colour is followed.
QColor TKVButton::Color() const { return FColor.isValid() ? FColor : palette().color(QPalette::Button); }

void TKVButton::SetColor(const QColor &color) {
    FColor = color;
    update();
}

void TKVButton::SetMaskColor(const QColor &color) {
    FMaskColor = color;
    // Unlike the other setters, this one repaints at once instead of scheduling an update.
    repaint();
}

QSize TKVButton::sizeHint() const {
    const QSize caption = fontMetrics().size(Qt::TextSingleLine, text());
    const int glyph = FHasPicture ? FGlyph.width() + 4 : 0;
    // For example, a 40×15 caption with a 16 px glyph shown gives width max(75, 40 + 20 + 16) = 76
    // and height max(23, 25) = 25.
    return QSize(std::max(75, caption.width() + glyph + 16), std::max(23, caption.height() + 10));
}

void TKVButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QPalette &pal = palette();
    const QColor face = Color();
    const QColor frame = pal.color(QPalette::WindowText);
    const QColor light = pal.color(QPalette::Light);
    const QColor shadow = pal.color(QPalette::Dark);
    const bool focused = hasFocus();
    const bool pressed = isDown();
    QRect r = rect();

    // Edges are drawn as lines so that every bevel is exactly one pixel, whatever the style.
    auto frameRect = [&p](const QRect &box, const QColor &c) {
        p.setPen(c);
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(0, 0, -1, -1));
    };
    auto bevel = [&p](const QRect &box, const QColor &topLeft, const QColor &bottomRight) {
        p.setPen(topLeft);
        p.drawLine(box.left(), box.bottom(), box.left(), box.top());
        p.drawLine(box.left(), box.top(), box.right(), box.top());
        p.setPen(bottomRight);
        p.drawLine(box.right(), box.top(), box.right(), box.bottom());
        p.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
    };

    // Default or focused buttons get an outer frame in the window text colour, which shrinks
    // everything inside by a pixel.
    if (isDefault() || focused) {
        frameRect(r, frame);
        r.adjust(1, 1, -1, -1);
    }
    p.fillRect(r, face);
    // Pressed, the button gets one shadow frame; raised, it gets two bevels (light over frame
    // outside, face over shadow inside), so the face shrinks 2 px instead of 1.
    if (pressed) {
        frameRect(r, shadow);
        r.adjust(1, 1, -1, -1);
    } else {
        bevel(r, light, frame);
        r.adjust(1, 1, -1, -1);
        bevel(r, face, shadow);
        r.adjust(1, 1, -1, -1);
    }

    QRect textRect = r;
    // When focused, the caption is centred over the whole button less one pixel, not over the
    // shrunken face.
    if (focused) textRect = rect().adjusted(1, 1, -1, -1);
    // When pressed, the caption shifts one pixel down and right, matching the glyph's shift below.
    if (pressed) textRect.translate(1, 1);

    if (FHasPicture && !FGlyph.isNull()) {
        p.save();
        // The glyph is clipped 3 px inside the edges so it cannot cover the bevels.
        p.setClipRect(rect().adjusted(3, 3, -3, -3));
        const int x = pressed ? 4 : 3;
        const int y = height() / 2 - FGlyph.height() / 2 + (pressed ? 1 : 0);
        DrawTransparentBitmap(p, FGlyph, x, y, FMaskColor);
        p.restore();
        // The caption is then centred in the space left after the glyph's width.
        textRect.setLeft(textRect.left() + FGlyph.width());
    }

    p.setFont(font());
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    // Disabled text is drawn first in the light colour offset by a pixel, then in the shadow
    // colour on top, giving an etched look.
    if (!isEnabled()) {
        p.setPen(light);
        p.drawText(textRect.translated(1, 1), flags, text());
        p.setPen(shadow);
    } else {
        p.setPen(pal.color(QPalette::ButtonText));
    }
    p.drawText(textRect, flags, text());

    if (focused) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // The focus rectangle sits 4 px inside the button's edges.
        option.rect = rect().adjusted(4, 4, -4, -4);
        option.backgroundColor = face;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}
