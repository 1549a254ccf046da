#pragma once
#include "designer/automation/IDataConnection.h"
#include "designer/automation/IEventsConnection.h"
#include "platform/com/ComObject.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace testing_support {

// The host's event sink as a test sees it: every call recorded in order, as "Name(arguments)".
class RecordingEvents : public plat::ComObject<IEventsConnection> {
public:
    QStringList calls;
    QString newFileSource;          // BeforeNewFile's answer
    std::function<void()> onClosed;  // runs inside Closed, after it was recorded

    QStringList callsNamed(const QString &name) const;
    QString lastCaption() const;

    void CaptionChanged(plat::BSTR NewCaption) override;
    int32_t BeforeSaveFile(plat::BSTR *FileName) override;
    int32_t BeforeOpenFile(plat::BSTR *FileName) override;
    int32_t BeforeNewFile(plat::BSTR *DataSource) override;
    void Closed() override;
    void PrintingItem(plat::BSTR Document, int32_t ItemIndex, int32_t PageIndex, int32_t Total, plat::BSTR Destiny) override;
    void BeforePrint() override;
    void AfterPrint(plat::VARIANT_BOOL Succeed) override;
    plat::HRESULT AfterExport(plat::VARIANT_BOOL Succeed, int32_t OpType, plat::BSTR OpData) override;
};

// A host's data sources held in memory: each source has fields and records; the record pointer
// moves with the navigation actions.
class FakeDataConnection : public plat::ComObject<IDataConnection> {
public:
    struct Source {
        QString display;
        QStringList fields;
        QList<QStringList> records;
        int current = 0;
    };
    QList<Source> sources;
    // "Pessoas" (Nome, Cidade; Ana and Bruno) and "Produtos" (Descricao; Parafuso).
    static QList<Source> peopleAndProducts();
    QStringList calls;  // "DataFetch(source,field,action)", "Manage(name)", ...
    int32_t manageAnswer = 0;
    // Runs at every call once it is recorded: a test may make the host fail there.
    std::function<void(const QString &call)> onCall;

    int32_t DataFetch(plat::BSTR DataSource, plat::BSTR FieldName, DataActions Action, plat::BSTR *Value) override;
    int32_t GetDataSource(int32_t Index, plat::BSTR *Display, plat::BSTR *Name) override;
    int32_t GetDataField(plat::BSTR DataSource, int32_t Index, plat::BSTR *Display, plat::BSTR *Name) override;
    int32_t Manage(plat::BSTR dbName) override;

private:
    void record(const QString &call);
    Source *find(const QString &display);
};

}  // namespace testing_support
