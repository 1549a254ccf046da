/*
 * Keeps the user's imported label stocks in one JSON file: an object whose "stocks" array holds
 * one object per stock. Reading parses the file and drops every entry whose counts or measures
 * fail validation. Saving reads the current file, merges the import into it, writes the result
 * atomically and then rebuilds the stock catalogue. toJson and fromJson use the same keys, and
 * both map the outline through one shared name table.
 */
#include "designer/printing/UserStockCatalog.h"

#include "designer/printing/LabelTemplateReader.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Folders.h"
#include "platform/SaveFile.h"

#include <QCollator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kFileName = QStringLiteral("impressos-importados.json");

const std::pair<TLabelOutline, const char *> kOutlines[] = {
    {TLabelOutline::Rectangle, "rectangle"}, {TLabelOutline::Ellipse, "ellipse"}, {TLabelOutline::Disc, "disc"}};

// An outline missing from the table is written as an empty name, which fromJson matches to
// nothing, leaving the default outline.
QString outlineName(TLabelOutline outline) {
    for (const auto &[value, name] : kOutlines)
        if (value == outline) return QLatin1String(name);
    return {};
}

QJsonObject toJson(const TImportedStock &s) {
    return {{"family", s.Family},          {"model", s.Model},
            {"description", s.Description}, {"page", s.PageName},
            {"pageWidth", s.PageWidth},     {"pageHeight", s.PageHeight},
            {"labelWidth", s.LabelWidth},   {"labelHeight", s.LabelHeight},
            {"marginLeft", s.MarginLeft},   {"marginTop", s.MarginTop},
            {"columnGap", s.ColumnGap},     {"rowGap", s.RowGap},
            {"columns", s.Columns},         {"rows", s.Rows},
            {"landscape", s.Landscape},     {"continuous", s.Continuous},
            {"outline", outlineName(s.Outline)}, {"cornerRadius", s.CornerRadius},
            {"holeRadius", s.HoleRadius},   {"source", s.SourceFile}};
}

// The stock an entry describes, or none when it is not one a sheet could hold.
std::optional<TImportedStock> fromJson(const QJsonObject &o) {
    TImportedStock s;
    s.Family = o.value(QLatin1String("family")).toString();
    s.Model = o.value(QLatin1String("model")).toString();
    s.Description = o.value(QLatin1String("description")).toString();
    s.PageName = o.value(QLatin1String("page")).toString();
    s.SourceFile = o.value(QLatin1String("source")).toString();
    bool measuresOk = true;
    const auto measure = [&](const char *key, double &field, double low) {
        // NaN as the default makes a missing or non-numeric value fail the finiteness test instead
        // of reading as 0.
        const double v = o.value(QLatin1String(key)).toDouble(std::nan(""));
        // One rejected measure rejects the whole entry. Widths, heights and radii start at 0,
        // while margins and gaps may go down to -MaxMeasure.
        if (!std::isfinite(v) || v < low || v > TLayoutManager::MaxMeasure) measuresOk = false;
        else field = v;
    };
    const double lowest = -TLayoutManager::MaxMeasure;
    measure("pageWidth", s.PageWidth, 0);
    measure("pageHeight", s.PageHeight, 0);
    measure("labelWidth", s.LabelWidth, 0);
    measure("labelHeight", s.LabelHeight, 0);
    measure("marginLeft", s.MarginLeft, lowest);
    measure("marginTop", s.MarginTop, lowest);
    measure("columnGap", s.ColumnGap, lowest);
    measure("rowGap", s.RowGap, lowest);
    measure("cornerRadius", s.CornerRadius, 0);
    measure("holeRadius", s.HoleRadius, 0);
    // A missing count reads as 0 and fails the 1 to 1000 range below.
    s.Columns = o.value(QLatin1String("columns")).toInt(0);
    s.Rows = o.value(QLatin1String("rows")).toInt(0);
    s.Landscape = o.value(QLatin1String("landscape")).toBool();
    s.Continuous = o.value(QLatin1String("continuous")).toBool();
    const QString outline = o.value(QLatin1String("outline")).toString();
    for (const auto &[value, name] : kOutlines)
        if (outline == QLatin1String(name)) s.Outline = value;
    const bool counts = s.Columns >= 1 && s.Columns <= 1000 && s.Rows >= 1 && s.Rows <= 1000;
    // The pitch must be positive: a label width of 50 with a column gap of -10 steps 40 and is
    // accepted, but a gap of -60 steps -10 and is rejected.
    const bool steps = s.LabelWidth + s.ColumnGap > 0 && s.LabelHeight + s.RowGap > 0;
    if (!measuresOk || !counts || !steps || !(s.LabelWidth > 0) || !(s.LabelHeight > 0) || s.Family.isEmpty() ||
        s.Model.isEmpty())
        return std::nullopt;
    return s;
}

}  // namespace

QString UserStockCatalogFile() { return plat::writableProgramDir() + kFileName; }

TImportedStockList ParseUserStocks(const QByteArray &json) {
    TImportedStockList stocks;
    // Invalid JSON or a missing "stocks" array yields an empty array, and so no stocks.
    const QJsonArray entries = QJsonDocument::fromJson(json).object().value(QLatin1String("stocks")).toArray();
    for (const QJsonValue &entry : entries)
        if (auto stock = fromJson(entry.toObject())) stocks.append(*stock);
    return stocks;
}

QByteArray UserStocksJson(const TImportedStockList &stocks) {
    QJsonArray entries;
    for (const TImportedStock &s : stocks) entries.append(toJson(s));
    return QJsonDocument(QJsonObject{{"stocks", entries}}).toJson(QJsonDocument::Indented);
}

TImportedStockList ReadUserStocks() {
    QFile file(UserStockCatalogFile());
    // A file that cannot be opened reads like a missing one.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ParseUserStocks(file.readAll());
}

TImportedStockList MergeImport(const TImportedStockList &stocks, const TTemplateImport &import) {
    // The NUL between the parts keeps family "AB" with model "C" apart from "A" with "BC".
    const auto key = [](const TImportedStock &s) { return s.Family + QChar(0) + s.Model; };
    const QSet<QString> files(import.Files.begin(), import.Files.end());
    QSet<QString> names;
    for (const TImportedStock &s : import.Stocks) names.insert(key(s));
    TImportedStockList merged;
    for (const TImportedStock &s : stocks)
        if (!files.contains(s.SourceFile) && !names.contains(key(s))) merged.append(s);
    merged.append(import.Stocks);
    QCollator collator;
    // Numeric mode orders "Model 9" before "Model 10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(merged.begin(), merged.end(), [&](const TImportedStock &a, const TImportedStock &b) {
        // Brands that differ only in case stay apart, each in one piece.
        int family = collator.compare(a.Family, b.Family);
        if (family == 0) family = a.Family.compare(b.Family);
        // Models compare case-insensitively only. Stocks equal on both keys keep their order,
        // which stable_sort preserves.
        return family != 0 ? family < 0 : collator.compare(a.Model, b.Model) < 0;
    });
    return merged;
}

void SaveImport(const TTemplateImport &import) {
    // If the write throws, the catalogue is not rebuilt.
    plat::writeFileAtomically(UserStockCatalogFile(), UserStocksJson(MergeImport(ReadUserStocks(), import)));
    RefreshStockCatalog();
}
