/*
 * Shows the error's message in an error message box with only an OK button, captioned with the
 * application's display name.
 */
#include "host/recordsui/ErrorReport.h"

#include "platform/Error.h"
#include "platform/UserInteraction.h"

#include <QGuiApplication>

void reportError(const plat::Error &error) {
    plat::ui().messageBox(QGuiApplication::applicationDisplayName(), error.message(), plat::MsgIcon::Error, plat::Ok,
                          plat::Ok);
}
