#pragma once
#include "platform/com/IUnknown.h"

namespace plat {

// Makes the objects of one class; a server hands it out through DllGetClassObject.
class IClassFactory : public IUnknown {
public:
    static constexpr IID IID_ = guid("{00000001-0000-0000-C000-000000000046}");

    virtual HRESULT CreateInstance(IUnknown *outer, REFIID iid, void **object) = 0;  // slot 3
    virtual HRESULT LockServer(int32_t lock) = 0;                                    // slot 4

protected:
    ~IClassFactory() = default;
};

// The entry points an in-process server library exports (extern "C").
using DllGetClassObjectFn = HRESULT (*)(const GUID &clsid, const GUID &iid, void **object);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();

}  // namespace plat
