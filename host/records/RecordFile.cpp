/*
 * Reads and writes the fixed-length record files. classify names a file from its 6-byte header.
 * parse slices the body into records of the length that header's version used, then pads each to
 * the current layout's length. serialize writes the current header and every record padded or cut
 * to that length. write saves through plat::writeFileAtomically, and peek turns an open failure
 * into None where readHeader and read throw.
 */
#include "host/records/RecordFile.h"

#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>

RecordHeader RecordFile::classify(QByteArrayView firstBytes) {
    if (firstBytes.size() < HeaderSize) return RecordHeader::None;
    QByteArrayView magic = firstBytes.first(HeaderSize);
    // The header is compared only up to its first NUL. "KVPE" followed by two NULs matches People,
    // while "KVPR1" falls to OlderProducts.
    if (const qsizetype nul = magic.indexOf('\0'); nul >= 0) magic = magic.first(nul);
    if (magic == "KVPE") return RecordHeader::People;
    if (magic == "KVPR2") return RecordHeader::Products;
    if (magic.startsWith("KVPR")) return RecordHeader::OlderProducts;
    return RecordHeader::None;
}

RecordHeader RecordFile::peek(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return RecordHeader::None;
    return classify(f.read(HeaderSize));
}

RecordHeader RecordFile::readHeader(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw plat::Error(openErrorMessage(path));
    return classify(f.read(HeaderSize));
}

QList<QByteArray> RecordFile::parse(QByteArrayView data, RecordKind kind) {
    const RecordLayout &layout = RecordLayout::of(kind);
    // Product data not headed "KVPR2" uses 348-byte records. For example, 6 + 700 bytes gives 2
    // records (696 bytes), and the last 4 bytes are ignored.
    const int stored = kind == RecordKind::Products && classify(data) != RecordHeader::Products
                           ? OlderProductLength
                           : layout.recordLength();
    QList<QByteArray> records;
    if (data.size() < HeaderSize) return records;
    const QByteArrayView body = data.sliced(HeaderSize);
    const qsizetype count = body.size() / stored;
    records.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        QByteArray record = body.sliced(i * stored, stored).toByteArray();
        // Padding with NULs to the current length leaves an older product's "Copias" slot at
        // offset 348 empty.
        record.resize(layout.recordLength(), '\0');
        records.append(record);
    }
    return records;
}

QList<QByteArray> RecordFile::read(const QString &path, RecordKind kind) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw plat::Error(openErrorMessage(path));
    return parse(f.readAll(), kind);
}

QByteArray RecordFile::serialize(RecordKind kind, const QList<QByteArray> &records) {
    const RecordLayout &layout = RecordLayout::of(kind);
    QByteArray bytes = layout.header();
    bytes.reserve(HeaderSize + records.size() * layout.recordLength());
    for (const QByteArray &record : records) {
        // Longer records are cut and shorter ones padded, so every slot is exactly the record
        // length.
        QByteArray slot = record.left(layout.recordLength());
        slot.resize(layout.recordLength(), '\0');
        bytes += slot;
    }
    return bytes;
}

void RecordFile::write(const QString &path, RecordKind kind, const QList<QByteArray> &records) {
    plat::writeFileAtomically(path, serialize(kind, records));
}

QStringList RecordFile::listFiles() {
    QStringList paths;
    for (const QFileInfo &file : plat::programEntries(QString(), {QStringLiteral("*.dat")})) paths << file.filePath();
    return paths;
}

QString RecordFile::openErrorMessage(const QString &path) {
    return QStringLiteral("Não é possível abrir o arquivo \"%1\".").arg(QDir::toNativeSeparators(path));
}
