#pragma once
#include <QStringList>

class QComboBox;
class QListWidget;
class QPainter;
class QPalette;
class QRect;

// The font name and size lists of the designer: printer fonts with their type marks, and the
// sizes offered.
namespace fontlists {

// The printer's fonts, read once on first need.
QStringList fontNames();
// 5 to 19, then 25 to 50 by fives, 60 and 70.
QStringList sizeItems();
// The name at left + 32, then "R", "D", "T" in bold navy for raster, device and TrueType fonts.
void paintFontItem(QPainter &painter, const QRect &rect, int row, bool selected, const QPalette &palette);
// Fills an owner-drawn font list or drop-down list.
void fillFontList(QListWidget &list);
void fillFontList(QComboBox &combo);

}  // namespace fontlists
