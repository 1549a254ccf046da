/*
 * Answers the designer's data connection calls from one parsed CsvTable. FCurrent is the shared
 * cursor: navigation actions move it, and daFetch and daCount read the row it points at. moveTo
 * never sets it outside the table. The copies column is looked up once at construction. It serves
 * both the current row's count and the whole list of counts.
 */
#include "host/records/CsvDataConnection.h"

#include "host/records/RecordStore.h"

#include <QFileInfo>
#include <utility>

plat::ComPtr<CsvDataConnection> CsvDataConnection::open(const QString &path) {
    // The source is named after the file without its last suffix, so "/data/lista.v2.csv" gives
    // "lista.v2".
    return create(QFileInfo(path).completeBaseName(), CsvTable::read(path));
}

plat::ComPtr<CsvDataConnection> CsvDataConnection::create(const QString &sourceName, CsvTable table) {
    return plat::ComPtr<CsvDataConnection>::adopt(new CsvDataConnection(sourceName, std::move(table)));
}

CsvDataConnection::CsvDataConnection(const QString &sourceName, CsvTable table)
    : FSourceName(sourceName),
      FTable(std::move(table)),
      FCopiesColumn(FTable.column(u"Copias")),
      FCurrent(FTable.rowCount() > 0 ? 0 : -1) {}

int32_t CsvDataConnection::GetDataSource(int32_t Index, plat::BSTR *Display, plat::BSTR *Name) {
    // Outputs are cleared before any return. A false result from clearOut also answers 0, and only
    // index 0 exists.
    if (!plat::clearOut({Display, Name}) || Index != 0) return 0;
    *Display = plat::toBstr(FSourceName);
    *Name = plat::toBstr(FSourceName);
    return 1;
}

int32_t CsvDataConnection::GetDataField(plat::BSTR DataSource, int32_t Index, plat::BSTR *Display, plat::BSTR *Name) {
    // Only the source name's length is checked, never its text.
    if (!plat::clearOut({Display, Name}) || plat::SysStringLen(DataSource) == 0) return 0;
    const QStringList &fields = FTable.fieldNames();
    if (Index < 0 || Index >= fields.size()) return 0;
    *Display = plat::toBstr(fields[Index]);
    *Name = plat::toBstr(fields[Index]);
    return 1;
}

bool CsvDataConnection::moveTo(qsizetype row) {
    // Both an out-of-range row and the current row answer false. So daNext on the last row, and
    // daLast while already there, both answer 0.
    if (row < 0 || row >= FTable.rowCount() || row == FCurrent) return false;
    FCurrent = row;
    return true;
}

int32_t CsvDataConnection::DataFetch(plat::BSTR DataSource, plat::BSTR FieldName, DataActions Action,
                                     plat::BSTR *Value) {
    if (!plat::clearOut({Value}) || plat::SysStringLen(DataSource) == 0) return 0;
    const qsizetype last = FTable.rowCount() - 1;
    switch (Action) {
    case daFetch: {
        const int column = FTable.column(QStringView(FieldName, plat::SysStringLen(FieldName)));
        if (column < 0) return 0;
        *Value = plat::toBstr(FTable.cell(FCurrent, column).toString());
        return 1;
    }
    case daFirst:
        // Going to the first row answers 1 even from the first row, as long as there is one.
        if (last < 0) return 0;
        FCurrent = 0;
        return 1;
    case daNext:
        return moveTo(FCurrent + 1) ? 1 : 0;
    case daPrevious:
        return moveTo(FCurrent - 1) ? 1 : 0;
    case daLast:
        return moveTo(last) ? 1 : 0;
    case daCount: {
        // Without a copies column the count is 1. Otherwise it is RecordStore::copiesFrom of the
        // current row's cell.
        const int copies = FCopiesColumn < 0 ? 1 : RecordStore::copiesFrom(FTable.cell(FCurrent, FCopiesColumn));
        *Value = plat::toBstr(QString::number(copies));
        return 1;
    }
    case daFetchImage:
        // Images are not served and answer 0.
        break;
    }
    return 0;
}

int32_t CsvDataConnection::MoveToRecord(plat::BSTR DataSource, int32_t Record) {
    if (plat::SysStringLen(DataSource) == 0) return 0;
    // Already being on the record still answers 1. On row 2, MoveToRecord(2) gets false from
    // moveTo, but Record == FCurrent gives 1. With an empty table, -1 still gives 0 because of
    // Record >= 0.
    return moveTo(Record) || (Record >= 0 && Record == FCurrent) ? 1 : 0;
}

int32_t CsvDataConnection::Manage(plat::BSTR) {
    return 0;
}

int32_t CsvDataConnection::RecordCopies(plat::BSTR DataSource, std::vector<int> &Copies) {
    if (plat::SysStringLen(DataSource) == 0) return 0;
    // Each row starts at one copy, so a file without the column gets all ones, one per row.
    Copies.assign(size_t(FTable.rowCount()), 1);
    if (FCopiesColumn >= 0)
        for (qsizetype row = 0; row < FTable.rowCount(); ++row) Copies[size_t(row)] = RecordStore::copiesFrom(FTable.cell(row, FCopiesColumn));
    return 1;
}
