/*
 * Declares the host's data interface in vtable order. Its four methods take slots 3 to 6, after
 * IUnknown's three, and hosts call them by slot, so the order must stay as it is.
 */
#pragma once
#include "designer/automation/Enumerations.h"
#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

// The host's data sources: record moves, field values, field and source lists.
class IDataConnection : public plat::IUnknown {
public:
    static constexpr plat::IID IID_ = plat::guid("{9E41F3A2-0648-11D2-A6AB-00C0DF46C8B3}");

    // Action, one of DataActions, chooses what the call does; Value is its out string.
    virtual int32_t DataFetch(plat::BSTR DataSource, plat::BSTR FieldName, DataActions Action,  // slot 3
                              plat::BSTR *Value) = 0;
    virtual int32_t GetDataSource(int32_t Index, plat::BSTR *Display, plat::BSTR *Name) = 0;     // slot 4
    virtual int32_t GetDataField(plat::BSTR DataSource, int32_t Index, plat::BSTR *Display,      // slot 5
                                 plat::BSTR *Name) = 0;
    virtual int32_t Manage(plat::BSTR dbName) = 0;                                               // slot 6

protected:
    ~IDataConnection() = default;
};
