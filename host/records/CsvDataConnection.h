#pragma once
#include "designer/automation/IDataConnection.h"
#include "designer/automation/IRecordCounts.h"
#include "host/records/CsvTable.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"

#include <QString>
#include <cstdint>

// A data connection over one delimited text file, for printing without the host: a single data
// source named after the file, whose fields are the header's columns. It stands in for whatever
// source a document names, so any non-empty source name reaches it. A "Copias" column gives each
// row's copies. Navigation answers as the record files' connection does; a field the file does
// not have is not found (0, no value). Strings handed back are new BSTRs owned by the caller.
class CsvDataConnection : public plat::ComObject<IDataConnection, IRecordCounts> {
public:
    // Reads the file once; throws the file-open error when it cannot be read.
    static plat::ComPtr<CsvDataConnection> open(const QString &path);
    static plat::ComPtr<CsvDataConnection> create(const QString &sourceName, CsvTable table);

    int32_t DataFetch(plat::BSTR DataSource, plat::BSTR FieldName, DataActions Action, plat::BSTR *Value) override;
    int32_t GetDataSource(int32_t Index, plat::BSTR *Display, plat::BSTR *Name) override;
    int32_t GetDataField(plat::BSTR DataSource, int32_t Index, plat::BSTR *Display, plat::BSTR *Name) override;
    // No management here: always 0.
    int32_t Manage(plat::BSTR dbName) override;
    // Every row's copies, read from the copies column alone.
    int32_t RecordCopies(plat::BSTR DataSource, std::vector<int> &Copies) override;
    int32_t MoveToRecord(plat::BSTR DataSource, int32_t Record) override;

    const QString &sourceName() const { return FSourceName; }
    const CsvTable &table() const { return FTable; }
    // The current row; -1 when the file has none.
    qsizetype current() const { return FCurrent; }

protected:
    CsvDataConnection(const QString &sourceName, CsvTable table);
    ~CsvDataConnection() override = default;

private:
    bool moveTo(qsizetype row);

    QString FSourceName;
    CsvTable FTable;
    int FCopiesColumn;
    qsizetype FCurrent;
};
