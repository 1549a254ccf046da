#include "designer/printing/StockCatalog.h"

#include "designer/printing/UserStockCatalog.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"

#include <QFileInfo>
#include <QFile>
#include <cmath>
#include <limits>

namespace {

std::optional<QList<TDocTypeInfo>> &catalog() {
    static std::optional<QList<TDocTypeInfo>> entries;
    return entries;
}

// Removes the trailing blanks and control characters a fixed-width field is padded with.
QString trimRight(QString text) {
    while (!text.isEmpty() && text.back().unicode() <= 0x20) text.chop(1);
    return text;
}

std::optional<int> headerCode(QByteArrayView bytes) {
    QString text = plat::fromCp1252(bytes).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return int(std::trunc(value));
}

// One family per brand of the user catalogue, whose stocks come sorted by brand.
void appendImportedFamilies(QList<TDocTypeInfo> &entries) {
    const TImportedStockList stocks = ReadUserStocks();
    for (qsizetype first = 0; first < stocks.size();) {
        qsizetype end = first + 1;
        while (end < stocks.size() && stocks[end].Family == stocks[first].Family) ++end;
        TDocTypeInfo family;
        family.Name = stocks[first].Family;
        family.Code = FirstImportedCode + int(entries.size());
        family.Shape = ImportedShape;
        family.Imported = std::make_shared<const TImportedStockList>(stocks.mid(first, end - first));
        entries.append(family);
        first = end;
    }
}

}  // namespace

std::optional<TDocTypeInfo> ParseCatalogHeader(QByteArrayView header) {
    if (header.size() < 44) return std::nullopt;
    const auto code = headerCode(header.sliced(0, 2));
    const auto shape = headerCode(header.sliced(2, 2));
    if (!code || !shape) return std::nullopt;
    TDocTypeInfo info;
    info.Code = *code;
    info.Shape = *shape;
    info.Name = trimRight(plat::fromCp1252(header.sliced(4, 40)));
    return info;
}

void RefreshStockCatalog() {
    QList<TDocTypeInfo> entries;
    for (const QFileInfo &entry : plat::programEntries(QString(), {QStringLiteral("*.inf")})) {
        // A file that cannot be read is left out like one whose header does not parse: one bad
        // file must not take the whole catalogue down.
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly)) continue;
        auto info = ParseCatalogHeader(file.read(CatalogHeaderSize));
        if (!info) continue;
        info->FileName = entry.fileName();
        entries.append(*info);
    }
    appendImportedFamilies(entries);
    catalog() = std::move(entries);
}

const QList<TDocTypeInfo> &StockCatalog() {
    if (!catalog()) RefreshStockCatalog();
    return *catalog();
}

std::optional<QSizeF> PageSizeOfCode(int code) {
    switch (code) {
    case 0: return QSizeF(215, 279);
    case 1: return QSizeF(210, 297);
    case 2: return QSizeF(148, 210);
    default: return std::nullopt;
    }
}
