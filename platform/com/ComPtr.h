#pragma once
#include "platform/com/IUnknown.h"

#include <utility>

namespace plat {

// Holds one reference on an interface; copying adds one, destruction releases it.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T *p) : m_p(p) {  // takes a new reference of its own
        if (m_p) m_p->AddRef();
    }
    ComPtr(const ComPtr &o) : ComPtr(o.m_p) {}
    ComPtr(ComPtr &&o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~ComPtr() { reset(); }
    ComPtr &operator=(ComPtr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }

    // Takes over a reference the caller already owns (a new object, an out parameter).
    static ComPtr adopt(T *p) {
        ComPtr c;
        c.m_p = p;
        return c;
    }
    void reset() {
        if (m_p) std::exchange(m_p, nullptr)->Release();
    }

    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // Asks the object for another interface; empty when it has none.
    template <typename U>
    ComPtr<U> as() const {
        void *out = nullptr;
        if (!m_p || FAILED(m_p->QueryInterface(U::IID_, &out))) return {};
        return ComPtr<U>::adopt(static_cast<U *>(out));
    }

private:
    T *m_p = nullptr;
};

}  // namespace plat
