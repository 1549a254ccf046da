#pragma once
#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"
#include "platform/com/Variant.h"

namespace plat {

// One member of a dispatch interface: a method or one accessor of a property.
struct MemberDesc {
    static constexpr int MaxParams = 8;
    int32_t memid = DISPID_UNKNOWN;
    uint16_t invkind = 0;  // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
    uint16_t cParams = 0;
    VARTYPE params[MaxParams] = {};  // in declaration order
    VARTYPE result = VT_EMPTY;       // VT_EMPTY: the member returns nothing
};

// The type information a dispatch interface gives late-bound callers: its members, their
// names and dispids. A reduced form of the system type library's interface, with an identifier
// of its own.
class ITypeInfo : public IUnknown {
public:
    static constexpr IID IID_ = guid("{5E0A7C31-4B1D-4F6E-9A52-7D3C2B18E940}");

    virtual HRESULT GetFuncCount(uint32_t *count) = 0;                        // slot 3
    virtual HRESULT GetFuncDesc(uint32_t index, MemberDesc *desc) = 0;         // slot 4
    // The member's name; parameters have none.
    virtual HRESULT GetNames(int32_t memid, BSTR *names, uint32_t maxNames, uint32_t *count) = 0;  // slot 5
    virtual HRESULT GetIDsOfNames(char16_t **names, uint32_t count, int32_t *memids) = 0;           // slot 6

protected:
    ~ITypeInfo() = default;
};

}  // namespace plat
