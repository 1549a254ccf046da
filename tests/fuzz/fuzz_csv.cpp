// Delimited text files for the batch printer: any bytes must give a rectangular table whose
// listed fields all resolve, and a connection that walks every row.
#include "host/records/CsvDataConnection.h"
#include "host/records/CsvTable.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

// Each run checks three things: parsing never gives rows with no columns, every listed field name
// maps to a column index, and the connection built from the table visits exactly rowCount rows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    CsvTable table = CsvTable::parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (table.rowCount() > 0 && table.columnCount() == 0) std::abort();
    for (const QString &name : table.fieldNames())
        if (table.column(name) < 0) std::abort();
    // Names and row count are copied here because the table is moved into the connection on the
    // next line.
    const QStringList fields = table.fieldNames();
    const qsizetype rows = table.rowCount();
    const plat::ComPtr<CsvDataConnection> c = CsvDataConnection::create(QStringLiteral("fuzz"), std::move(table));
    plat::Bstr source(QStringLiteral("fuzz")), empty;
    qsizetype walked = 0;
    // A zero-row table skips the loop and leaves walked at 0, which must still equal rows.
    if (c->DataFetch(source.get(), empty.get(), daFirst, empty.out()) == 1) {
        do {
            ++walked;
            for (const QString &name : fields) {
                plat::Bstr field(name), value;
                if (c->DataFetch(source.get(), field.get(), daFetch, value.out()) != 1) std::abort();
            }
            plat::Bstr copies;
            // The count result is not checked; the call only has to return.
            c->DataFetch(source.get(), empty.get(), daCount, copies.out());
        } while (c->DataFetch(source.get(), empty.get(), daNext, empty.out()) == 1);
    }
    if (walked != rows) std::abort();
    return 0;
}
