// SQLite files as external sources: any bytes as the database file must open with a message or
// give rows of one value per field, read as the merge shows them.
#include "host/sources/SqlSource.h"
#include "platform/Error.h"
#include "tests/fuzz/FuzzApplication.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // A source's idle timer needs one.
    fuzz::ensureGuiApplication();
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("fuzz.sqlite"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        out.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    for (const char *table : {"t", "sqlite_master"}) {
        SourceDefinition definition;
        definition.name = QStringLiteral("fuzz");
        definition.kind = SourceDefinition::Kind::SQLite;
        definition.file = file;
        definition.table = QString::fromLatin1(table);
        try {
            SqlSource source(definition, QString());
            const qint64 rows = qMin<qint64>(source.rowCount(), 2000);
            for (qint64 row = 0; row < rows; ++row)
                if (source.row(row).size() != source.fieldNames().size()) std::abort();
            // The copies column read alone agrees with the rows.
            if (!source.fieldNames().isEmpty() && source.rowCount() <= 2000) {
                const std::vector<int> copies = source.copies(0);
                if (qint64(copies.size()) != source.rowCount()) std::abort();
                for (qint64 row = 0; row < rows; ++row)
                    if (copies[size_t(row)] != copiesOf(source.row(row).value(0))) std::abort();
            }
        } catch (const plat::Error &) {
        }
    }
    return 0;
}
