/*
 * Counts every item but draws only when stderr is a terminal. It rewrites one line with a carriage
 * return at most once every 200 ms. The total comes from the engine when it is positive, and from
 * the planned totals otherwise. Close ends the line and resets the counts for the next run.
 */
#include "tools/batch/TerminalProgress.h"

#include <cstdio>
#include <unistd.h>

TerminalProgress::TerminalProgress() : FTerminal(::isatty(::fileno(stderr)) != 0) {}

void TerminalProgress::ShowItem(const QString &, int, int PageIndex, int Total) {
    ++FItems;
    if (!FTerminal) return;
    // The first call always draws. Later calls within 200 ms are skipped, though FItems has
    // already counted them.
    if (FWritten && FSinceLine.elapsed() < 200) return;
    FSinceLine.start();
    FWritten = true;
    const int total = Total > 0 ? Total : FPlannedItems;
    // With 4 planned pages and PageIndex 2, the page is shown as "2 de 4".
    const QByteArray page = FPlannedPages > 0 ? QStringLiteral("%1 de %2").arg(PageIndex).arg(FPlannedPages).toUtf8()
                                               : QByteArray::number(PageIndex);
    if (total > 0)
        std::fprintf(stderr, "\r%d de %d itens, página %s ", FItems, total, page.constData());
    else
        std::fprintf(stderr, "\r%d itens, página %s ", FItems, page.constData());
    std::fflush(stderr);
}

void TerminalProgress::SetPlannedTotals(int Items, int Pages) {
    FPlannedItems = Items;
    FPlannedPages = Pages;
}

void TerminalProgress::Close() {
    if (FWritten) std::fputs("\n", stderr);
    FWritten = false;
    FItems = 0;
    FPlannedItems = 0;
    FPlannedPages = 0;
}
