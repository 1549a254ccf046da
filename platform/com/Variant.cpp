/*
 * Releases what a VARIANT owns, chosen by its tag, then resets it to empty.
 */
#include "platform/com/Variant.h"

namespace plat {

void VariantClear(VARIANT *value) {
    if (!value) return;
    if (value->vt == VT_BSTR) SysFreeString(value->bstrVal);
    else if (value->vt == VT_UNKNOWN && value->punkVal) value->punkVal->Release();
    *value = VARIANT{};
}

}  // namespace plat
