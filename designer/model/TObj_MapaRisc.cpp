/*
 * Holds a risk map's per-category flags and employee counts plus a total, exchanged as a 17-byte
 * record, and draws them as a pie inside the largest centred square of the frame. Only flagged
 * categories get a slice, and all slices get the same angle whatever their counts. Counts can be
 * written on the slices and the total in a box at the centre. The stream record is the risk record
 * followed by the two display flags.
 */
#include "designer/model/TObj_MapaRisc.h"

#include "designer/model/CanvasTools.h"
#include "designer/model/TDragObj.h"
#include "platform/BinaryReader.h"
#include "platform/Rounding.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>
#include <vector>

namespace veltora {

namespace {
struct Category {
    const char16_t *name;
    int32_t color;
};
constexpr std::array<Category, TObj_MapaRisc::CategoryCount> categories{{
    {u"Físico", 0x00FF00},
    {u"Químico", 0x0000FF},
    {u"Biológico", 0x000080},
    {u"Ergonômico", 0x00FFFF},
    {u"Acidentes", 0xFF0000},
}};
}  // namespace

// at() checks the index, so an index outside 0 to 4 throws std::out_of_range.
QString TObj_MapaRisc::CategoryName(int index) { return QString::fromUtf16(categories.at(index).name); }

int32_t TObj_MapaRisc::CategoryColor(int index) { return categories.at(index).color; }

bool TObj_MapaRisc::SetRiskData(QByteArrayView record) {
    if (record.size() < RiskRecordSize)
        return false;
    // Bytes 0 to 4 are the flags, 5 to 14 the five counts and 15 to 16 the total, each number low
    // byte first: bytes 5 and 6 holding 0x2C and 0x01 give a first count of 300.
    const auto byte = [&](int i) { return static_cast<uint8_t>(record[i]); };
    for (int i = 0; i < CategoryCount; ++i) {
        FRisks[i] = byte(i);
        FCounts[i] = static_cast<int16_t>(byte(5 + 2 * i) | byte(6 + 2 * i) << 8);
    }
    FTotal = static_cast<int16_t>(byte(15) | byte(16) << 8);
    FChanged = 1;
    // The owner is invalidated so the pie is redrawn with the values just taken.
    if (FOwner)
        FOwner->Invalidate();
    return true;
}

QByteArray TObj_MapaRisc::RiskData() const {
    QByteArray record;
    record.reserve(RiskRecordSize);
    for (uint8_t risk : FRisks)
        record.append(static_cast<char>(risk));
    const auto appendInt16 = [&](int16_t v) {
        record.append(static_cast<char>(v & 0xFF));
        record.append(static_cast<char>((v >> 8) & 0xFF));
    };
    for (int16_t count : FCounts)
        appendInt16(count);
    appendInt16(FTotal);
    return record;
}

void TObj_MapaRisc::Draw(QPainter &canvas, const QRect &rect, uint8_t, double, uint8_t) {
    const int inset = (FOwner ? FOwner->PenPixels() : 1) / 2;
    QRect r = rect.adjusted(inset, inset, -inset, -inset);
    // Keeps the centred square: a 300 × 200 frame gives a 200 × 200 square starting 50 pixels in.
    if (r.width() > r.height())
        r = QRect(r.left() + (r.width() - r.height()) / 2, r.top(), r.height(), r.height());
    else
        r = QRect(r.left(), r.top() + (r.height() - r.width()) / 2, r.width(), r.width());
    if (r.isEmpty())
        return;

    std::vector<std::pair<QColor, int16_t>> slices;
    for (int i = 0; i < CategoryCount; ++i) {
        if (FRisks[i])
            slices.emplace_back(canvas::colorOf(categories[i].color), FCounts[i]);
    }
    const QRectF square(r);
    // With no flagged category, a cross-hatched circle stands in for the pie.
    if (slices.empty()) {
        canvas.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
        canvas.drawEllipse(square);
        return;
    }
    const double step = 360.0 / slices.size();
    const QPointF centre = square.center();
    // Turns clockwise on the screen about the centre.
    const auto turned = [&](QPointF point, double degrees) {
        return QTransform().translate(centre.x(), centre.y()).rotate(degrees).translate(-centre.x(), -centre.y()).map(point);
    };
    // The first label sits 0.3 of the width right of the centre, turned to the middle of the first
    // slice; with three slices that is 60 degrees.
    QPointF label = turned(QPointF(r.left() + plat::roundInt(0.8 * r.width()), centre.y()), step / 2);

    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(canvas::fontPixels(0.1 * r.width()));
    canvas.setFont(font);
    const QFontMetrics metrics(font);
    // The labels' shadow offset: if the font comes out at 20 pixels, s = round(1.8) = 2.
    const int s = plat::roundInt(0.09 * font.pixelSize());
    const int h = metrics.height();

    for (int k = 0; k < static_cast<int>(slices.size()); ++k) {
        canvas.setBrush(slices[k].first);
        // Qt's angles turn counter-clockwise in sixteenths of a degree.
        canvas.drawPie(square, plat::roundInt(-k * step * 16), plat::roundInt(-step * 16));
        if (FShowCounts) {
            const QString count = QString::number(slices[k].second);
            const QPen pen = canvas.pen();
            // A box twice the square's width is centred on the label so the centred count has
            // room; the count is drawn black, offset by s, then white on top.
            const QRectF box(label.x() - r.width(), label.y() - h / 2, 2.0 * r.width(), h);
            canvas.setPen(Qt::black);
            canvas.drawText(box.translated(s, s), Qt::AlignHCenter | Qt::AlignTop, count);
            canvas.setPen(Qt::white);
            canvas.drawText(box, Qt::AlignHCenter | Qt::AlignTop, count);
            canvas.setPen(pen);
        }
        label = turned(label, step);
    }
    if (FShowTotal) {
        const QString total = QString::number(FTotal);
        // Half the box width: the total's text width plus s of padding on each side, halved.
        const int m = (metrics.horizontalAdvance(total) + 2 * s) / 2;
        const QPoint c = centre.toPoint();
        canvas.setBrush(Qt::white);
        canvas.setPen(QColor(0x80, 0x80, 0x80));
        canvas.drawRect(QRect(QPoint(c.x() - m, c.y() - h / 2), QPoint(c.x() + m, c.y() + h / 2)));
        canvas.setPen(Qt::black);
        canvas.drawText(QRect(c.x() - m, c.y() - h / 2, 2 * m, h), Qt::AlignHCenter | Qt::AlignTop, total);
    }
}

void TObj_MapaRisc::LoadFromStream(plat::BinaryReader &stream) {
    SetRiskData(stream.readBytes(RiskRecordSize));
    FShowTotal = stream.readUInt8();
    FShowCounts = stream.readUInt8();
}

void TObj_MapaRisc::SaveToStream(plat::BinaryWriter &stream) const {
    stream.writeBytes(RiskData());
    stream.writeUInt8(FShowTotal);
    stream.writeUInt8(FShowCounts);
}

}  // namespace veltora
