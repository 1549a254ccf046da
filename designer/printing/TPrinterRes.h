#pragma once
#include <QString>

// One resolution of a printer, dots per inch; Index is its place in the printer's list.
class TPrinterRes {
public:
    QString Text;  // "600 x 600"
    int X = 0;
    int Y = 0;
    int Index = 0;
};
