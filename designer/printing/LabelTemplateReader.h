#pragma once
#include "designer/printing/ImportedStock.h"

#include <QByteArray>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

// Reads label templates in the free peer's XML format ("Glabels-templates": one "Template" per stock
// with its "Label-rectangle", "Label-round", "Label-ellipse" or "Label-cd", their "Layout" grids and
// "Meta" categories) into stocks of our catalogue.
//
// A template becomes a sheet of one regular grid (the first of its layouts whose labels lie on the
// page without overlapping, give or take a millimetre; the labels of its other layouts are left
// out and said so), or a roll when its page is exactly one label and its size is "Other" or a
// category names a roll.

// Named paper sizes, upright, in millimetres, by their id ("A4", "US-Letter").
using TPaperSizes = QHash<QString, QSizeF>;

struct TTemplateImport {
    TImportedStockList Stocks;
    // One line per template or file left out: what it is and why.
    QStringList Ignored;
    // Templates imported with something left out.
    QStringList Notes;
    // The template files read, absolute paths.
    QStringList Files;
};

// "N modelos importados, M ignorados", then the reasons and notes, one per line.
QString ImportReport(const TTemplateImport &import);

// The peer's folder of templates on this system, empty when it is not installed.
QString PeerTemplateFolder();

// Reads template files, or every "*.xml" file of a folder. Named sizes come from a
// "paper-sizes.xml" beside the files, else from the peer's folder, else from the usual sizes.
TTemplateImport ReadLabelTemplates(const QStringList &paths);

// Reads one file's content, named sourceFile in the stocks and the messages.
TTemplateImport ReadLabelTemplateText(const QByteArray &xml, const QString &sourceFile, const TPaperSizes &papers);

// The sizes of a "Glabels-paper-sizes" document added to papers; false when it is not one.
bool ReadPaperSizes(const QByteArray &xml, TPaperSizes &papers);
// A4, A5, A3, A6, B4, SRA3, US Letter and US Legal, for files that come without their sizes.
TPaperSizes UsualPaperSizes();

// A length of the format ("2.625in", "210mm", "1.5cm", "9pt", "1pc"; a bare number is in points)
// in millimetres; empty when it is not one.
std::optional<double> ParseTemplateLength(const QString &text);
