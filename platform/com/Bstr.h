#pragma once
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace plat {

// An automation string: UTF-16 code units preceded by a 32-bit byte length and followed by a
// terminating zero. A null BSTR is the empty string. The pointer addresses the first code unit.
using OLECHAR = char16_t;
using BSTR = OLECHAR *;

BSTR SysAllocString(const OLECHAR *text);                 // null text gives null
BSTR SysAllocStringLen(const OLECHAR *text, uint32_t length);  // null text: zero-filled
void SysFreeString(BSTR text);
uint32_t SysStringLen(BSTR text);                         // in code units; 0 for null

BSTR toBstr(const QString &text);  // allocates; the receiver frees it
QString fromBstr(const BSTR text);

// Sets out parameters to the null string before a callee does anything else, so a refused call
// leaves no stale value. Answers whether every one of them was given.
bool clearOut(std::initializer_list<BSTR *> outs);

// Owns one BSTR: for out parameters and strings handed to a callee.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const QString &text) : FText(toBstr(text)) {}
    ~Bstr() { SysFreeString(FText); }
    Bstr(const Bstr &) = delete;
    Bstr &operator=(const Bstr &) = delete;

    BSTR get() const { return FText; }
    BSTR *out() {  // frees the current value, then receives a new one
        SysFreeString(FText);
        FText = nullptr;
        return &FText;
    }
    BSTR release() {
        BSTR t = FText;
        FText = nullptr;
        return t;
    }
    QString toString() const { return fromBstr(FText); }

private:
    BSTR FText = nullptr;
};

}  // namespace plat
