#pragma once
#include "platform/printer/PrinterTypes.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSizeF>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace plat {

// One print job being drawn: pages painted in device pixels of the job's resolution, kept as a
// PDF file of that page size. Nothing exists until the first page is painted, so a job that
// never painted has no pages. When the printer cannot repeat pages itself, the pages are
// recorded and the file holds them copies times over.
class PrintJob {
public:
    PrintJob(const QString &title, QSizeF pageSizeMm, PrinterResolution resolution, int copiesInFile);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // The painter of the current page; the first call begins the first page.
    QPainter &painter();
    void newPage();
    int pageCount() const { return m_pages; }

    // Ends drawing and answers the PDF file (deleted with the job). Throws plat::Error.
    QString finish();

    QSize pageSizePixels() const { return m_pixels; }
    PrinterResolution resolution() const { return m_resolution; }

private:
    class PagePicture;
    void beginPage();
    void openWriter();
    void applyDeviceScale(QPainter &p) const;

    QString m_title;
    QSizeF m_sizeMm;
    PrinterResolution m_resolution;
    QSize m_pixels;
    int m_copies;
    int m_pages = 0;
    bool m_finished = false;

    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::vector<std::unique_ptr<PagePicture>> m_recorded;
    QPainter m_painter;
};

}  // namespace plat
