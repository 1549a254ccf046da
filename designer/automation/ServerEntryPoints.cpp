// The in-process server's entry points: the class factory of the designer's automation object
// and its registration in the class registry.
#include "designer/automation/IVeltoraApp.h"
#include "designer/automation/TVeltoraApp.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComObject.h"
#include "platform/com/IClassFactory.h"

#include <QFile>
#include <atomic>
#include <dlfcn.h>

// C linkage and default visibility let the loader find each entry point by its plain name.
#define VELTORA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Counts LockServer locks minus unlocks; unloading needs this at zero.
std::atomic<int> serverLocks{0};

class TVeltoraAppFactory : public plat::ComObject<plat::IClassFactory> {
public:
    plat::HRESULT CreateInstance(plat::IUnknown *outer, plat::REFIID iid, void **object) override {
        if (!object) return plat::E_POINTER;
        *object = nullptr;
        // An outer object means aggregation, which this class refuses.
        if (outer) return plat::CLASS_E_NOAGGREGATION;
        auto *app = new veltora::TVeltoraApp;
        const plat::HRESULT hr = app->QueryInterface(iid, object);
        // Release drops the creating reference, so the object lives on only through the reference
        // QueryInterface handed out, or goes if the interface was refused.
        app->Release();
        return hr;
    }
    plat::HRESULT LockServer(int32_t lock) override {
        serverLocks += lock ? 1 : -1;
        return plat::S_OK;
    }
};

// The path of this library, as the loader found it.
QString libraryPath() {
    Dl_info info{};
    // dladdr on a function of this library gives the file the loader mapped it from; an unknown
    // file gives an empty path.
    if (!dladdr(reinterpret_cast<void *>(&libraryPath), &info) || !info.dli_fname) return {};
    return QFile::decodeName(info.dli_fname);
}

}  // namespace

VELTORA_EXPORT plat::HRESULT DllGetClassObject(const plat::GUID &clsid, const plat::GUID &iid, void **object) {
    if (!object) return plat::E_POINTER;
    *object = nullptr;
    if (!(clsid == CLSID_VeltoraApp)) return plat::CLASS_E_CLASSNOTAVAILABLE;
    auto *factory = new TVeltoraAppFactory;
    const plat::HRESULT hr = factory->QueryInterface(iid, object);
    factory->Release();
    return hr;
}

VELTORA_EXPORT plat::HRESULT DllCanUnloadNow() {
    // Unloading is allowed only while no designer object is alive and no lock is held.
    return veltora::TVeltoraApp::AliveCount() == 0 && serverLocks == 0 ? plat::S_OK : plat::S_FALSE;
}

VELTORA_EXPORT plat::HRESULT DllRegisterServer() {
    const QString path = libraryPath();
    // A class registered without a path could not be loaded, so registration fails.
    if (path.isEmpty()) return plat::E_FAIL;
    return plat::registerClass(CLSID_VeltoraApp,
                               {path, QString::fromLatin1(ProgID_VeltoraApp), QStringLiteral("Designer de etiquetas")});
}

VELTORA_EXPORT plat::HRESULT DllUnregisterServer() { return plat::unregisterClass(CLSID_VeltoraApp); }
