#pragma once
#include "platform/Error.h"

namespace veltora {

// A document file that could not be opened or read; the message says which.
class EFileOpError : public plat::Error {
public:
    using plat::Error::Error;
};

}  // namespace veltora
