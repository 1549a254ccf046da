#pragma once
#include "designer/automation/IDataConnection.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class RecordStore;

// One record file of the program folder offered as a data source.
struct TcadRec {
    QString Name;      // file name without its extension, spelled as the folder lists it
    QString FileName;  // full path
    uint8_t Kind = 0;  // 2 people ("KVPE"), 1 products ("KVPR..."), 0 anything else
};

// The host's data connection: the record files of the program folder as data sources, served
// through the database editor's record store, which it creates on first need and owns.
// Strings handed back are new BSTRs owned by the caller.
// No call lets an exception out: a failure answers 0 and leaves its message in plat::errorInfo().
class TSimpleCadDs : public plat::ComObject<IDataConnection> {
public:
    static plat::ComPtr<TSimpleCadDs> create();

    int32_t DataFetch(plat::BSTR DataSource, plat::BSTR FieldName, DataActions Action, plat::BSTR *Value) override;
    int32_t GetDataSource(int32_t Index, plat::BSTR *Display, plat::BSTR *Name) override;
    int32_t GetDataField(plat::BSTR DataSource, int32_t Index, plat::BSTR *Display, plat::BSTR *Name) override;
    // Runs ManageCommand and lists the sources anew afterwards (also after a refusal).
    int32_t Manage(plat::BSTR dbName) override;

    // The editor's store shared with the rest of the host.
    RecordStore &Cadastro();
    // The source list, built on first need and rebuilt after every Manage.
    const std::vector<TcadRec> &Sources();

protected:
    TSimpleCadDs();
    ~TSimpleCadDs() override;

    // The management commands ("--insert--", "--delete--" or a source to edit); a host with
    // windows overrides it. Without them nothing is managed and the answer is 0.
    virtual int32_t ManageCommand(const QString &dbName);

private:
    void BuildSources();
    int32_t Fetch(const QString &source, const QString &fieldName, DataActions Action, plat::BSTR *Value);

    std::vector<TcadRec> FSources;
    std::unique_ptr<RecordStore> FCadastro;
};
