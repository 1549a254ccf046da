#pragma once
#include "platform/com/IUnknown.h"

#include <utility>

namespace plat {

// Holds one reference on an interface; copying adds one, destruction releases it.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T *p) : FP(p) {  // takes a new reference of its own
        if (FP) FP->AddRef();
    }
    ComPtr(const ComPtr &o) : ComPtr(o.FP) {}
    ComPtr(ComPtr &&o) noexcept : FP(std::exchange(o.FP, nullptr)) {}
    ~ComPtr() { reset(); }
    ComPtr &operator=(ComPtr o) noexcept {
        std::swap(FP, o.FP);
        return *this;
    }

    // Takes over a reference the caller already owns (a new object, an out parameter).
    static ComPtr adopt(T *p) {
        ComPtr c;
        c.FP = p;
        return c;
    }
    void reset() {
        if (FP) std::exchange(FP, nullptr)->Release();
    }

    T *get() const { return FP; }
    T *operator->() const { return FP; }
    explicit operator bool() const { return FP != nullptr; }

    // Asks the object for another interface; empty when it has none.
    template <typename U>
    ComPtr<U> as() const {
        void *out = nullptr;
        if (!FP || FAILED(FP->QueryInterface(U::IID_, &out))) return {};
        return ComPtr<U>::adopt(static_cast<U *>(out));
    }

private:
    T *FP = nullptr;
};

}  // namespace plat
