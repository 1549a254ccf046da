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
    if (Total > 0)
        std::fprintf(stderr, "\r%d de %d itens, página %d ", m_items, Total, PageIndex);
    else
        std::fprintf(stderr, "\r%d itens, página %d ", m_items, PageIndex);
    std::fflush(stderr);
}

void TerminalProgress::Close() {
    if (m_written) std::fputs("\n", stderr);
    m_written = false;
    m_items = 0;
}
