#pragma once
#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

// The host's event sink. Methods return their value directly (not an HRESULT), except
// AfterExport. Strings handed to the host stay the caller's; out strings become the caller's.
class IEventsConnection : public plat::IUnknown {
public:
    static constexpr plat::IID IID_ = plat::guid("{35384760-0729-11D2-A6AB-00C0DF46C8B3}");

    virtual void CaptionChanged(plat::BSTR NewCaption) = 0;                                // slot 3
    virtual int32_t BeforeSaveFile(plat::BSTR *FileName) = 0;                              // slot 4
    virtual int32_t BeforeOpenFile(plat::BSTR *FileName) = 0;                              // slot 5
    virtual int32_t BeforeNewFile(plat::BSTR *DataSource) = 0;                             // slot 6
    virtual void Closed() = 0;                                                             // slot 7
    virtual void PrintingItem(plat::BSTR Document, int32_t ItemIndex, int32_t PageIndex,  // slot 8
                              int32_t Total, plat::BSTR Destiny) = 0;
    virtual void BeforePrint() = 0;                                                        // slot 9
    virtual void AfterPrint(plat::VARIANT_BOOL Succeed) = 0;                               // slot 10
    virtual plat::HRESULT AfterExport(plat::VARIANT_BOOL Succeed, int32_t OpType,          // slot 11
                                      plat::BSTR OpData) = 0;

protected:
    ~IEventsConnection() = default;
};
