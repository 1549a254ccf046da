#pragma once
#include <QString>
#include <cstdint>

namespace plat {

// A COM identifier in the registry form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    friend constexpr bool operator==(const GUID &a, const GUID &b) {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i]) return false;
        return true;
    }

    QString toString() const;  // upper-case registry form with braces
    // Parses the registry form (braces optional, either case); a null GUID when malformed.
    static GUID fromString(QStringView text);
};

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID &;

namespace detail {
constexpr int hexDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}
constexpr uint32_t hexField(const char *s, int from, int digits) {
    uint32_t v = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = hexDigit(s[from + i]);
        if (d < 0) throw "malformed GUID literal";  // compile-time failure for a bad literal
        v = v << 4 | uint32_t(d);
    }
    return v;
}
}  // namespace detail

// A GUID from its registry form at compile time: guid("{35384760-0729-11D2-A6AB-00C0DF46C8B3}").
template <size_t N>
consteval GUID guid(const char (&text)[N]) {
    static_assert(N == 39, "a GUID literal has the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
    GUID g;
    g.Data1 = detail::hexField(text, 1, 8);
    g.Data2 = uint16_t(detail::hexField(text, 10, 4));
    g.Data3 = uint16_t(detail::hexField(text, 15, 4));
    g.Data4[0] = uint8_t(detail::hexField(text, 20, 2));
    g.Data4[1] = uint8_t(detail::hexField(text, 22, 2));
    for (int i = 0; i < 6; ++i) g.Data4[2 + i] = uint8_t(detail::hexField(text, 25 + 2 * i, 2));
    return g;
}

}  // namespace plat
