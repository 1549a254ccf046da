#pragma once
#include <QSize>
#include <QString>

class TLayoutManager;

// The paper of continuous (tractor) stock: as wide as the stock's sheet and as long as one row
// of labels, or as the number of rows that "pageovrr.ini" of the program folder gives the
// stock's family and model. Tenths of a millimetre.
QSize ContinuousPaperSize(const TLayoutManager &Layout);
// The same with the overrides read from the given file.
QSize ContinuousPaperSize(const TLayoutManager &Layout, const QString &OverridesFile);
