#pragma once
#include <QList>
#include <QString>

// The outline a label of an imported stock is drawn with; its rectangle is always the bounding one.
enum class TLabelOutline { Rectangle, Ellipse, Disc };

// One stock model read from an outside template, as the user catalogue keeps it. Millimetres.
struct TImportedStock {
    QString Family;  // the brand
    QString Model;   // the part
    QString Description;
    QString PageName;  // the named paper size, empty for a size of the template's own
    // The sheet upright, as the printer takes it; for a roll, one label as it leaves the printer.
    double PageWidth = 0;
    double PageHeight = 0;
    // One label as the designer shows it: turned with the sheet when Landscape.
    double LabelWidth = 0;
    double LabelHeight = 0;
    double MarginLeft = 0;
    double MarginTop = 0;
    double ColumnGap = 0;
    double RowGap = 0;
    int Columns = 1;
    int Rows = 1;
    bool Landscape = false;
    // A roll: one label per page, at the label's size.
    bool Continuous = false;
    TLabelOutline Outline = TLabelOutline::Rectangle;
    double CornerRadius = 0;  // rectangles
    double HoleRadius = 0;    // discs
    QString SourceFile;       // absolute path of the template file it came from
};

using TImportedStockList = QList<TImportedStock>;
