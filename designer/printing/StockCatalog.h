#pragma once
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// One catalogue file ("*.inf" in the program folder): a family of stock models.
struct TDocTypeInfo {
    QString Name;  // family name from the header
    int Code = 0;
    int Shape = 0;
    QString FileName;  // no folder
};

// Length of a catalogue file's header: codes, family name and its line end.
inline constexpr int CatalogHeaderSize = 46;

// The stock catalogue, built from the program folder on first call (ordered by file name, case
// ignored).
const QList<TDocTypeInfo> &StockCatalog();
// Builds the catalogue again from the program folder (for a changed program folder).
void RefreshStockCatalog();

// Parses a header: two codes of two characters (decimal text, trailing blanks allowed, a comma as
// decimal separator, truncated) and a 40-character name. Empty when the header is shorter than
// its codes and name or a code is not a number.
std::optional<TDocTypeInfo> ParseCatalogHeader(QByteArrayView header);
