/*
 * Keeps one error message per thread, set by failing calls and read, cleared or thrown as
 * plat::Error by their callers.
 */
#include "platform/com/ErrorInfo.h"

#include "platform/Error.h"

#include <utility>

namespace plat {

namespace {
thread_local QString t_message;
}

void setErrorInfo(const QString &message) { t_message = message; }
QString errorInfo() { return t_message; }
void clearErrorInfo() { t_message.clear(); }

void throwErrorInfo() {
    if (t_message.isEmpty()) return;
    // Cleared before throwing, so a later check does not throw the same message again.
    const QString message = std::exchange(t_message, QString());
    throw Error(message);
}

HRESULT failWith(const QString &message, HRESULT hr) {
    setErrorInfo(message);
    // A success code passed in still returns E_FAIL, so the call always reports a failure.
    return FAILED(hr) ? hr : E_FAIL;
}

}  // namespace plat
