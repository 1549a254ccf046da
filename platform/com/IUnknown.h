#pragma once
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <cstdint>

namespace plat {

// The root of every interface: slots 0 to 2. Objects live as long as they hold references;
// Release of the last reference frees the object.
class IUnknown {
public:
    static constexpr IID IID_ = guid("{00000000-0000-0000-C000-000000000046}");

    virtual HRESULT QueryInterface(REFIID iid, void **object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    // Only Release destroys: nobody deletes through an interface.
    ~IUnknown() = default;
};

}  // namespace plat
