/*
 * Turns a table of DispatchMember entries into late binding. idsOfNames maps a member name to its
 * dispid; invoke selects a member by dispid and call kind, checks the count and types of the
 * arguments, puts them back into declaration order, and calls the member's early-bound slot.
 * TableTypeInfo answers type information from the same table and keeps a reference to it, not a
 * copy.
 */
#include "platform/com/DispatchTable.h"

#include "platform/com/ComObject.h"

#include <QString>

namespace plat {
namespace {

// Names match ignoring case, as late-bound callers expect.
bool sameName(const char16_t *a, const char16_t *b) {
    return QStringView(a).compare(QStringView(b), Qt::CaseInsensitive) == 0;
}

// Type information answered from a table.
class TableTypeInfo : public ComObject<ITypeInfo> {
public:
    explicit TableTypeInfo(const DispatchTable &table) : FTable(table) {}

    HRESULT GetFuncCount(uint32_t *count) override {
        if (!count) return E_POINTER;
        *count = uint32_t(FTable.members().size());
        return S_OK;
    }
    HRESULT GetFuncDesc(uint32_t index, MemberDesc *desc) override {
        if (!desc) return E_POINTER;
        // Valid indices run from 0 to count - 1, the order of the table.
        if (index >= FTable.members().size()) return DISP_E_BADINDEX;
        const DispatchMember &m = FTable.members()[index];
        *desc = MemberDesc{};
        desc->memid = m.dispId;
        desc->invkind = m.kind;
        // The static_assert in DispatchMember's member() keeps the parameter count within
        // MemberDesc::MaxParams, so the copy fits desc->params.
        desc->cParams = uint16_t(m.params.size());
        std::copy(m.params.begin(), m.params.end(), desc->params);
        desc->result = m.result;
        return S_OK;
    }
    HRESULT GetNames(int32_t memid, BSTR *names, uint32_t maxNames, uint32_t *count) override {
        if (!names || !count) return E_POINTER;
        *count = 0;
        for (const DispatchMember &m : FTable.members()) {
            if (m.dispId != memid) continue;
            // Only the member's own name is reported, never parameter names, so count is at most
            // 1.
            if (maxNames > 0) {
                names[0] = SysAllocString(m.name);
                *count = 1;
            }
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT GetIDsOfNames(char16_t **names, uint32_t count, int32_t *memids) override {
        return FTable.idsOfNames(names, count, memids);
    }

private:
    const DispatchTable &FTable;
};

}  // namespace

DispatchTable::DispatchTable(std::vector<DispatchMember> members) : FMembers(std::move(members)) {}

HRESULT DispatchTable::idsOfNames(char16_t **names, uint32_t count, int32_t *ids) const {
    // Asking for no names succeeds without touching the pointers.
    if (count == 0) return S_OK;
    if (!names || !ids || !names[0]) return E_POINTER;
    // A name with no match keeps DISPID_UNKNOWN.
    ids[0] = DISPID_UNKNOWN;
    for (const DispatchMember &m : FMembers) {
        if (sameName(m.name, names[0])) {
            ids[0] = m.dispId;
            break;
        }
    }
    // Parameter names are not known, so any names after the first get DISPID_UNKNOWN and the whole
    // call fails, even though ids[0] may already hold the member's dispid.
    for (uint32_t i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

const DispatchMember *DispatchTable::find(int32_t dispId, uint16_t flags) const {
    // A put asks for the setter; otherwise a method before a getter of the same dispid.
    for (const uint16_t kind : {DISPATCH_PROPERTYPUT, DISPATCH_METHOD, DISPATCH_PROPERTYGET}) {
        if (!(flags & kind)) continue;
        for (const DispatchMember &m : FMembers)
            if (m.dispId == dispId && m.kind == kind) return &m;
        // A put never falls back to a method or getter, even when those flags are set as well.
        if (kind == DISPATCH_PROPERTYPUT) return nullptr;
    }
    return nullptr;
}

HRESULT DispatchTable::invoke(void *object, int32_t dispId, uint16_t flags, const DISPPARAMS *params,
                              VARIANT *result, uint32_t *argError) const {
    const DispatchMember *m = find(dispId, flags);
    if (!m) return DISP_E_MEMBERNOTFOUND;
    // A null params counts as a call with no arguments.
    const DISPPARAMS none;
    const DISPPARAMS &p = params ? *params : none;
    if (p.cArgs > 0 && !p.rgvarg) return E_POINTER;
    // The only named argument accepted is the new value of a property put.
    const bool newValueOnly = m->kind == DISPATCH_PROPERTYPUT && p.cNamedArgs == 1 && p.rgdispidNamedArgs &&
                              p.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
    if (p.cNamedArgs > 0 && !newValueOnly) return DISP_E_NONAMEDARGS;
    if (p.cArgs != m->params.size()) return DISP_E_BADPARAMCOUNT;

    std::vector<VARIANT> args(p.cArgs);
    for (uint32_t i = 0; i < p.cArgs; ++i) {
        // With 2 arguments, params[0] is read from rgvarg[1] and params[1] from rgvarg[0].
        const uint32_t position = p.cArgs - 1 - i;  // the last argument comes first
        const VARIANT &given = p.rgvarg[position];
        // An empty argument passed for an object parameter is taken as the nil object.
        const bool nilObject = m->params[i] == VT_UNKNOWN && given.vt == VT_EMPTY;
        if (given.vt != m->params[i] && !nilObject) {
            if (argError) *argError = position;
            return DISP_E_TYPEMISMATCH;
        }
        // Copied as is, without taking ownership, so the caller still owns its strings and
        // objects.
        args[i] = nilObject ? VARIANT{} : given;
    }
    // When the caller wants no result, the slot's result lands here and is cleared, so a returned
    // string or object is not leaked.
    VARIANT ignored;
    const HRESULT hr = m->call(object, args.data(), result ? result : &ignored);
    VariantClear(&ignored);
    return hr;
}

// The type information reads this table through a reference, so the table must outlive it.
ITypeInfo *DispatchTable::newTypeInfo() const { return new TableTypeInfo(*this); }

}  // namespace plat
