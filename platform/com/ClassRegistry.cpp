/*
 * Keeps a JSON class registry in the settings folder and creates objects through it. Registration
 * reads the whole file, edits the "classes" table (CLSID to library path, ProgID and description)
 * and the "progids" table (ProgID to CLSID), then writes it all back. CoCreateInstance looks the
 * class up, dlopens its library, asks its DllGetClassObject for a class factory and the factory
 * for the interface. Failures leave their reason in the thread's error info through failWith or
 * setErrorInfo.
 */
#include "platform/com/ClassRegistry.h"

#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/SaveFile.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/IClassFactory.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <dlfcn.h>

namespace plat {
namespace {

// The registry's two tables: classes by CLSID and ProgIDs by name.
QJsonObject readRegistry() {
    // A missing or unreadable file reads as an empty registry, so the first registerClass starts
    // from nothing.
    QFile file(classRegistryFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    // A file larger than any registry we write is not ours: read it as empty.
    if (file.size() > 1 << 20) return {};
    // Text that is not a JSON object, including malformed JSON, is also taken as empty.
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    return doc.isObject() ? doc.object() : QJsonObject{};
}

HRESULT writeRegistry(const QJsonObject &registry) {
    try {
        // A plat::Error from writing becomes a failure code, with its message in the error info.
        writeFileAtomically(classRegistryFile(), QJsonDocument(registry).toJson());
        return S_OK;
    } catch (const Error &e) {
        return failWith(e.message());
    }
}

void *loadLibrary(const QString &path) {
    // RTLD_NODELETE: objects of the library may outlive every handle we hold.
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) setErrorInfo(QString::fromLocal8Bit(dlerror()));
    return handle;
}

template <typename Fn>
Fn entryPoint(void *library, const char *name) {
    // Null when the library does not export the name; callers test for it.
    return reinterpret_cast<Fn>(dlsym(library, name));
}

}  // namespace

QString classRegistryFile() { return settingsFile(QStringLiteral("classes.json")); }

HRESULT registerClass(const CLSID &clsid, const ClassEntry &entry) {
    QJsonObject registry = readRegistry();
    QJsonObject classes = registry.value(QStringLiteral("classes")).toObject();
    // insert replaces any earlier entry under the same CLSID text, so registering twice keeps only
    // the newest entry.
    classes.insert(clsid.toString(), QJsonObject{{QStringLiteral("InprocServer32"), entry.libraryPath},
                                                 {QStringLiteral("ProgID"), entry.progId},
                                                 {QStringLiteral("Description"), entry.description}});
    registry.insert(QStringLiteral("classes"), classes);
    // An empty ProgID adds nothing to the "progids" table.
    if (!entry.progId.isEmpty()) {
        QJsonObject progIds = registry.value(QStringLiteral("progids")).toObject();
        progIds.insert(entry.progId, clsid.toString());
        registry.insert(QStringLiteral("progids"), progIds);
    }
    return writeRegistry(registry);
}

HRESULT unregisterClass(const CLSID &clsid) {
    QJsonObject registry = readRegistry();
    QJsonObject classes = registry.value(QStringLiteral("classes")).toObject();
    const QString key = clsid.toString();
    // Read before the existence check; for an absent class it is an empty string, but that case
    // returns before it is used.
    const QString progId = classes.value(key).toObject().value(QStringLiteral("ProgID")).toString();
    if (!classes.contains(key)) return S_OK;
    classes.remove(key);
    registry.insert(QStringLiteral("classes"), classes);
    QJsonObject progIds = registry.value(QStringLiteral("progids")).toObject();
    // Only the ProgID the class entry named is dropped from the table.
    progIds.remove(progId);
    registry.insert(QStringLiteral("progids"), progIds);
    return writeRegistry(registry);
}

bool findClass(const CLSID &clsid, ClassEntry &entry) {
    const QJsonObject classes = readRegistry().value(QStringLiteral("classes")).toObject();
    const QJsonValue found = classes.value(clsid.toString());
    if (!found.isObject()) return false;
    const QJsonObject o = found.toObject();
    entry.libraryPath = o.value(QStringLiteral("InprocServer32")).toString();
    entry.progId = o.value(QStringLiteral("ProgID")).toString();
    entry.description = o.value(QStringLiteral("Description")).toString();
    // An entry without a library path counts as not registered, though the other fields were
    // already filled in.
    return !entry.libraryPath.isEmpty();
}

CLSID classFromProgId(const QString &progId) {
    const QJsonObject progIds = readRegistry().value(QStringLiteral("progids")).toObject();
    // An unknown ProgID yields an empty string, which fromString turns into the null GUID.
    return GUID::fromString(progIds.value(progId).toString());
}

HRESULT CoCreateInstance(const CLSID &clsid, REFIID iid, void **object) {
    // Nulling the out pointer first means every failure below leaves it null.
    if (!object) return E_POINTER;
    *object = nullptr;
    ClassEntry entry;
    if (!findClass(clsid, entry)) return failWith(QStringLiteral("Classe não registrada"), REGDB_E_CLASSNOTREG);
    void *library = loadLibrary(entry.libraryPath);
    if (!library) return CLASS_E_CLASSNOTAVAILABLE;
    const auto getClassObject = entryPoint<DllGetClassObjectFn>(library, "DllGetClassObject");
    if (!getClassObject) return failWith(QStringLiteral("DllGetClassObject ausente"), CLASS_E_CLASSNOTAVAILABLE);
    void *factoryOut = nullptr;
    // The factory is requested by IClassFactory's own identifier, whatever interface the caller
    // wants.
    HRESULT hr = getClassObject(clsid, IClassFactory::IID_, &factoryOut);
    // A success that hands back no factory is still treated as a class the library does not serve.
    if (FAILED(hr) || !factoryOut) return FAILED(hr) ? hr : CLASS_E_CLASSNOTAVAILABLE;
    auto *factory = static_cast<IClassFactory *>(factoryOut);
    // The object holds its own reference from CreateInstance, so the factory's reference can be
    // released right after.
    hr = factory->CreateInstance(nullptr, iid, object);
    factory->Release();
    return hr;
}

HRESULT registerServerLibrary(const QString &libraryPath) {
    void *library = loadLibrary(libraryPath);
    if (!library) return CLASS_E_CLASSNOTAVAILABLE;
    const auto registerServer = entryPoint<DllRegisterServerFn>(library, "DllRegisterServer");
    if (!registerServer) return failWith(QStringLiteral("DllRegisterServer ausente"), E_FAIL);
    // The server's own result is passed through unchanged.
    return registerServer();
}

}  // namespace plat
