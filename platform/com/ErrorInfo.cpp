#include "platform/com/ErrorInfo.h"

namespace plat {

namespace {
thread_local QString t_message;
}

void setErrorInfo(const QString &message) { t_message = message; }
QString errorInfo() { return t_message; }
void clearErrorInfo() { t_message.clear(); }

HRESULT failWith(const QString &message, HRESULT hr) {
    setErrorInfo(message);
    return FAILED(hr) ? hr : E_FAIL;
}

}  // namespace plat
