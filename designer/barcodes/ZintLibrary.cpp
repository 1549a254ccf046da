/*
 * Loads libzint with dlopen on first request and hands out its four entry points through one
 * process-wide ZintLibrary. Load walks the candidate files, keeps the first that opens and has
 * every function, and stores it in the static owner. SetLibraryFile changes the candidate list and
 * drops that owner, which closes the module.
 */
#include "designer/barcodes/ZintLibrary.h"
#include "platform/Error.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <dlfcn.h>

namespace {

// The single loaded library; empty until Load succeeds, and empty again after SetLibraryFile.
std::unique_ptr<ZintLibrary> &loaded()
{
    static std::unique_ptr<ZintLibrary> library;
    return library;
}

QString &chosenFile()
{
    static QString file;
    return file;
}

// The folder of the module (program or shared library) that holds this code.
QString ownFolder()
{
    // dladdr on this function's own address names the file of the module it lives in; the result
    // is empty on failure.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

QStringList candidates()
{
    QString file = chosenFile();
    if (file.isEmpty())
        file = qEnvironmentVariable("VELTORA_ZINT_LIBRARY");
    if (!file.isEmpty())
        return {file};
    // With no file given, the two bare names go through dlopen's own search first, then the same
    // names inside this module's folder F, as F/libzint.so.2.11 and F/libzint.so.
    const QStringList names = {QStringLiteral("libzint.so.2.11"), QStringLiteral("libzint.so")};
    QStringList result = names;
    const QString folder = ownFolder();
    if (!folder.isEmpty()) {
        for (const QString &name : names)
            result.append(QDir(folder).filePath(name));
    }
    return result;
}

[[noreturn]] void failLoading()
{
    throw plat::Error(QStringLiteral("Error loading zint.dll"));
}

template <typename Function>
void resolve(void *module, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(module, name));
    if (!function)
        failLoading();
}

}  // namespace

ZintLibrary::ZintLibrary(void *module) : FModule(module) {}

ZintLibrary::~ZintLibrary()
{
    dlclose(FModule);
}

const ZintLibrary &ZintLibrary::Load()
{
    std::unique_ptr<ZintLibrary> &library = loaded();
    if (library)
        return *library;
    for (const QString &file : candidates()) {
        // RTLD_NOW resolves every symbol at open, so a broken library fails here rather than at a
        // later call.
        if (void *module = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL)) {
            std::unique_ptr<ZintLibrary> candidate(new ZintLibrary(module));
            // A missing function throws while candidate still owns the module, so its destructor
            // closes it; the remaining candidates are not tried.
            resolve(module, "ZBarcode_Create", candidate->ZBarcode_Create);
            resolve(module, "ZBarcode_Delete", candidate->ZBarcode_Delete);
            resolve(module, "ZBarcode_Clear", candidate->ZBarcode_Clear);
            resolve(module, "ZBarcode_Encode_and_Buffer_Vector", candidate->ZBarcode_Encode_and_Buffer_Vector);
            library = std::move(candidate);
            return *library;
        }
    }
    failLoading();
}

void ZintLibrary::SetLibraryFile(const QString &file)
{
    chosenFile() = file;
    // Resetting runs the destructor, which closes the module.
    loaded().reset();
}
