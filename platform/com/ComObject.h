#pragma once
#include "platform/com/IUnknown.h"

#include <atomic>
#include <tuple>
#include <type_traits>

namespace plat {

// Reference counting and QueryInterface for an object that implements the interfaces Is...
// (each derived from IUnknown and naming its identifier as IID_). A new object starts with one
// reference, owned by its creator: hand it to ComPtr::adopt or Release it.
template <typename... Is>
class ComObject : public Is... {
public:
    ComObject() = default;
    ComObject(const ComObject &) = delete;
    ComObject &operator=(const ComObject &) = delete;

    HRESULT QueryInterface(REFIID iid, void **object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (iid == IUnknown::IID_) {
            *object = static_cast<IUnknown *>(static_cast<First *>(this));
        } else {
            ((iid == Is::IID_ && !*object ? void(*object = static_cast<Is *>(this)) : void()), ...);
        }
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++FRefs; }
    uint32_t Release() override {
        const uint32_t left = --FRefs;
        if (left == 0) delete this;
        return left;
    }
    uint32_t referenceCount() const { return FRefs; }

protected:
    virtual ~ComObject() = default;

private:
    using First = std::tuple_element_t<0, std::tuple<Is...>>;
    std::atomic<uint32_t> FRefs{1};
};

}  // namespace plat
