#include "designer/printing/PrinterFonts.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>

namespace {
QList<TPrinterFontEntry> &fontList() {
    static QList<TPrinterFontEntry> list;
    return list;
}
}  // namespace

void LoadPrinterFonts() {
    QList<TPrinterFontEntry> &list = fontList();
    list.clear();
    // A family made by several foundries comes once per foundry, as "Name [foundry]"; the user
    // knows it by its name alone, which also selects it.
    static const QRegularExpression foundryTag(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QSet<QString> seen;
    for (const QString &family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family) || !QFontDatabase::isScalable(family)) continue;
        const QString name = QString(family).remove(foundryTag);
        if (seen.contains(name)) continue;
        seen.insert(name);
        list.append({name, kTrueTypeFont});
    }
}

const QList<TPrinterFontEntry> &PrinterFonts() { return fontList(); }
