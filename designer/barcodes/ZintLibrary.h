#pragma once
#include <QString>
#include <memory>

struct zint_symbol;

// libzint, loaded at run time on first use and kept until the process ends. Tried in order: the
// file chosen with SetLibraryFile or, failing that, the environment variable
// VELTORA_ZINT_LIBRARY (only that file when one is given); else "libzint.so.2.11" and "libzint.so"
// through the system's search, then beside the module that holds this code.
class ZintLibrary {
public:
    using CreateFunction = zint_symbol *(*)();
    using SymbolFunction = void (*)(zint_symbol *);
    using EncodeFunction = int (*)(zint_symbol *, const unsigned char *, int, int);

    ~ZintLibrary();
    ZintLibrary(const ZintLibrary &) = delete;
    ZintLibrary &operator=(const ZintLibrary &) = delete;

    // The loaded library; raises plat::Error "Error loading zint.dll" when no file loads or one of
    // the functions is missing.
    static const ZintLibrary &Load();

    // Chooses the file to load (empty: the default search) and forgets a library already loaded.
    // Only while no libzint symbol is alive.
    static void SetLibraryFile(const QString &file);

    CreateFunction ZBarcode_Create = nullptr;
    SymbolFunction ZBarcode_Delete = nullptr;
    SymbolFunction ZBarcode_Clear = nullptr;
    EncodeFunction ZBarcode_Encode_and_Buffer_Vector = nullptr;

private:
    explicit ZintLibrary(void *module);
    void *FModule;
};
