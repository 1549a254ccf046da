/*
 * Creates the designer's COM object. When the class is not available, it registers the server
 * library from the given path once and tries again. A final failure becomes a plat::Error with a
 * readable message.
 */
#include "host/app/DesignerFactory.h"

#include "platform/Error.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ErrorInfo.h"

#include <QFileInfo>

namespace {

plat::HRESULT tryCreate(plat::ComPtr<IVeltoraApp> &designer) {
    void *object = nullptr;
    const plat::HRESULT hr = plat::CoCreateInstance(CLSID_VeltoraApp, IVeltoraApp::IID_, &object);
    // designer is set only on success; a failed call leaves it unchanged.
    if (plat::SUCCEEDED(hr)) designer = plat::ComPtr<IVeltoraApp>::adopt(static_cast<IVeltoraApp *>(object));
    return hr;
}

QString failure(plat::HRESULT hr) {
    if (hr == plat::REGDB_E_CLASSNOTREG) return QStringLiteral("Classe não registrada");
    const QString reason = plat::errorInfo();
    return reason.isEmpty() ? QStringLiteral("Não foi possível criar o objeto do designer") : reason;
}

}  // namespace

plat::ComPtr<IVeltoraApp> createDesigner(const QString &programFolderLibrary) {
    plat::ComPtr<IVeltoraApp> designer;
    plat::HRESULT hr = tryCreate(designer);
    // Only these two codes lead to a retry, and only when the library file exists and registers;
    // hr then comes from the second attempt.
    const bool retry = hr == plat::REGDB_E_CLASSNOTREG || hr == plat::CLASS_E_CLASSNOTAVAILABLE;
    if (retry && QFileInfo::exists(programFolderLibrary) &&
        plat::SUCCEEDED(plat::registerServerLibrary(programFolderLibrary)))
        hr = tryCreate(designer);
    if (plat::FAILED(hr)) throw plat::Error(failure(hr));
    return designer;
}
