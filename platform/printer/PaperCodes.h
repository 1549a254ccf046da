#pragma once
#include <QString>

namespace plat {

// The device-mode code of a standard paper of this size (tenths of a millimetre, either
// orientation as listed), or 0 when the size is no standard paper.
int standardPaperCode(int width, int height);
// The size and name of a standard paper code; false when the code is unknown.
bool standardPaperSize(int code, int &width, int &height, QString &name);

// The device-mode code of a paper source keyword ("auto", "manual", "tray-1", ...), 0 when
// the keyword has no standard code.
int standardBinCode(const QString &keyword);
// A name for a paper source keyword the printing system gave no name; the keyword itself when
// it is no standard one.
QString standardBinName(const QString &keyword);

}  // namespace plat
