/*
 * Runs a command and reports any exception it throws: a platform error by its message, a standard
 * exception by its text, and anything else as unknown; then answers false.
 */
#include "designer/dialogs/TCommandGuard.h"

#include "designer/dialogs/DialogParts.h"
#include "platform/Error.h"

#include <exception>

namespace veltora {

bool TCommandGuard::Run(const std::function<void()> &command) {
    try {
        command();
        return true;
    } catch (const plat::Error &e) {
        reportError(e.message());
    } catch (const std::exception &e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Erro desconhecido"));
    }
    return false;
}

}  // namespace veltora
