#pragma once
#include <QString>

// One paper size of a printer; sizes in tenths of a millimetre.
class TPrinterPage {
public:
    QString Name;
    int Width = 0;
    int Height = 0;
    int PaperCode = 0;
};
