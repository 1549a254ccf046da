#pragma once
#include "designer/printing/ImportedStock.h"

#include <QByteArrayView>
#include <QList>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

// One family of stock models: a catalogue file ("*.inf" in the program folder), or a brand of the
// user catalogue's imported stocks.
struct TDocTypeInfo {
    QString Name;  // family name from the header
    int Code = 0;
    int Shape = 0;
    QString FileName;  // no folder
    // The models of an imported family, in order; null for a catalogue file.
    std::shared_ptr<const TImportedStockList> Imported;
};

// The shape code of imported families: each model carries its own outline.
inline constexpr int ImportedShape = 100;
// Imported families are numbered from here, past any code a catalogue file's two characters hold.
inline constexpr int FirstImportedCode = 100;

// Length of a catalogue file's header: codes, family name and its line end.
inline constexpr int CatalogHeaderSize = 46;

// The stock catalogue, built from the program folder on first call (ordered by file name, case
// ignored), followed by the user catalogue's families (by brand).
const QList<TDocTypeInfo> &StockCatalog();
// Builds the catalogue again from the program folder and the user catalogue (after an import, or
// for a changed program folder).
void RefreshStockCatalog();

// Parses a header: two codes of two characters (decimal text, trailing blanks allowed, a comma as
// decimal separator, truncated) and a 40-character name. Empty when the header is shorter than
// its codes and name or a code is not a number.
std::optional<TDocTypeInfo> ParseCatalogHeader(QByteArrayView header);

// The sheet of a catalogue model's size code ("Pagina"): US letter, A4, A5, in millimetres; empty
// for the other codes, whose models keep the sheet they have.
std::optional<QSizeF> PageSizeOfCode(int code);
