// The stock catalogue reader: a catalogue file ("*.inf") listed, opened and read record by record,
// its labels enumerated and drawn.
#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Folders.h"
#include "tests/fuzz/DrawStockRecord.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>

namespace {

// The shipped record layouts, listing every shape code the outline drawing knows.
const char kLayoutIni[] =
    "[Etiquetas]\r\nFileCode=0,2,3,4,5,6,8,15,51,70,99\r\n"
    "Nome=40\r\nMargEsq=8\r\nMargSup=8\r\nTamHoriz=8\r\nTamVert=8\r\nEspEntrCol=8\r\nEspEntrLin=8\r\n"
    "NumCol=6\r\nPaisa=2\r\nMatri=2\r\nPagina=2\r\nImagem=20\r\n"
    "[CartoesDeMesa]\r\nFileCode=1,18,20\r\n"
    "Nome=40\r\nMargEsq=8\r\nMargSup=8\r\nTamHoriz=8\r\nTamVert=8\r\nEspEntrCol=8\r\nEspEntrLin=8\r\n"
    "NumCol=6\r\nPaisa=2\r\nMatri=2\r\nFuroX=8\r\nFuroY=8\r\nDobra1=8\r\nDobra2=8\r\nPagina=2\r\nImagem=20\r\n";

// The folder is made once per process: the static initialiser writes Layout.ini, points the
// program folder there and loads the record layouts, and each later call only returns the folder.
const QTemporaryDir &programFolder() {
    static QTemporaryDir dir;
    static const bool ready = [] {
        QFile ini(dir.filePath("Layout.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(kLayoutIni);
        ini.close();
        plat::setProgramDir(dir.path());
        LoadRecordLayouts();
        return true;
    }();
    (void)ready;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Each run overwrites the same fuzz.inf in that folder before the catalogue is refreshed.
    QFile file(programFolder().filePath("fuzz.inf"));
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(bytes);
    file.close();
    // The header is parsed from the bytes directly, as well as read through the refreshed
    // catalogue.
    ParseCatalogHeader(bytes);
    RefreshStockCatalog();
    QImage image(48, 64, QImage::Format_RGB32);
    for (const TDocTypeInfo &family : StockCatalog()) {
        TLayoutManager layout;
        // A family whose catalogue or model list throws a std::exception is skipped; other
        // exceptions are not caught.
        try {
            layout.SelectCatalog(family.Name);
            layout.ListModels();
        } catch (const std::exception &) {
            continue;
        }
        // The item count and the A4 page size are fixed here, so drawing does not take its sheet
        // from the input.
        layout.ForceItems = 40;
        layout.PageWidth = 210;
        layout.PageHeight = 297;
        // At most 30 records are read per family, which keeps a run on a large catalogue short; a
        // record that fails to load is skipped, and Next still moves on.
        for (layout.First(); !layout.AtEnd() && layout.RecordIndex < 30; layout.Next()) {
            try {
                layout.LoadRecord();
            } catch (const std::exception &) {
                continue;
            }
            drawStockRecord(layout, image);
        }
    }
    return 0;
}
