#pragma once
// The sheet the print tests print on, and what a printed PDF holds, read back with poppler's tools.
#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"

#include <QPointF>
#include <QSizeF>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace print_read_back {

// An A4 sheet of the catalogue: 2 x 5 labels of 96 x 50,8 mm from 8 mm left and 21,5 mm down.
inline void selectTenLabelSheet(TLayoutManager &layout) {
    LoadRecordLayouts();
    RefreshStockCatalog();
    layout.SelectCatalog(QStringLiteral("Herma A4 - Retangulares"));
    layout.SelectModel(QStringLiteral("Herma 4099"));
    layout.PageWidth = 210;
    layout.PageHeight = 297;
}

inline QString runTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of a PDF page and where it lies, in millimetres from the page's top-left corner.
struct Word {
    int page;
    QString text;
    QPointF mm;
};

inline QList<Word> words(const QString &pdf) {
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<Word> out;
    int page = 0;
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        out.append({page, m.captured(3), QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * 25.4 / 72});
    }
    return out;
}

inline QStringList texts(const QList<Word> &list) {
    QStringList out;
    for (const Word &w : list) out << w.text;
    return out;
}

// The size of a PDF's first page in millimetres; empty when it cannot be read.
inline QSizeF pageSizeMm(const QString &pdf) {
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                       .match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * 25.4 / 72 : QSizeF();
}

inline int pageCount(const QString &pdf) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace print_read_back
