// The layout block of a document file, read against a small catalogue; a block that reads must
// write back and read again.
#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/BinaryReader.h"
#include "platform/Error.h"
#include "platform/Folders.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

// A file that cannot be opened is silently left unwritten.
void write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// The static lambda runs once per process. It writes both files, sets the program folder, and only
// then loads the record layouts and the stock catalogue.
const QTemporaryDir &programFolder() {
    static QTemporaryDir dir;
    static const bool ready = [] {
        write(dir.filePath("Layout.ini"),
              "[A]\r\nFileCode=3,99\r\nNome=30\r\nMargEsq=6\r\nMargSup=6\r\nTamHoriz=7\r\nTamVert=7\r\n"
              "EspEntrCol=6\r\nEspEntrLin=6\r\nNumCol=5\r\nPaisa=1\r\nMatri=1\r\n");
        // The header line is padded with spaces to 44 characters before its CRLF, and each record
        // line follows on its own.
        write(dir.filePath("a.inf"), QByteArray("7 3 Etiquetas").leftJustified(44, ' ') + "\r\n" +
                                         "Modelo A                      5     10    70     37     0     0     3x8  00\r\n" +
                                         "Adesivo p. CD - label         0     0     117    117    0     0     1    00\r\n");
        plat::setProgramDir(dir.path());
        LoadRecordLayouts();
        RefreshStockCatalog();
        return true;
    }();
    (void)ready;
    return dir;
}

}  // namespace

// Input that fails to read ends the run at the catch; only input that reads is drawn and written
// back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    programFolder();
    const QString message = QStringLiteral("Erro lendo arquivo");
    TLayoutManager layout;
    try {
        plat::BinaryReader in(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), message);
        layout.LoadFromStream(in);
    } catch (const plat::Error &) {
        return 0;
    }
    layout.ForceItems = 40;
    QImage image(40, 40, QImage::Format_RGB32);
    layout.DrawSheet(image);
    plat::BinaryWriter out;
    // This first save is the reference. Reading it back must not throw, and saving the reread
    // layout must give identical bytes. The fuzz input itself is never compared, only two outputs
    // of the writer.
    layout.SaveToStream(out);
    TLayoutManager again;
    plat::BinaryReader in(out.data(), message);
    again.LoadFromStream(in);  // an exception here escapes and fails the run
    plat::BinaryWriter out2;
    again.SaveToStream(out2);
    if (out2.data() != out.data()) std::abort();
    return 0;
}
