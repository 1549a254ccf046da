#pragma once
#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

// A stream declared by the type library for hosts; the designer never calls it.
class IGeneralStream : public plat::IUnknown {
public:
    static constexpr plat::IID IID_ = plat::guid("{02959A21-06E2-11D2-A6AB-00C0DF46C8B3}");

    virtual plat::HRESULT Read(plat::BSTR *Buffer, int32_t ChunkSize, int32_t *result) = 0;  // slot 3
    virtual int32_t Write(plat::BSTR Buffer) = 0;                                           // slot 4
    virtual plat::VARIANT_BOOL Eof() = 0;                                                   // slot 5
    virtual void SetPosition(int32_t Position) = 0;                                         // slot 6
    virtual int32_t GetPosition() = 0;                                                      // slot 7

protected:
    ~IGeneralStream() = default;
};
