#pragma once
#include "platform/com/Bstr.h"
#include "platform/com/HResult.h"
#include "platform/com/IUnknown.h"

#include <cstdint>

namespace plat {

// The part of automation's tagged value that late-bound calls of our interfaces need.
using VARTYPE = uint16_t;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_BYREF = 0x4000;

struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    uint16_t reserved[3] = {};
    union {
        void *byref = nullptr;
        int32_t lVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        IUnknown *punkVal;
        BSTR *pbstrVal;  // VT_BYREF | VT_BSTR
    };
};

// Frees what the value owns (a string, a reference) and leaves it empty.
void VariantClear(VARIANT *value);

// The arguments of a late-bound call, last argument first.
struct DISPPARAMS {
    VARIANT *rgvarg = nullptr;
    int32_t *rgdispidNamedArgs = nullptr;
    uint32_t cArgs = 0;
    uint32_t cNamedArgs = 0;
};

// What a late-bound call asks for.
constexpr uint16_t DISPATCH_METHOD = 1;
constexpr uint16_t DISPATCH_PROPERTYGET = 2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 4;
constexpr int32_t DISPID_UNKNOWN = -1;
constexpr int32_t DISPID_PROPERTYPUT = -3;

constexpr HRESULT DISP_E_MEMBERNOTFOUND = int32_t(0x80020003);
constexpr HRESULT DISP_E_TYPEMISMATCH = int32_t(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = int32_t(0x80020006);
constexpr HRESULT DISP_E_NONAMEDARGS = int32_t(0x80020007);
constexpr HRESULT DISP_E_BADINDEX = int32_t(0x8002000B);
constexpr HRESULT DISP_E_BADPARAMCOUNT = int32_t(0x8002000E);

}  // namespace plat
