/*
 * Declares the host's file-system interface: six methods in slots 3 to 8, after IUnknown's. Hosts
 * call them by slot, so the order and the signatures form a binary contract. The protected
 * destructor stops callers from deleting an object through this type, which leaves its lifetime to
 * Release.
 */
#pragma once
#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

// The host's file access. The designer asks only UseStdOpen.
class IFileSystemConnection : public plat::IUnknown {
public:
    static constexpr plat::IID IID_ = plat::guid("{02959A20-06E2-11D2-A6AB-00C0DF46C8B3}");

    virtual void StartNameSpaces() = 0;                                                             // slot 3
    virtual void EndNameSpaces() = 0;                                                               // slot 4
    virtual plat::VARIANT_BOOL GetNameSpace(int32_t Index, plat::BSTR *DisplayName, plat::BSTR *Data) = 0;  // slot 5
    virtual plat::BSTR GetFileFromNameSpace(plat::BSTR Data) = 0;                                   // slot 6
    virtual plat::VARIANT_BOOL UseStdOpen() = 0;                                                    // slot 7
    virtual plat::VARIANT_BOOL UseStdSave() = 0;                                                    // slot 8

protected:
    ~IFileSystemConnection() = default;
};
