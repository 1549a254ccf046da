#include "tools/batch/TerminalProgress.h"

#include <cstdio>
#include <unistd.h>

TerminalProgress::TerminalProgress() : m_terminal(::isatty(::fileno(stderr)) != 0) {}

void TerminalProgress::ShowItem(const QString &, int, int PageIndex, int Total) {
    ++m_items;
    if (!m_terminal) return;
    if (m_written && m_sinceLine.elapsed() < 200) return;
    m_sinceLine.start();
    m_written = true;
    const int total = Total > 0 ? Total : m_plannedItems;
    const QByteArray page = m_plannedPages > 0 ? QStringLiteral("%1 de %2").arg(PageIndex).arg(m_plannedPages).toUtf8()
                                               : QByteArray::number(PageIndex);
    if (total > 0)
        std::fprintf(stderr, "\r%d de %d itens, página %s ", m_items, total, page.constData());
    else
        std::fprintf(stderr, "\r%d itens, página %s ", m_items, page.constData());
    std::fflush(stderr);
}

void TerminalProgress::SetPlannedTotals(int Items, int Pages) {
    m_plannedItems = Items;
    m_plannedPages = Pages;
}

void TerminalProgress::Close() {
    if (m_written) std::fputs("\n", stderr);
    m_written = false;
    m_items = 0;
    m_plannedItems = 0;
    m_plannedPages = 0;
}
