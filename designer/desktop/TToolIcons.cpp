#include "designer/desktop/TToolIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace veltora {

namespace {

using Draw = std::function<void(QPainter &)>;

void lines(QPainter &p, std::initializer_list<QLineF> list) {
    for (const QLineF &l : list) p.drawLine(l);
}

void letter(QPainter &p, const QString &text, bool bold, bool italic, bool underline, bool strike) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(14);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strike);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

void magnifier(QPainter &p, const QString &inside) {
    p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
    p.setPen(QPen(Qt::black, 2.5));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    QFont font;
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(1.5, 1.5, 10, 10), Qt::AlignCenter, inside);
}

void paragraph(QPainter &p, int align) {
    const double widths[] = {12, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const double w = widths[i];
        const double x = align == 0 ? 2 : align == 1 ? 8 - w / 2 : 14 - w;
        p.drawLine(QPointF(x, 3.5 + 3 * i), QPointF(x + w, 3.5 + 3 * i));
    }
}

void triangle(QPainter &p, double x, bool right) {
    QPainterPath path;
    path.moveTo(right ? x : x + 5, 3);
    path.lineTo(right ? x + 5 : x, 8);
    path.lineTo(right ? x : x + 5, 13);
    path.closeSubpath();
    p.fillPath(path, QColor(0, 0, 128));
}

// A half-turn arrow pointing left (back) or, mirrored, right.
void turnArrow(QPainter &p, bool mirrored) {
    if (mirrored) {
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(QColor(0, 0, 128), 2));
    QPainterPath arc;
    arc.moveTo(5, 6);
    arc.cubicTo(12, 6, 15, 8, 14, 11);
    arc.cubicTo(13, 14, 9, 14, 7, 13);
    p.drawPath(arc);
    QPainterPath head;
    head.moveTo(1, 6);
    head.lineTo(6, 2);
    head.lineTo(6, 10);
    head.closeSubpath();
    p.fillPath(head, QColor(0, 0, 128));
}

const QHash<QString, Draw> &drawings() {
    static const QHash<QString, Draw> all = {
        {QStringLiteral("Print"), [](QPainter &p) {
             p.drawRect(QRectF(4.5, 1.5, 7, 5));
             p.fillRect(QRectF(1, 6, 14, 6), QColor(0x80, 0x80, 0x80));
             p.fillRect(QRectF(4, 10, 8, 5), Qt::white);
             p.drawRect(QRectF(4.5, 10.5, 7, 4));
         }},
        {QStringLiteral("Cut"), [](QPainter &p) {
             p.drawEllipse(QRectF(1.5, 10.5, 4, 4));
             p.drawEllipse(QRectF(10.5, 10.5, 4, 4));
             lines(p, {{5, 11, 12, 1}, {11, 11, 4, 1}});
         }},
        {QStringLiteral("Copy"), [](QPainter &p) {
             p.drawRect(QRectF(1.5, 1.5, 8, 9));
             p.fillRect(QRectF(6, 5, 9, 10), Qt::white);
             p.drawRect(QRectF(6.5, 5.5, 8, 9));
         }},
        {QStringLiteral("Paste"), [](QPainter &p) {
             p.fillRect(QRectF(2, 2, 10, 13), QColor(0xC0, 0x90, 0x50));
             p.drawRect(QRectF(4.5, 0.5, 5, 3));
             p.fillRect(QRectF(7, 6, 8, 9), Qt::white);
             p.drawRect(QRectF(7.5, 6.5, 7, 8));
         }},
        {QStringLiteral("Undo"), [](QPainter &p) { turnArrow(p, false); }},
        {QStringLiteral("Redo"), [](QPainter &p) { turnArrow(p, true); }},
        {QStringLiteral("Alinhar1"), [](QPainter &p) {
             p.drawLine(QPointF(2.5, 1), QPointF(2.5, 15));
             p.fillRect(QRectF(4, 3, 10, 4), QColor(0, 0, 128));
             p.fillRect(QRectF(4, 9, 6, 4), QColor(0, 0, 128));
         }},
        {QStringLiteral("Group"), [](QPainter &p) {
             p.setPen(QPen(Qt::black, 1, Qt::DotLine));
             p.drawRect(QRectF(0.5, 0.5, 15, 15));
             p.setPen(Qt::black);
             p.drawRect(QRectF(2.5, 2.5, 6, 6));
             p.drawEllipse(QRectF(7.5, 7.5, 6, 6));
         }},
        {QStringLiteral("Ungroup"), [](QPainter &p) {
             p.drawRect(QRectF(1.5, 1.5, 6, 6));
             p.drawEllipse(QRectF(8.5, 8.5, 6, 6));
         }},
        {QStringLiteral("BringToFront"), [](QPainter &p) {
             p.drawRect(QRectF(1.5, 1.5, 8, 8));
             p.fillRect(QRectF(6, 6, 9, 9), QColor(0, 0, 128));
         }},
        {QStringLiteral("SendToBack"), [](QPainter &p) {
             p.fillRect(QRectF(1, 1, 9, 9), QColor(0, 0, 128));
             p.fillRect(QRectF(6, 6, 9, 9), Qt::white);
             p.drawRect(QRectF(6.5, 6.5, 8, 8));
         }},
        {QStringLiteral("FitZoomFull"), [](QPainter &p) { magnifier(p, QStringLiteral("P")); }},
        {QStringLiteral("FitZoomWidth"), [](QPainter &p) { magnifier(p, QStringLiteral("L")); }},
        {QStringLiteral("Zoom100"), [](QPainter &p) { magnifier(p, QStringLiteral("1")); }},
        {QStringLiteral("ZoomButton"), [](QPainter &p) { magnifier(p, QStringLiteral("+")); }},
        {QStringLiteral("Bold"), [](QPainter &p) { letter(p, QStringLiteral("N"), true, false, false, false); }},
        {QStringLiteral("Italic"), [](QPainter &p) { letter(p, QStringLiteral("I"), true, true, false, false); }},
        {QStringLiteral("Underline"), [](QPainter &p) { letter(p, QStringLiteral("S"), true, false, true, false); }},
        {QStringLiteral("StrikeOut"), [](QPainter &p) { letter(p, QStringLiteral("C"), true, false, false, true); }},
        {QStringLiteral("AlignLeft"), [](QPainter &p) { paragraph(p, 0); }},
        {QStringLiteral("AlignCenter"), [](QPainter &p) { paragraph(p, 1); }},
        {QStringLiteral("AlignRight"), [](QPainter &p) { paragraph(p, 2); }},
        {QStringLiteral("ToolbarButton971"), [](QPainter &p) {
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(Qt::black);
                 p.drawEllipse(QRectF(1.5, 2.5 + 5 * i, 2, 2));
                 p.drawLine(QPointF(6, 3.5 + 5 * i), QPointF(15, 3.5 + 5 * i));
             }
         }},
        {QStringLiteral("MergeSwitch"), [](QPainter &p) {
             p.setBrush(QColor(0xFF, 0xE0, 0x80));
             p.drawRect(QRectF(2.5, 4, 11, 9));
             p.drawEllipse(QRectF(2.5, 1.5, 11, 5));
             p.drawArc(QRectF(2.5, 10.5, 11, 5), 180 * 16, 180 * 16);
         }},
        {QStringLiteral("ToolbarButton972"), [](QPainter &p) {
             p.fillRect(QRectF(3, 3, 2, 10), QColor(0, 0, 128));
             triangle(p, 6, false);
         }},
        {QStringLiteral("PreviousRecord"), [](QPainter &p) { triangle(p, 5, false); }},
        {QStringLiteral("NextRecord"), [](QPainter &p) { triangle(p, 6, true); }},
        {QStringLiteral("ToolbarButton973"), [](QPainter &p) {
             triangle(p, 5, true);
             p.fillRect(QRectF(11, 3, 2, 10), QColor(0, 0, 128));
         }},
        {QStringLiteral("btnPointer"), [](QPainter &p) {
             QPainterPath arrow;
             arrow.moveTo(4, 1);
             arrow.lineTo(4, 13);
             arrow.lineTo(7, 10);
             arrow.lineTo(9.5, 15);
             arrow.lineTo(11, 14);
             arrow.lineTo(8.5, 9.5);
             arrow.lineTo(12, 9.5);
             arrow.closeSubpath();
             p.fillPath(arrow, Qt::white);
             p.drawPath(arrow);
         }},
        {QStringLiteral("btnLine"), [](QPainter &p) { p.drawLine(QPointF(2, 14), QPointF(14, 2)); }},
        {QStringLiteral("btnRoundRect"), [](QPainter &p) { p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 3, 3); }},
        {QStringLiteral("btnRect"), [](QPainter &p) { p.drawRect(QRectF(2.5, 2.5, 11, 11)); }},
        {QStringLiteral("btnEllipse"), [](QPainter &p) { p.drawEllipse(QRectF(1.5, 3.5, 13, 9)); }},
        {QStringLiteral("btnSimpleText"), [](QPainter &p) { letter(p, QStringLiteral("A"), false, false, false, false); }},
        {QStringLiteral("btnText"), [](QPainter &p) {
             p.drawRect(QRectF(0.5, 0.5, 15, 15));
             letter(p, QStringLiteral("T"), false, false, false, false);
         }},
        {QStringLiteral("btnExtText"), [](QPainter &p) {
             p.setPen(QColor(0, 0, 128));
             letter(p, QStringLiteral("A"), true, true, false, false);
         }},
        {QStringLiteral("btnBarcode"), [](QPainter &p) {
             const int bars[] = {1, 3, 4, 6, 9, 10, 12, 14};
             for (int x : bars) p.fillRect(QRectF(x, 2, x % 3 ? 1 : 1.5, 12), Qt::black);
         }},
        {QStringLiteral("btnImage"), [](QPainter &p) {
             p.drawRect(QRectF(0.5, 1.5, 15, 13));
             QPainterPath hill;
             hill.moveTo(1, 14);
             hill.lineTo(6, 7);
             hill.lineTo(9, 11);
             hill.lineTo(11, 9);
             hill.lineTo(15, 14);
             hill.closeSubpath();
             p.fillPath(hill, QColor(0, 128, 0));
             p.setBrush(QColor(0xFF, 0xC0, 0));
             p.drawEllipse(QRectF(10, 3, 3, 3));
         }},
        {QStringLiteral("btnMapaRisc"), [](QPainter &p) {
             p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(Qt::red);
             p.drawPie(QRectF(1.5, 1.5, 13, 13), 90 * 16, 120 * 16);
             p.setBrush(Qt::blue);
             p.drawPie(QRectF(1.5, 1.5, 13, 13), 210 * 16, 120 * 16);
         }},
        {QStringLiteral("btnOle"), [](QPainter &p) {
             QFont font;
             font.setPixelSize(7);
             font.setBold(true);
             p.setFont(font);
             p.drawRect(QRectF(0.5, 3.5, 15, 9));
             p.drawText(QRectF(0, 3, 16, 10), Qt::AlignCenter, QStringLiteral("OLE"));
         }},
        {QStringLiteral("btnFileMan"), [](QPainter &p) {
             p.setBrush(QColor(0xFF, 0xE0, 0x80));
             QPainterPath folder;
             folder.moveTo(1.5, 4.5);
             folder.lineTo(6, 4.5);
             folder.lineTo(7.5, 2.5);
             folder.lineTo(14.5, 2.5);
             folder.lineTo(14.5, 13.5);
             folder.lineTo(1.5, 13.5);
             folder.closeSubpath();
             p.drawPath(folder);
         }},
    };
    return all;
}

}  // namespace

QIcon ToolIcon(const QString &stem) {
    const auto found = drawings().find(stem);
    if (found == drawings().end()) return {};
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(16, 16) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        found.value()(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace veltora
