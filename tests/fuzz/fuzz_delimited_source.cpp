// Delimited files as external sources: any bytes, with or without a header row, must give rows
// of exactly one value per field, and a field list without empty or repeated names.
#include "host/sources/DelimitedFileSource.h"

#include <QSet>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool header : {true, false}) {
        SourceDefinition definition;
        definition.header = header;
        DelimitedFileSource source(bytes, definition);
        const QStringList fields = source.fieldNames();
        QSet<QString> seen;
        for (const QString &name : fields) {
            if (name.isEmpty() || seen.contains(name.toUpper())) std::abort();
            seen.insert(name.toUpper());
        }
        for (qint64 row = 0; row < source.rowCount(); ++row)
            if (source.row(row).size() != fields.size()) std::abort();
    }
    return 0;
}
