/*
 * Maps between device-mode paper and bin codes and printing-system sizes and keywords by searching
 * two fixed tables in order. kPapers gives each standard code a size in tenths of a millimetre and
 * a name. kBins gives each source keyword a code and a display name. Every lookup returns the
 * first matching entry.
 */
#include "platform/printer/PaperCodes.h"

#include <array>
#include <cstdlib>

namespace plat {

namespace {

struct Paper {
    int code;
    const char *name;
    int width;
    int height;
};

// Sizes in tenths of a millimetre.
constexpr std::array<Paper, 24> kPapers{{
    {1, "Letter", 2159, 2794},     {3, "Tabloid", 2794, 4318},   {4, "Ledger", 4318, 2794},
    {5, "Legal", 2159, 3556},      {6, "Statement", 1397, 2159}, {7, "Executive", 1841, 2667},
    {8, "A3", 2970, 4200},         {9, "A4", 2100, 2970},        {11, "A5", 1480, 2100},
    {12, "B4 (JIS)", 2570, 3640},  {13, "B5 (JIS)", 1820, 2570}, {14, "Folio", 2159, 3302},
    {15, "Quarto", 2150, 2750},    {20, "Envelope #10", 1048, 2413}, {27, "Envelope DL", 1100, 2200},
    {28, "Envelope C5", 1620, 2290}, {29, "Envelope C3", 3240, 4580}, {30, "Envelope C4", 2290, 3240},
    {31, "Envelope C6", 1140, 1620}, {34, "Envelope B5", 1760, 2500}, {37, "Envelope Monarch", 984, 1905},
    {66, "A2", 4200, 5940},        {70, "A6", 1050, 1480},       {42, "B4 (ISO)", 2500, 3530},
}};

struct Bin {
    int code;
    const char *keyword;
    const char *name;
};

// Several keywords share a code (top, upper and tray-1 all give 1), so a code does not identify a
// single keyword.
constexpr std::array<Bin, 14> kBins{{
    {1, "top", "Bandeja superior"},
    {1, "upper", "Bandeja superior"},
    {1, "tray-1", "Bandeja 1"},
    {2, "bottom", "Bandeja inferior"},
    {2, "lower", "Bandeja inferior"},
    {2, "tray-2", "Bandeja 2"},
    {3, "middle", "Bandeja do meio"},
    {3, "tray-3", "Bandeja 3"},
    {4, "manual", "Alimentação manual"},
    {5, "envelope", "Envelope"},
    {7, "auto", "Automático"},
    {8, "tractor", "Formulário contínuo"},
    {11, "large-capacity", "Alta capacidade"},
    {15, "main", "Bandeja principal"},
}};

}  // namespace

int standardPaperCode(int width, int height) {
    // Printing systems round sizes differently: a millimetre either way is the same paper.
    for (const Paper &p : kPapers)
        if (std::abs(p.width - width) <= 10 && std::abs(p.height - height) <= 10) return p.code;
    return 0;
}

bool standardPaperSize(int code, int &width, int &height, QString &name) {
    for (const Paper &p : kPapers)
        if (p.code == code) {
            width = p.width;
            height = p.height;
            name = QString::fromLatin1(p.name);
            return true;
        }
    return false;
}

int standardBinCode(const QString &keyword) {
    for (const Bin &b : kBins)
        if (keyword.compare(QLatin1String(b.keyword), Qt::CaseInsensitive) == 0) return b.code;
    return 0;
}

QString standardBinName(const QString &keyword) {
    for (const Bin &b : kBins)
        if (keyword.compare(QLatin1String(b.keyword), Qt::CaseInsensitive) == 0) return QString::fromUtf8(b.name);
    // An unknown keyword stands as its own name.
    return keyword;
}

}  // namespace plat
