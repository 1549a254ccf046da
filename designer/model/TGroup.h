#pragma once
#include <cstdint>
#include <vector>

namespace veltora {

class TDragObj;

// Objects that are selected, moved and stacked together. Groups do not nest.
struct TGroup {
    int32_t FId = 0;
    std::vector<TDragObj *> FMembers;  // not owned
};

}  // namespace veltora
