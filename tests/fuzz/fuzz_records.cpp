// Record files: any bytes must classify, parse into whole records only, and survive a rewrite.
#include "host/records/RecordFile.h"
#include "host/records/RecordLayout.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    RecordFile::classify(bytes);
    for (RecordKind kind : {RecordKind::People, RecordKind::Products}) {
        const RecordLayout &layout = RecordLayout::of(kind);
        const QList<QByteArray> records = RecordFile::parse(bytes, kind);
        QList<QByteArray> rewritten;
        for (const QByteArray &record : records) {
            if (record.size() != layout.recordLength()) std::abort();
            QByteArray copy = layout.emptyRecord();
            for (int f = 0; f < layout.fieldCount(); ++f) layout.setValue(copy, f, layout.value(record, f));
            rewritten << copy;
        }
        // A rewritten file reads back exactly as written.
        const QList<QByteArray> again = RecordFile::parse(RecordFile::serialize(kind, rewritten), kind);
        if (again != rewritten) std::abort();
    }
    return 0;
}
