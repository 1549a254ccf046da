#pragma once
#include <QString>

namespace plat {
class Error;
}

// The standard error report of the record windows: a message box captioned with the application
// title that ends the current action.
void reportError(const plat::Error &error);
