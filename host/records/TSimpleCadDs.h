#pragma once
#include "designer/automation/IDataConnection.h"
#include "designer/automation/IRecordCounts.h"
#include "host/sources/ExternalSources.h"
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
// through the database editor's record store, which it creates on first need and owns, and after
// them the user's named external sources (a record file wins over a source of the same name).
// Strings handed back are new BSTRs owned by the caller.
// No call lets an exception out: a failure answers 0 and leaves its message in plat::errorInfo().
class TSimpleCadDs : public plat::ComObject<IDataConnection, IRecordCounts> {
public:
    static plat::ComPtr<TSimpleCadDs> create();

    int32_t DataFetch(plat::BSTR DataSource, plat::BSTR FieldName, DataActions Action, plat::BSTR *Value) override;
    int32_t GetDataSource(int32_t Index, plat::BSTR *Display, plat::BSTR *Name) override;
    int32_t GetDataField(plat::BSTR DataSource, int32_t Index, plat::BSTR *Display, plat::BSTR *Name) override;
    // Runs ManageCommand and lists the sources anew afterwards (also after a refusal).
    int32_t Manage(plat::BSTR dbName) override;
    // External sources answer their copies at once; record files are walked by the caller.
    int32_t RecordCopies(plat::BSTR DataSource, std::vector<int> &Copies) override;
    int32_t MoveToRecord(plat::BSTR DataSource, int32_t Record) override;

    // The editor's store shared with the rest of the host.
    RecordStore &Cadastro();
    // The source list, built on first need and rebuilt after every Manage.
    const std::vector<TcadRec> &Sources();
    // The named external sources, listed anew after every Manage.
    ExternalSources &External() { return FExternal; }
    // True when the name is served by an external source rather than a record file.
    bool IsExternal(const QString &name);

protected:
    TSimpleCadDs();
    ~TSimpleCadDs() override;

    // The management commands ("--insert--", "--delete--" or a source to edit); a host with
    // windows overrides it. Without them nothing is managed and the answer is 0.
    virtual int32_t ManageCommand(const QString &dbName);
    // The password of a server source: here the desktop keyring's, if it has one.
    virtual QString Password(const SourceDefinition &definition);
    // The server refused the connection with the password Password gave; here nothing is kept.
    virtual void ForgetPassword(const SourceDefinition &definition);

private:
    void BuildSources();
    int32_t Fetch(const QString &source, const QString &fieldName, DataActions Action, plat::BSTR *Value);

    std::vector<TcadRec> FSources;
    std::unique_ptr<RecordStore> FCadastro;
    ExternalSources FExternal;
};
