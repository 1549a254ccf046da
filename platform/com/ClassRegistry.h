#pragma once
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <QString>

namespace plat {

// The class registry: which library serves which class, kept in the settings folder
// ("classes.json"), written by a server's DllRegisterServer and read when an object is created
// by its class identifier. Paths are kept as Unicode text.
struct ClassEntry {
    QString libraryPath;  // InprocServer32
    QString progId;
    QString description;
};

QString classRegistryFile();

// Writes or replaces the class's entry and its ProgID. Answers a failure when the file cannot be
// written (the message goes to errorInfo()).
HRESULT registerClass(const CLSID &clsid, const ClassEntry &entry);
// Removes the class and its ProgID; S_OK also when they were not there.
HRESULT unregisterClass(const CLSID &clsid);
// The class's entry; false when the class is not registered.
bool findClass(const CLSID &clsid, ClassEntry &entry);
// The class of a ProgID ("veltora.VeltoraApp"); a null GUID when unknown.
CLSID classFromProgId(const QString &progId);

// Creates an object of a registered class: loads its library (once per process, kept loaded),
// asks its DllGetClassObject for the class factory and the factory for the interface.
// REGDB_E_CLASSNOTREG when the class is not registered; CLASS_E_CLASSNOTAVAILABLE when the
// library cannot be loaded or does not serve the class (the reason goes to errorInfo()).
HRESULT CoCreateInstance(const CLSID &clsid, REFIID iid, void **object);

// Calls the DllRegisterServer of the library at that path.
HRESULT registerServerLibrary(const QString &libraryPath);

}  // namespace plat
