#include "designer/printing/PrinterFonts.h"

#include "platform/FontSubstitutes.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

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
    // Documents name the office families; where fontconfig draws one with a family of the same
    // metrics, the name is offered as it is, so that a text keeps it.
    const QStringList documentFamilies = {
        QStringLiteral("Arial"),     QStringLiteral("Arial Narrow"), QStringLiteral("Calibri"),
        QStringLiteral("Cambria"),   QStringLiteral("Courier"),      QStringLiteral("Courier New"),
        QStringLiteral("Georgia"),   QStringLiteral("Helvetica"),    QStringLiteral("Times"),
        QStringLiteral("Times New Roman")};
    for (const QString &name : plat::metricSubstitutedFamilies(documentFamilies))
        if (!seen.contains(name))
            list.append({name, kTrueTypeFont});
    std::sort(list.begin(), list.end(), [](const TPrinterFontEntry &a, const TPrinterFontEntry &b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
}

const QList<TPrinterFontEntry> &PrinterFonts() { return fontList(); }
