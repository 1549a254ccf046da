#pragma once
#include "designer/printing/ImportedStock.h"

#include <QByteArray>
#include <QString>

struct TTemplateImport;

// The user's catalogue of imported stocks: one JSON file in the folder the programs write to,
// beside the program's own catalogue, which is never written.
QString UserStockCatalogFile();

// The stocks of the user catalogue; none when the file is missing or cannot be read. An entry
// whose measures are not a stock's is left out.
TImportedStockList ReadUserStocks();
TImportedStockList ParseUserStocks(const QByteArray &json);
QByteArray UserStocksJson(const TImportedStockList &stocks);

// The user catalogue with an import taken in: what came before from the same files, or under the
// same family and model, gives way to the new stocks; families and models sorted by name.
TImportedStockList MergeImport(const TImportedStockList &stocks, const TTemplateImport &import);

// Takes the import into the user catalogue file and builds the catalogue again. Throws plat::Error
// when the file cannot be written (the old one stays as it was).
void SaveImport(const TTemplateImport &import);
