#pragma once
#include "designer/printing/TPrintOptions.h"

#include <QList>
#include <QPair>
#include <QString>

// The queue of documents of the print dialog ("Grade"): each row's "Cópias" cell says how much
// of its document to print; the first row stands for the document being printed.
namespace PrintQueue {

// The largest count a queue cell can carry: it travels in 16 bits.
constexpr int MaxCopies = 65535;

QString DataSourceCell();  // "(banco de dados)"
// "12 página(s)" or "3 item(s)".
QString CopiesCell(int Copies, bool Pages);
// The cell packed as the run reads it: count in the high 16 bits, mode (0 items, 1 pages) in the low.
quint32 PackCell(const QString &Cell);
// Every row as (document, packed cell); empty when the first row's cell is empty.
QList<QPair<QString, quint32>> GridList(const QList<QPair<QString, QString>> &Rows);
// The documents the run prints after the first row's.
QList<TGridEntry> GridEntries(const QList<QPair<QString, quint32>> &List);

}  // namespace PrintQueue
