#pragma once
#include "platform/printer/PrinterTypes.h"

#include <QSize>
#include <QString>

class TLayoutManager;

// The paper of continuous (tractor) stock: as wide as the stock's sheet and as long as one row
// of labels, or as the number of rows that "pageovrr.ini" of the program folder gives the
// stock's family and model. A roll of labels has the label's size, as the roll feeds it: a
// landscape label lies turned on it. Tenths of a millimetre.
QSize ContinuousPaperSize(const TLayoutManager &Layout);
// The same with the overrides read from the given file.
QSize ContinuousPaperSize(const TLayoutManager &Layout, const QString &OverridesFile);

// Puts a roll of labels' paper into the printer's settings: the paper the printer lists at that
// size when it offers one (label printer drivers name the sizes of their rolls), else the size
// as a paper of its own; and the stock's orientation.
void ChooseRollPaper(const TLayoutManager &Layout, const QList<plat::PrinterPaper> &Papers,
                     plat::PrinterSettings &Settings);
