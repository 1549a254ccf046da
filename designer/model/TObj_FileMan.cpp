#include "designer/model/TObj_FileMan.h"

#include "designer/model/CanvasTools.h"
#include "designer/model/DocumentStream.h"
#include "designer/model/RotatedPlayback.h"
#include "designer/model/TColorTable.h"
#include "designer/model/TDragObj.h"
#include "platform/BinaryReader.h"
#include "platform/CodePage.h"

#include <QFontMetrics>
#include <QPainter>
#include <array>

namespace veltora {

bool TObj_FileMan::Refresh() {
    TObj_Data::Refresh();
    FRotatable = 1;
    return true;
}

void TObj_FileMan::SetCode(const QString &value) {
    FCode = value;
    FChanged = 1;
}

QString TObj_FileMan::CodeToDraw() {
    if (!FMergeMode)
        return FCode;
    FChanged = 1;
    return MergeText(FCode);
}

void TObj_FileMan::Draw(QPainter &canvas, const QRect &rect, uint8_t, double scale, uint8_t) {
    const QString code = CodeToDraw();
    const QRect target = rect.adjusted(2, 2, -2, -2);
    // Laid out at 100 % and scaled onto the canvas, so that every device shows the same label.
    const int width = static_cast<int>(target.width() / scale);
    const int height = static_cast<int>(target.height() / scale);
    if (width <= 0 || height <= 0 || target.isEmpty())
        return;
    const int penWidth = static_cast<int>((FOwner ? FOwner->PenPixels() : 1) / scale);
    const PlayableMetafile label = [&](QPainter &p, const QRectF &into) {
        p.translate(into.topLeft());
        p.scale(into.width() / width, into.height() / height);
        QPen pen = p.pen();
        pen.setWidth(penWidth);
        p.setPen(pen);
        if (FOwner)
            p.setFont(canvas::fontOf(FOwner->Font(), canvas::fontPixelHeight(FOwner->Font().Size, 1.0)));
        DrawLabel(p, code, width, height, penWidth);
    };
    PlayRotatedMetafile(canvas, label, target, FAngle, 0, 0, false, 1.0);
}

void TObj_FileMan::DrawLabel(QPainter &canvas, const QString &code, int width, int height, int penWidth) const {
    const int p = penWidth;
    const QRect R(0, p, width, height - p);  // right and bottom as edges: width and height
    const QFontMetrics metrics(canvas.font());
    int T = 0;
    if (!FInternalCode && !FNoText) {
        const int w = FHorizontal ? metrics.height() : metrics.horizontalAdvance(u'W');
        T = static_cast<int>((w + p) * 1.1);
    }
    const int B = (width - 2 * T) / 2;
    const int n = static_cast<int>(FYearStyle ? code.size() / 2 : code.size());
    if (n <= 0)
        return;
    const int A = (height - p) / n;
    const QColor textColour = FOwner ? canvas::colorOf(FOwner->Font().Color) : QColor(Qt::black);
    const TColorTable &table = TColorTable::Active();
    const int stripe = std::max(2 * p, 2) / 2;

    const auto band = [&](int x, int y, int w, const TColorTable::Entry &entry) {
        canvas.setBrush(canvas::colorOf(entry.Color));
        canvas.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + w, y), QPoint(x + w, y + A), QPoint(x, y + A)}));
        std::array<int, 2> lines{};
        int count = 0;
        if (entry.Style == TColorTable::stOneStripe) {
            lines[count++] = y + A / 2;
        } else if (entry.Style == TColorTable::stTwoStripes) {
            lines[count++] = static_cast<int>(y + 2.0 * A / 3);
            lines[count++] = y + A / 3;
        }
        const int left = x + p / 2 + 1;
        const int inner = w - p - 1;
        for (int i = 0; i < count; ++i)
            canvas.fillRect(QRect(left, lines[i] - stripe, inner, 2 * stripe), Qt::black);
    };
    // A column's text, centred on x (or against it by alignment), turned along the band when
    // the characters read across.
    const auto text = [&](const QString &s, QRect cell, Qt::Alignment align, double turn, const QColor &colour) {
        canvas.save();
        canvas.setPen(colour);
        if (turn != 0) {
            canvas.translate(QRectF(cell).center());
            canvas.rotate(turn);
            const QSize turned = cell.size().transposed();
            cell = QRect(-turned.width() / 2, -turned.height() / 2, turned.width(), turned.height());
            align = Qt::AlignCenter;
        }
        canvas.drawText(cell, align | Qt::AlignVCenter | Qt::TextDontClip, s);
        canvas.restore();
    };

    const int groupSize = FYearStyle ? 2 : 1;
    for (int k = 0; k < n; ++k) {
        const QString first = code.mid(k * groupSize, groupSize);
        const QString second = (FReversed && !FYearStyle) ? QString(code.at(code.size() - 1 - k)) : first;
        const TColorTable::Entry firstEntry = table.Lookup(first.back());
        const TColorTable::Entry secondEntry = table.Lookup(second.back());
        const int y = R.top() + k * A;
        if (FInternalCode) {
            band(R.left(), y, B, firstEntry);
            band((R.right() + 1 - R.left()) / 2, y, B, secondEntry);
        } else {
            band(R.left() + T, y, B, firstEntry);
            band(R.left() + T + B, y, B, secondEntry);
        }
        if (FNoText)
            continue;
        // Coloured text takes the colour of its own band.
        const QColor firstColour = FColoredFont ? canvas::colorOf(firstEntry.Color) : textColour;
        const QColor secondColour = FColoredFont ? canvas::colorOf(secondEntry.Color) : textColour;
        const double firstTurn = FHorizontal ? 90 : 0;
        const double secondTurn = FHorizontal ? -90 : 0;
        if (FInternalCode) {
            const int quarter = width / 4;
            text(first, QRect(R.left(), y, 2 * quarter, A), Qt::AlignHCenter, firstTurn, firstColour);
            text(second, QRect(R.left() + 2 * quarter, y, 2 * quarter, A), Qt::AlignHCenter, secondTurn, secondColour);
        } else {
            text(first, QRect(R.left(), y, T, A), Qt::AlignLeft, firstTurn, firstColour);
            text(second, QRect(R.left() + width - T, y, T, A), Qt::AlignRight, secondTurn, secondColour);
        }
    }
}

void TObj_FileMan::LoadFromStream(plat::BinaryReader &stream) {
    SetCode(plat::fromCp1252(docstream::readUInt16Prefixed(stream)));
    FInternalCode = stream.readUInt8();
    FColoredFont = stream.readUInt8();
    FYearStyle = stream.readUInt8();
    FNoText = stream.readUInt8();
    FHorizontal = stream.readUInt8();
    if (FRecordVersion > 1)
        FReversed = stream.readUInt8();
    FRotatable = 1;
}

void TObj_FileMan::SaveToStream(plat::BinaryWriter &stream) const {
    docstream::writeUInt16Prefixed(stream, plat::toCp1252(FCode));
    for (uint8_t flag : {FInternalCode, FColoredFont, FYearStyle, FNoText, FHorizontal, FReversed})
        stream.writeUInt8(flag);
}

}  // namespace veltora
