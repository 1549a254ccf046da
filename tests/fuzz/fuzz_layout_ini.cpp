// "Layout.ini": record layouts read from any text, then used to read a catalogue file.
#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdint>

namespace {

// A file that cannot be opened is silently left unwritten. WriteOnly truncates, so each run
// replaces the previous content.
void write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// A catalogue file of shape 3 with two records of 120 characters.
QByteArray catalogueFile() {
    // The header is padded with spaces to 44 characters before its CRLF.
    QByteArray file = QByteArray("103 Etiquetas").leftJustified(44, ' ') + "\r\n";
    const char *records[] = {
        "Avery 5160                              3,969   12,7    66,675  25,4    3,969   0       3x10  0 0 0 "
        "folha_ret.bmp       ",
        "Adesivo p. CD - 116mm(cd)               0       0       116     116     0       0       1x3   0 0 1 "
        "cd.png              ",
    };
    for (const char *r : records) file += QByteArray(r) + "\r\n";
    return file;
}

// Set up once per process: the catalogue file is written and the folder set before
// RefreshStockCatalog. Only Layout.ini changes from run to run.
const QTemporaryDir &programFolder() {
    static QTemporaryDir dir;
    static const bool ready = [] {
        write(dir.filePath("etiquetas.inf"), catalogueFile());
        plat::setProgramDir(dir.path());
        RefreshStockCatalog();
        return true;
    }();
    (void)ready;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString path = programFolder().filePath("Layout.ini");
    write(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    // The layouts read straight from the file are exercised and discarded. The same file is then
    // loaded globally on the next call.
    for (const auto &layout : ReadRecordLayouts(plat::IniFile(path))) {
        layout->RecordLength();
        layout->IndexOf(QStringLiteral("NumCol"));
        layout->ListsShape(3);
    }
    LoadRecordLayouts();
    TLayoutManager layout;
    // A layout that makes selecting the catalogue or listing its models throw ends the run.
    try {
        layout.SelectCatalog(QStringLiteral("Etiquetas"));
        layout.ListModels();
    } catch (const std::exception &) {
        return 0;
    }
    layout.ForceItems = 40;
    layout.PageHeight = 279;
    QImage image(32, 32, QImage::Format_RGB32);
    // The walk stops at the end or after 30 records. An exception while reading one record skips
    // only that record's drawing, so the rest are still drawn.
    for (layout.First(); !layout.AtEnd() && layout.RecordIndex < 30; layout.Next()) {
        try {
            layout.LoadRecord();
            layout.FieldText(100);
            layout.FloatByName(QStringLiteral("TamHoriz"));
        } catch (const std::exception &) {
            continue;
        }
        layout.DrawSheet(image);
    }
    return 0;
}
