/*
 * Reads little-endian integers and doubles from a byte array held in memory, moving a position
 * forward, and BinaryWriter appends values in the same byte order. Every read and skip goes
 * through take, which checks the count against what remains and throws plat::Error with the
 * message given at construction. A truncated or malformed input therefore always surfaces as that
 * one error. fromFile uses the same message when the file cannot be opened.
 */
#include "platform/BinaryReader.h"

#include "platform/Error.h"

#include <QFile>
#include <cstring>

namespace plat {

BinaryReader::BinaryReader(QByteArray data, QString truncatedMessage)
    : FData(std::move(data)), FMessage(std::move(truncatedMessage)) {}

BinaryReader BinaryReader::fromFile(const QString &path, const QString &errorMessage) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw Error(errorMessage);
    return BinaryReader(f.readAll(), errorMessage);
}

void BinaryReader::fail() const { throw Error(FMessage); }

// Returns a pointer into the held data and advances past it; a negative count, or one larger than
// what remains, throws instead of reading past the end.
const char *BinaryReader::take(qint64 count) {
    if (count < 0 || count > remaining()) fail();
    const char *p = FData.constData() + FPos;
    FPos += count;
    return p;
}

namespace {
uint64_t littleEndian(const char *p, int bytes) {
    uint64_t v = 0;
    // Starts from the last byte so the first ends lowest: bytes 01 02 give 0x0201.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}
}  // namespace

int8_t BinaryReader::readInt8() { return static_cast<int8_t>(*take(1)); }
uint8_t BinaryReader::readUInt8() { return static_cast<uint8_t>(*take(1)); }
// Signed values come from the cast of the low bits: bytes FF FF give 0xFFFF, read as -1.
int16_t BinaryReader::readInt16() { return static_cast<int16_t>(littleEndian(take(2), 2)); }
uint16_t BinaryReader::readUInt16() { return static_cast<uint16_t>(littleEndian(take(2), 2)); }
int32_t BinaryReader::readInt32() { return static_cast<int32_t>(littleEndian(take(4), 4)); }
uint32_t BinaryReader::readUInt32() { return static_cast<uint32_t>(littleEndian(take(4), 4)); }

double BinaryReader::readDouble() {
    const uint64_t bits = littleEndian(take(8), 8);
    double v;
    // memcpy takes the 8 bytes as a double's bit pattern, with no numeric conversion.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QByteArray BinaryReader::readBytes(qint64 count) {
    const char *p = take(count);
    return QByteArray(p, count);
}

void BinaryReader::skip(qint64 count) { take(count); }

void BinaryReader::seek(qint64 pos) {
    // The end itself (pos equal to the size) is allowed and leaves nothing to read; beyond it
    // throws.
    if (pos < 0 || pos > FData.size()) fail();
    FPos = pos;
}

void BinaryWriter::writeDouble(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof v);
    put(bits, 8);
}

void BinaryWriter::put(uint64_t v, int bytes) {
    // Least significant byte first, matching littleEndian on the reading side.
    for (int i = 0; i < bytes; ++i) FData.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace plat
