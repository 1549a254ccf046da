/*
 * Converts the print dialog's queue rows between the cell text the user sees and the 32-bit value
 * the print run reads, and from those packed values to the run's entries. GridList keeps row
 * order, so GridEntries can skip index 0, the row of the document being printed.
 */
#include "designer/printing/PrintQueue.h"

namespace PrintQueue {

QString DataSourceCell() { return QStringLiteral("(banco de dados)"); }

QString CopiesCell(int Copies, bool Pages) {
    return QString::number(Copies) + (Pages ? QStringLiteral(" página(s)") : QStringLiteral(" item(s)"));
}

quint32 PackCell(const QString &Cell) {
    // The data-source cell packs to 0: zero copies, mode items.
    if (Cell == DataSourceCell()) return 0;
    const qsizetype space = Cell.indexOf(u' ');
    // The text before the first blank is the count, held to 0..MaxCopies so it fits 16 bits; "12
    // página(s)" packs to 12 << 16 | 1 = 786433.
    const int count = std::clamp(Cell.left(space).toInt(), 0, MaxCopies);
    const quint32 mode = space >= 0 && Cell.mid(space + 1) == QStringLiteral("página(s)") ? 1 : 0;
    return quint32(count) << 16 | mode;
}

QList<QPair<QString, quint32>> GridList(const QList<QPair<QString, QString>> &Rows) {
    QList<QPair<QString, quint32>> list;
    if (Rows.isEmpty() || Rows.first().first.isEmpty()) return list;
    for (const auto &[copies, document] : Rows) list.append({document, PackCell(copies)});
    return list;
}

QList<TGridEntry> GridEntries(const QList<QPair<QString, quint32>> &List) {
    QList<TGridEntry> entries;
    for (qsizetype i = 1; i < List.size(); ++i) {
        TGridEntry e;
        e.FileName = List[i].first;
        e.Mode = (List[i].second & 0xFFFF) == 1 ? TPrintMode::Pages : TPrintMode::Items;
        e.Copies = int(List[i].second >> 16);
        entries.append(e);
    }
    return entries;
}

}  // namespace PrintQueue
