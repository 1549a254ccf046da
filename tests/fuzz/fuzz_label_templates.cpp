// The label template reader and the user catalogue it feeds: the input read as template XML (and
// as a paper sizes file and a user catalogue file); every stock it gives is taken into a user
// catalogue, selected, enumerated and drawn as the windows do.
#include "designer/printing/LabelTemplateReader.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "designer/printing/UserStockCatalog.h"
#include "platform/Folders.h"
#include "tests/fuzz/DrawStockRecord.h"
#include "platform/SaveFile.h"
#include "tests/fuzz/FuzzApplication.h"

#include <QImage>
#include <QTemporaryDir>
#include <cstdint>

namespace {

const QTemporaryDir &programFolder() {
    static QTemporaryDir dir;
    static const bool ready = [] {
        plat::setProgramDir(dir.path());
        return true;
    }();
    (void)ready;
    return dir;
}

void exercise(const TImportedStockList &stocks) {
    plat::writeFileAtomically(UserStockCatalogFile(), UserStocksJson(stocks));
    RefreshStockCatalog();
    QImage image(48, 64, QImage::Format_RGB32);
    for (const TDocTypeInfo &family : StockCatalog()) {
        TLayoutManager layout;
        layout.SelectCatalog(family.Name);
        layout.ForceItems = 40;
        for (layout.First(); !layout.AtEnd() && layout.RecordIndex < 30; layout.Next()) {
            layout.LoadRecord();
            drawStockRecord(layout, image);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::ensureGuiApplication();
    programFolder();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TPaperSizes papers = UsualPaperSizes();
    ReadPaperSizes(bytes, papers);
    const TTemplateImport import = ReadLabelTemplateText(bytes, QStringLiteral("/fuzz/t.xml"), papers);
    ImportReport(import);
    exercise(MergeImport(ParseUserStocks(bytes), import));
    return 0;
}
