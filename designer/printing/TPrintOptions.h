#pragma once
#include <QList>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

// How the labels of a run are counted (FPrintMode).
enum class TPrintMode : uint8_t {
    Items = 0,        // copies of the document, or every record of its data source ("Todos")
    Pages = 1,        // full pages
    CurrentItem = 2,  // copies of the data source's current record, moving through no record
};

// A further document printed after the first in the same run, on the same sheets ("Grade").
struct TGridEntry {
    QString FileName;
    TPrintMode Mode = TPrintMode::Items;  // Items or Pages
    int Copies = 0;                       // 0 for a document bound to a data source
};

// What the print dialog answers for an interactive run. Silent and fax runs ignore it.
struct TPrintOptions {
    // The printer to print on, as an index into the printer list; none keeps the printer in use.
    std::optional<int> PrinterIndex;
    // The paper the job is printed on, millimetres; none keeps the printer's own paper.
    std::optional<QSizeF> PaperMm;
    // The file a printer that writes files writes; empty lets it choose.
    QString OutputFile;
    int Copies = 1;  // the dialog's number: items, pages or copies of the current record
    TPrintMode Mode = TPrintMode::Items;
    QList<quint32> Selection;         // packed positions chosen on the first sheet ("Seleção")
    bool SelectionFirstOnly = false;  // "Somente na 1º página"
    QList<TGridEntry> Grid;  // documents printed after this one, in order
    double BottomMargin = 0;  // "Marg. Inferior" in millimetres; 0 when not ticked
    int ForceItems = 0;       // "Forçar ... items p/ página"; 0 = no limit
    int TopAdjust = 0;        // "Ajuste Topo": millimetres of paper fed before the run; 0 = none
    // "Registros: de ... até ...": the records of the data source a run of every record prints,
    // numbered from 1; LastRecord 0 goes on to the source's last record. Documents of the Grid
    // print all of theirs.
    int FirstRecord = 1;
    int LastRecord = 0;
};
