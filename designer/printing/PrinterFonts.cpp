#include "designer/printing/PrinterFonts.h"

#include <QFontDatabase>

namespace {
QList<TPrinterFontEntry> &fontList() {
    static QList<TPrinterFontEntry> list;
    return list;
}
}  // namespace

void LoadPrinterFonts() {
    QList<TPrinterFontEntry> &list = fontList();
    list.clear();
    for (const QString &family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family) || !QFontDatabase::isScalable(family)) continue;
        list.append({family, kTrueTypeFont});
    }
}

const QList<TPrinterFontEntry> &PrinterFonts() { return fontList(); }
