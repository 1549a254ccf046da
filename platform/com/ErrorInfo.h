#pragma once
#include "platform/com/HResult.h"

#include <QString>

namespace plat {

// The message that goes with the failure result of the last call on this thread, as the
// automation error object carries it. A failing method sets it and returns the failure code;
// the caller reads it when it sees a failure.
void setErrorInfo(const QString &message);
QString errorInfo();
void clearErrorInfo();

// After a call that answers no failure code (a callback's plain integer or string): throws
// plat::Error with the message the call left for its failure, if it left one.
void throwErrorInfo();

// Sets the message and answers the failure code: return failWith(e.message());
HRESULT failWith(const QString &message, HRESULT hr = E_FAIL);

}  // namespace plat
