// Delimited files as external sources: any bytes, with or without a header row, must be refused
// as no text or give rows of exactly one value per field, and a field list without empty or
// repeated names; the header detection and the copies column read alone agree with the rows.
#include "host/sources/DelimitedFileSource.h"
#include "platform/Error.h"

#include <QSet>
#include <cstdint>
#include <memory>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool header : {true, false}) {
        SourceDefinition definition;
        definition.header = header;
        std::unique_ptr<DelimitedFileSource> opened;
        try {
            opened = std::make_unique<DelimitedFileSource>(bytes, definition);
        } catch (const plat::Error &) {
            return 0;
        }
        DelimitedFileSource &source = *opened;
        source.headerDetected();
        const QStringList fields = source.fieldNames();
        QSet<QString> seen;
        for (const QString &name : fields) {
            if (name.isEmpty() || seen.contains(name.toUpper())) std::abort();
            seen.insert(name.toUpper());
        }
        const std::vector<int> copies = source.copies(int(fields.size()) - 1);
        if (qint64(copies.size()) != source.rowCount()) std::abort();
        for (qint64 row = 0; row < source.rowCount(); ++row) {
            const QStringList values = source.row(row);
            if (values.size() != fields.size()) std::abort();
            if (copies[size_t(row)] != copiesOf(values.value(fields.size() - 1))) std::abort();
        }
    }
    return 0;
}
