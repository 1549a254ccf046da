/*
 * Defines the debugger log category; its debug messages are off by default.
 */
#include "designer/model/DebuggerOutput.h"

Q_LOGGING_CATEGORY(lcDebuggerOutput, "veltora.debugger", QtInfoMsg)
