#pragma once
#include "platform/com/DispatchMember.h"
#include "platform/com/ITypeInfo.h"

#include <vector>

namespace plat {

// The late-bound face of one interface, from the table of its members: names to dispids, calls
// by dispid with checked arguments, and the type information. Tables live as long as the program.
class DispatchTable {
public:
    explicit DispatchTable(std::vector<DispatchMember> members);

    const std::vector<DispatchMember> &members() const { return FMembers; }

    // The member's dispid for names[0], case-insensitively; names of parameters are not known.
    HRESULT idsOfNames(char16_t **names, uint32_t count, int32_t *ids) const;
    // Calls the member on object (the interface the table's slots belong to). A wrong count of
    // arguments, a named argument other than a property's new value, or an argument of another
    // type is refused before the call; argError then names the argument's position in params.
    HRESULT invoke(void *object, int32_t dispId, uint16_t flags, const DISPPARAMS *params, VARIANT *result,
                   uint32_t *argError) const;
    // A new type information object over this table (one reference, the caller's).
    ITypeInfo *newTypeInfo() const;

private:
    const DispatchMember *find(int32_t dispId, uint16_t flags) const;

    std::vector<DispatchMember> FMembers;
};

}  // namespace plat
