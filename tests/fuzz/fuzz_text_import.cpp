// Text import: any source bytes, read with any record length, delimiter and scheme taken from the
// input itself, must decode and split into records of exactly one value per destination field.
#include "host/records/RecordLayout.h"
#include "host/records/TextImport.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 4) return 0;
    // The first bytes choose the settings; the rest is the source.
    const bool fixed = data[0] & 1;
    const RecordKind kind = data[0] & 2 ? RecordKind::Products : RecordKind::People;
    TextImport import;
    import.sourceType = fixed ? TextImport::FixedWidth : TextImport::Delimited;
    import.destinationKind = kind;
    import.recordSize = QString::number(int(int8_t(data[1])));
    import.delimiter = data[1] == '\t' ? QStringLiteral("(tab)") : QString(QChar(data[1]));
    const int fields = RecordLayout::of(kind).fieldCount();
    for (int f = 0; f < fields; ++f) {
        const int start = int(int8_t(data[2] + f * 7));
        const int length = int(data[3] >> (f % 4));
        import.scheme << (fixed ? QStringList{QString::number(start), QString::number(length)}
                                : QStringList{QString::number(start % 110)});
    }
    const QByteArray source(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));
    const QString text = TextImport::decode(source);
    const QList<QStringList> records = import.records(text);
    for (const QStringList &record : records)
        if (record.size() != fields) std::abort();
    if (import.records(text, TextImport::PreviewRecords).size() > TextImport::PreviewRecords) std::abort();
    return 0;
}
