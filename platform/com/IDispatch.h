#pragma once
#include "platform/com/DispatchTable.h"
#include "platform/com/IUnknown.h"

namespace plat {

// The late-binding half of a dual interface: slots 3 to 6. params is a DISPPARAMS, result a
// VARIANT, info an ITypeInfo (platform/com/Variant.h, ITypeInfo.h); exception is not filled.
class IDispatch : public IUnknown {
public:
    static constexpr IID IID_ = guid("{00020400-0000-0000-C000-000000000046}");

    virtual HRESULT GetTypeInfoCount(uint32_t *count) = 0;                     // slot 3
    virtual HRESULT GetTypeInfo(uint32_t index, uint32_t locale, void **info) = 0;  // slot 4
    virtual HRESULT GetIDsOfNames(REFIID iid, char16_t **names, uint32_t count,    // slot 5
                                  uint32_t locale, int32_t *dispIds) = 0;
    virtual HRESULT Invoke(int32_t dispId, REFIID iid, uint32_t locale, uint16_t flags,  // slot 6
                           void *params, void *result, void *exception, uint32_t *argError) = 0;

protected:
    ~IDispatch() = default;
};

// IDispatch for early-bound objects: reports no type information and no late binding.
template <typename Base>
class EarlyBoundDispatch : public Base {
public:
    HRESULT GetTypeInfoCount(uint32_t *count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t, uint32_t, void **info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, char16_t **, uint32_t, uint32_t, int32_t *) override { return E_NOTIMPL; }
    HRESULT Invoke(int32_t, REFIID, uint32_t, uint16_t, void *, void *, void *, uint32_t *) override {
        return E_NOTIMPL;
    }

protected:
    ~EarlyBoundDispatch() = default;
};

// IDispatch answered from the table that table() returns: late-bound callers reach the same
// slots as early-bound ones.
template <typename Base, const DispatchTable &(*table)()>
class TableDispatch : public Base {
public:
    HRESULT GetTypeInfoCount(uint32_t *count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t index, uint32_t, void **info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        *info = table().newTypeInfo();
        return S_OK;
    }
    HRESULT GetIDsOfNames(REFIID, char16_t **names, uint32_t count, uint32_t, int32_t *dispIds) override {
        return table().idsOfNames(names, count, dispIds);
    }
    HRESULT Invoke(int32_t dispId, REFIID, uint32_t, uint16_t flags, void *params, void *result, void *,
                   uint32_t *argError) override {
        return table().invoke(static_cast<Base *>(this), dispId, flags, static_cast<const DISPPARAMS *>(params),
                              static_cast<VARIANT *>(result), argError);
    }

protected:
    ~TableDispatch() = default;
};

}  // namespace plat
