#pragma once
#include <QLoggingCategory>

// The lines the designer writes for a debugger ("TDragObj.Invalidate", "SetPrinterCopies 2"):
// off unless enabled, e.g. QT_LOGGING_RULES="veltora.debugger.debug=true", so a user running the
// program from a terminal sees nothing of them.
Q_DECLARE_LOGGING_CATEGORY(lcDebuggerOutput)
