#pragma once
#include "designer/automation/IVeltoraApp.h"
#include "platform/com/ComPtr.h"

#include <QString>

// Creates the designer through the class registry. When its class is missing, or registered at
// a library that is gone, and the designer library lies in the program folder, the library
// registers itself first, so a fresh machine works at once. Throws plat::Error with the reason.
plat::ComPtr<IVeltoraApp> createDesigner(const QString &programFolderLibrary);
