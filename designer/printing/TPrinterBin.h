#pragma once
#include <QString>

// One paper source (bin) of a printer.
class TPrinterBin {
public:
    QString Name;
    int BinCode = 0;
};
