/*
 * Implements the shared pieces of the document file format: the error messages, parsing of the
 * version field, length-prefixed byte strings and the fixed font-name field. Readers and writers
 * work on the caller's plat::BinaryReader and plat::BinaryWriter at their current position.
 */
#include "designer/model/DocumentStream.h"

#include "platform/BinaryReader.h"
#include "platform/CodePage.h"
#include "platform/Error.h"

#include <limits>

namespace veltora::docstream {

namespace {

QByteArray readCounted(plat::BinaryReader &stream, qint64 count) {
    // A negative count, or one beyond what remains, is handed to stream.fail() before readBytes
    // can allocate for it.
    if (count < 0 || count > stream.remaining())
        stream.fail();
    return stream.readBytes(count);
}

void checkFits(QByteArrayView bytes, qint64 limit) {
    // The message gives the actual size and the limit, e.g. 40000 bytes against 32767 for a signed
    // 16-bit prefix.
    if (bytes.size() > limit)
        throw plat::Error(QStringLiteral("Conteúdo longo demais para ser gravado: %1 bytes (o máximo é %2)")
                              .arg(bytes.size())
                              .arg(limit));
}

}  // namespace

QString fileInvalidMessage() { return QStringLiteral("Arquivo inválido"); }
QString readErrorMessage() { return QStringLiteral("Erro lendo arquivo"); }
QString olderFormatMessage() { return QStringLiteral("Formato de arquivo inválido"); }

std::optional<int32_t> versionNumber(QByteArrayView field) {
    // A field with no NUL is read whole; e.g. 4 followed by a NUL gives 4, while an empty field, a
    // lone sign or 4a give none.
    const qsizetype end = field.indexOf('\0');
    const QByteArrayView digits = end < 0 ? field : field.first(end);
    if (digits.isEmpty())
        return std::nullopt;
    int64_t value = 0;
    qsizetype i = 0;
    const bool negative = digits[0] == '-';
    if (negative || digits[0] == '+')
        ++i;
    if (i == digits.size())
        return std::nullopt;
    for (; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return std::nullopt;
        value = value * 10 + (digits[i] - '0');
        // Checking after each digit keeps value within int64; the bound also refuses -2147483648,
        // whose magnitude exceeds the int32 maximum.
        if (value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

QByteArray readInt16Prefixed(plat::BinaryReader &stream) { return readCounted(stream, stream.readInt16()); }
QByteArray readUInt16Prefixed(plat::BinaryReader &stream) { return readCounted(stream, stream.readUInt16()); }
QByteArray readInt32Prefixed(plat::BinaryReader &stream) { return readCounted(stream, stream.readInt32()); }

void writeInt16Prefixed(plat::BinaryWriter &stream, QByteArrayView bytes) {
    checkFits(bytes, std::numeric_limits<int16_t>::max());
    stream.writeInt16(static_cast<int16_t>(bytes.size()));
    stream.writeBytes(bytes);
}

void writeUInt16Prefixed(plat::BinaryWriter &stream, QByteArrayView bytes) {
    checkFits(bytes, std::numeric_limits<uint16_t>::max());
    stream.writeUInt16(static_cast<uint16_t>(bytes.size()));
    stream.writeBytes(bytes);
}

void writeInt32Prefixed(plat::BinaryWriter &stream, QByteArrayView bytes) {
    checkFits(bytes, std::numeric_limits<int32_t>::max());
    stream.writeInt32(static_cast<int32_t>(bytes.size()));
    stream.writeBytes(bytes);
}

QString readFontName(plat::BinaryReader &stream) {
    const QByteArray field = stream.readBytes(FontNameLength + 1);
    const qsizetype end = field.indexOf('\0');
    // Always consumes FontNameLength + 1 bytes; without a NUL only the first FontNameLength are
    // taken.
    return plat::fromCp1252(field.first(end < 0 || end > FontNameLength ? FontNameLength : end));
}

void writeFontName(plat::BinaryWriter &stream, const QString &name) {
    QByteArray field = plat::toCp1252(name).left(FontNameLength);
    const qsizetype end = field.indexOf('\0');
    // An embedded NUL ends the name, since a reader stops at the first one.
    if (end >= 0)
        field.truncate(end);
    // Padding with NULs to FontNameLength + 1 keeps the field fixed-size and always terminated;
    // "Arial" becomes 5 bytes and 46 NULs.
    stream.writeBytes(field.leftJustified(FontNameLength + 1, '\0'));
}

}  // namespace veltora::docstream
