/*
 * Builds and reads length-prefixed UTF-16 strings in one malloc block: a 32-bit byte count, then
 * the code units, then a zero. The returned pointer skips the prefix, so freeing and length lookup
 * step back kPrefix bytes from it. toBstr and fromBstr move text between QString and this form.
 */
#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace plat {

namespace {
constexpr size_t kPrefix = sizeof(uint32_t);
}

BSTR SysAllocStringLen(const OLECHAR *text, uint32_t length) {
    // The byte length must fit the 32-bit prefix.
    if (length > (UINT32_MAX - kPrefix - sizeof(OLECHAR)) / sizeof(OLECHAR)) return nullptr;
    const uint32_t bytes = length * uint32_t(sizeof(OLECHAR));
    // Room for the prefix, the code units and one terminating unit; for length 3 that is 4 + 6 + 2
    // = 12 bytes.
    auto *block = static_cast<unsigned char *>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block) return nullptr;
    // The prefix stores bytes, not code units; SysStringLen divides it back.
    std::memcpy(block, &bytes, kPrefix);
    auto *chars = reinterpret_cast<OLECHAR *>(block + kPrefix);
    if (text)
        std::memcpy(chars, text, bytes);
    else
        std::memset(chars, 0, bytes);
    // Written in both branches, because the copy or fill covers only length units.
    chars[length] = 0;
    return chars;
}

BSTR SysAllocString(const OLECHAR *text) {
    if (!text) return nullptr;
    uint32_t n = 0;
    while (text[n]) ++n;
    return SysAllocStringLen(text, n);
}

void SysFreeString(BSTR text) {
    if (text) std::free(reinterpret_cast<unsigned char *>(text) - kPrefix);
}

uint32_t SysStringLen(BSTR text) {
    if (!text) return 0;
    uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<unsigned char *>(text) - kPrefix, kPrefix);
    // A prefix of 10 bytes gives 5 code units.
    return bytes / uint32_t(sizeof(OLECHAR));
}

BSTR toBstr(const QString &text) {
    BSTR b = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()), uint32_t(text.size()));
    // A null here means allocation failed or the length overflowed. An empty QString still gets a
    // block, so it does not land here.
    if (!b) throw std::bad_alloc();
    return b;
}

QString fromBstr(const BSTR text) {
    // The length prefix, not the terminator: a BSTR may hold zeros (binary payloads).
    return QString::fromUtf16(text, qsizetype(SysStringLen(text)));
}

// Nulls every given out parameter even after meeting a null pointer in the list, and only the
// answer records that one was missing.
bool clearOut(std::initializer_list<BSTR *> outs) {
    bool all = true;
    for (BSTR *out : outs) {
        if (out)
            *out = nullptr;
        else
            all = false;
    }
    return all;
}

}  // namespace plat
