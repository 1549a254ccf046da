#pragma once
#include "platform/com/DispatchTable.h"

namespace veltora {

// IVeltoraApp's members by name and dispid, for late-bound callers and type information.
const plat::DispatchTable &veltoraAppDispatch();

}  // namespace veltora
