#pragma once
#include "platform/com/ComPtr.h"
#include "platform/com/ITypeInfo.h"
#include "platform/com/Variant.h"

#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace plat {

// One method or property accessor of an interface as a late-bound caller reaches it: its name,
// dispid, argument and result types, and the call of its early-bound slot. The arguments reach
// call in declaration order, already of the stated types.
struct DispatchMember {
    const char16_t *name;
    int32_t dispId;
    uint16_t kind;  // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
    std::vector<VARTYPE> params;
    VARTYPE result;
    HRESULT (*call)(void *object, const VARIANT *args, VARIANT *result);
};

namespace dispatch_detail {

// How an argument of type T travels in a VARIANT; Held keeps it alive during the call.
template <typename T, typename = void>
struct Arg;
template <>
struct Arg<int32_t> {
    static constexpr VARTYPE vt = VT_I4;
    using Held = int32_t;
    static bool hold(const VARIANT &v, Held &out) { return out = v.lVal, true; }
    static int32_t pass(Held h) { return h; }
};
template <>
struct Arg<VARIANT_BOOL> {
    static constexpr VARTYPE vt = VT_BOOL;
    using Held = VARIANT_BOOL;
    static bool hold(const VARIANT &v, Held &out) { return out = v.boolVal, true; }
    static VARIANT_BOOL pass(Held h) { return h; }
};
template <>
struct Arg<BSTR> {
    static constexpr VARTYPE vt = VT_BSTR;
    using Held = BSTR;
    static bool hold(const VARIANT &v, Held &out) { return out = v.bstrVal, true; }
    static BSTR pass(Held h) { return h; }
};
template <>
struct Arg<BSTR *> {  // an out string the caller passes by reference
    static constexpr VARTYPE vt = VT_BYREF | VT_BSTR;
    using Held = BSTR *;
    static bool hold(const VARIANT &v, Held &out) { return out = v.pbstrVal, out != nullptr; }
    static BSTR *pass(Held h) { return h; }
};
template <typename E>
struct Arg<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr VARTYPE vt = VT_I4;
    using Held = E;
    static bool hold(const VARIANT &v, Held &out) { return out = static_cast<E>(v.lVal), true; }
    static E pass(Held h) { return h; }
};
template <typename I>
struct Arg<I *, std::enable_if_t<std::is_base_of_v<IUnknown, I> && !std::is_same_v<IUnknown, I>>> {
    static constexpr VARTYPE vt = VT_UNKNOWN;  // a null reference is the nil object
    using Held = ComPtr<I>;
    static bool hold(const VARIANT &v, Held &out) {
        if (!v.punkVal) return true;
        out = ComPtr<IUnknown>(v.punkVal).as<I>();
        return bool(out);
    }
    static I *pass(const Held &h) { return h.get(); }
};

// How a result of type T is handed back.
template <typename T>
struct Result {
    static constexpr VARTYPE vt = std::is_same_v<T, VARIANT_BOOL> ? VT_BOOL : std::is_same_v<T, BSTR> ? VT_BSTR : VT_I4;
    static void store(T value, VARIANT &out) {
        out = VARIANT{};
        out.vt = vt;
        if constexpr (std::is_same_v<T, VARIANT_BOOL>) out.boolVal = value;
        else if constexpr (std::is_same_v<T, BSTR>) out.bstrVal = value;
        else out.lVal = int32_t(value);
    }
};

// A last parameter that points to a plain value is the result.
template <typename T>
constexpr bool isResult = std::is_pointer_v<T> && (std::is_same_v<std::remove_pointer_t<T>, int32_t> ||
                                                   std::is_same_v<std::remove_pointer_t<T>, VARIANT_BOOL> ||
                                                   std::is_same_v<std::remove_pointer_t<T>, BSTR> ||
                                                   std::is_enum_v<std::remove_pointer_t<T>>);

template <typename F>
struct Signature;
template <typename C, typename... A>
struct Signature<HRESULT (C::*)(A...)> {
    using Class = C;
    using Args = std::tuple<A...>;
    static constexpr size_t count = sizeof...(A);
    static constexpr bool hasResult = count > 0 && isResult<std::tuple_element_t<count - 1, Args>>;
    static constexpr size_t inputs = hasResult ? count - 1 : count;
};

template <auto Fn, size_t... I>
HRESULT call(void *object, const VARIANT *args, VARIANT *result, std::index_sequence<I...>) {
    using S = Signature<decltype(Fn)>;
    std::tuple<typename Arg<std::tuple_element_t<I, typename S::Args>>::Held...> held;
    if (!(Arg<std::tuple_element_t<I, typename S::Args>>::hold(args[I], std::get<I>(held)) && ...))
        return DISP_E_TYPEMISMATCH;
    auto &self = *static_cast<typename S::Class *>(object);
    if constexpr (S::hasResult) {
        using R = std::remove_pointer_t<std::tuple_element_t<S::count - 1, typename S::Args>>;
        R value{};
        const HRESULT hr =
            (self.*Fn)(Arg<std::tuple_element_t<I, typename S::Args>>::pass(std::get<I>(held))..., &value);
        if (SUCCEEDED(hr)) Result<R>::store(value, *result);
        return hr;
    } else {
        return (self.*Fn)(Arg<std::tuple_element_t<I, typename S::Args>>::pass(std::get<I>(held))...);
    }
}

template <auto Fn, size_t... I>
DispatchMember member(const char16_t *name, int32_t dispId, uint16_t kind, std::index_sequence<I...> inputs) {
    using S = Signature<decltype(Fn)>;
    static_assert(S::inputs <= MemberDesc::MaxParams);
    VARTYPE result = VT_EMPTY;
    if constexpr (S::hasResult)
        result = Result<std::remove_pointer_t<std::tuple_element_t<S::count - 1, typename S::Args>>>::vt;
    return {name, dispId, kind, {Arg<std::tuple_element_t<I, typename S::Args>>::vt...}, result,
            [](void *object, const VARIANT *args, VARIANT *out) { return call<Fn>(object, args, out, decltype(inputs){}); }};
}

template <auto Fn>
DispatchMember member(const char16_t *name, int32_t dispId, uint16_t kind) {
    return member<Fn>(name, dispId, kind, std::make_index_sequence<Signature<decltype(Fn)>::inputs>{});
}

}  // namespace dispatch_detail

// Table entries from an interface's slots: the types come from the slot's signature, a last
// parameter pointing to a plain value being the result.
template <auto Fn>
DispatchMember method(const char16_t *name, int32_t dispId) {
    return dispatch_detail::member<Fn>(name, dispId, DISPATCH_METHOD);
}
template <auto Fn>
DispatchMember propertyGet(const char16_t *name, int32_t dispId) {
    return dispatch_detail::member<Fn>(name, dispId, DISPATCH_PROPERTYGET);
}
template <auto Fn>
DispatchMember propertyPut(const char16_t *name, int32_t dispId) {
    return dispatch_detail::member<Fn>(name, dispId, DISPATCH_PROPERTYPUT);
}

}  // namespace plat
