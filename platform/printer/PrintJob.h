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
    int pageCount() const { return FPages; }

    // Ends drawing and answers the PDF file (deleted with the job). Throws plat::Error.
    QString finish();

    QSizeF pageSizeMm() const { return FSizeMm; }
    QSize pageSizePixels() const { return FPixels; }
    PrinterResolution resolution() const { return FResolution; }

private:
    class PagePicture;
    void beginPage();
    void openWriter();
    void applyDeviceScale(QPainter &p) const;

    QString FTitle;
    QSizeF FSizeMm;
    PrinterResolution FResolution;
    QSize FPixels;
    int FCopies;
    int FPages = 0;
    bool FFinished = false;

    QTemporaryDir FDir;
    QString FFile;
    std::unique_ptr<QPdfWriter> FWriter;
    std::vector<std::unique_ptr<PagePicture>> FRecorded;
    QPainter FPainter;
};

}  // namespace plat
