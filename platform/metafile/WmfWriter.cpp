/*
 * Builds a placeable Windows metafile around one raster image. packedDib turns the image into a
 * 24-bit bottom-up bitmap. wmfFromImage wraps that bitmap in four records: a window origin, a
 * window extent, a stretched bitmap and a closing record. It then puts the standard header and a
 * placeable header sized to the image's pixels in front of them, writing every word little-endian
 * through QDataStream.
 */
#include "platform/metafile/WmfWriter.h"

#include <QDataStream>
#include <QImage>
#include <QIODevice>

namespace plat {

namespace {

constexpr quint16 MetaSetWindowOrg = 0x020B;
constexpr quint16 MetaSetWindowExt = 0x020C;
constexpr quint16 MetaStretchDib = 0x0F43;
constexpr quint32 SrcCopy = 0x00CC0020;

}  // namespace

QByteArray packedDib(const QImage &source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up to 16.
    const int stride = (image.width() * 3 + 3) & ~3;
    QByteArray dib;
    QDataStream out(&dib, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // A positive height makes the bitmap bottom-up, and compression 0 with zero colours means
    // plain 24-bit pixels with no palette.
    out << quint32(40) << qint32(image.width()) << qint32(image.height()) << quint16(1) << quint16(24) << quint32(0)
        << quint32(stride * image.height()) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    QByteArray row(stride, '\0');
    // Rows go out last scan line first. The padding bytes of row stay zero, since only the first
    // width*3 bytes are ever rewritten.
    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {  // RGB to the DIB's BGR
            row[3 * x] = char(line[3 * x + 2]);
            row[3 * x + 1] = char(line[3 * x + 1]);
            row[3 * x + 2] = char(line[3 * x]);
        }
        out.writeRawData(row.constData(), stride);
    }
    return dib;
}

QByteArray wmfFromImage(const QImage &image, int dotsPerInch) {
    // Sizes are clamped to what a signed 16-bit record field holds, and the image is cropped to
    // match.
    const qint16 w = qint16(qMin(image.width(), 32767));
    const qint16 h = qint16(qMin(image.height(), 32767));
    const QByteArray dib = packedDib(image.copy(0, 0, w, h));

    QByteArray records;
    QDataStream rec(&records, QIODevice::WriteOnly);
    rec.setByteOrder(QDataStream::LittleEndian);
    rec << quint32(5) << MetaSetWindowOrg << qint16(0) << qint16(0);
    // Record parameters are stored in reverse order, height before width.
    rec << quint32(5) << MetaSetWindowExt << h << w;
    const quint32 dibWords = quint32((dib.size() + 1) / 2);
    // The size is in 16-bit words: 3 for size and function, 2 for the raster operation, 1 for
    // usage, 8 for the two rectangles, then the bitmap. For a 3x2 image the bitmap is 40+24=64
    // bytes, or 32 words, giving 46.
    const quint32 stretchWords = 3 + 2 + 1 + 8 + dibWords;
    rec << stretchWords << MetaStretchDib << SrcCopy << quint16(0) << h << w << qint16(0) << qint16(0) << h << w
        << qint16(0) << qint16(0);
    rec.writeRawData(dib.constData(), int(dib.size()));
    // An odd-sized bitmap gets one pad byte so the next record starts on a word boundary.
    if (dib.size() % 2) rec << quint8(0);
    const quint32 largest = stretchWords;
    rec << quint32(3) << quint16(0);

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Placeable header; its checksum is the XOR of its first ten words.
    const quint16 header[10] = {0xCDD7, 0x9AC6, 0, 0, 0, quint16(w), quint16(h), quint16(dotsPerInch), 0, 0};
    quint16 checksum = 0;
    for (quint16 word : header) {
        out << word;
        checksum ^= word;
    }
    out << checksum;
    // The total counts the 9-word standard header plus the records; the placeable header is not
    // included.
    const quint32 totalWords = 9 + quint32(records.size() / 2);
    out << quint16(1) << quint16(9) << quint16(0x0300) << totalWords << quint16(0) << largest << quint16(0);
    out.writeRawData(records.constData(), int(records.size()));
    return file;
}

}  // namespace plat
