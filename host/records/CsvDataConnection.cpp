#include "host/records/CsvDataConnection.h"

#include "host/records/RecordStore.h"

#include <QFileInfo>
#include <utility>

plat::ComPtr<CsvDataConnection> CsvDataConnection::open(const QString &path) {
    return create(QFileInfo(path).completeBaseName(), CsvTable::read(path));
}

plat::ComPtr<CsvDataConnection> CsvDataConnection::create(const QString &sourceName, CsvTable table) {
    return plat::ComPtr<CsvDataConnection>::adopt(new CsvDataConnection(sourceName, std::move(table)));
}

CsvDataConnection::CsvDataConnection(const QString &sourceName, CsvTable table)
    : m_sourceName(sourceName),
      m_table(std::move(table)),
      m_copiesColumn(m_table.column(u"Copias")),
      m_current(m_table.rowCount() > 0 ? 0 : -1) {}

int32_t CsvDataConnection::GetDataSource(int32_t Index, plat::BSTR *Display, plat::BSTR *Name) {
    if (!plat::clearOut({Display, Name}) || Index != 0) return 0;
    *Display = plat::toBstr(m_sourceName);
    *Name = plat::toBstr(m_sourceName);
    return 1;
}

int32_t CsvDataConnection::GetDataField(plat::BSTR DataSource, int32_t Index, plat::BSTR *Display, plat::BSTR *Name) {
    if (!plat::clearOut({Display, Name}) || plat::SysStringLen(DataSource) == 0) return 0;
    const QStringList &fields = m_table.fieldNames();
    if (Index < 0 || Index >= fields.size()) return 0;
    *Display = plat::toBstr(fields[Index]);
    *Name = plat::toBstr(fields[Index]);
    return 1;
}

bool CsvDataConnection::moveTo(qsizetype row) {
    if (row < 0 || row >= m_table.rowCount() || row == m_current) return false;
    m_current = row;
    return true;
}

int32_t CsvDataConnection::DataFetch(plat::BSTR DataSource, plat::BSTR FieldName, DataActions Action,
                                     plat::BSTR *Value) {
    if (!plat::clearOut({Value}) || plat::SysStringLen(DataSource) == 0) return 0;
    const qsizetype last = m_table.rowCount() - 1;
    switch (Action) {
    case daFetch: {
        const int column = m_table.column(QStringView(FieldName, plat::SysStringLen(FieldName)));
        if (column < 0) return 0;
        *Value = plat::toBstr(m_table.cell(m_current, column).toString());
        return 1;
    }
    case daFirst:
        // Going to the first row answers 1 even from the first row, as long as there is one.
        if (last < 0) return 0;
        m_current = 0;
        return 1;
    case daNext:
        return moveTo(m_current + 1) ? 1 : 0;
    case daPrevious:
        return moveTo(m_current - 1) ? 1 : 0;
    case daLast:
        return moveTo(last) ? 1 : 0;
    case daCount: {
        const int copies = m_copiesColumn < 0 ? 1 : RecordStore::copiesFrom(m_table.cell(m_current, m_copiesColumn));
        *Value = plat::toBstr(QString::number(copies));
        return 1;
    }
    case daFetchImage:
        break;
    }
    return 0;
}

int32_t CsvDataConnection::Manage(plat::BSTR) {
    return 0;
}
