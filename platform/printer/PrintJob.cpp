/*
 * Draws a print job into a temporary PDF. With one copy, painter and newPage draw directly onto a
 * QPdfWriter opened with the first page. With more copies, each page is recorded into a
 * PagePicture, and finish opens the writer and plays all pages that many times. Pages begin lazily
 * through painter or newPage; once finish has run, both throw.
 */
#include "platform/printer/PrintJob.h"

#include "platform/Error.h"

#include <QPageLayout>
#include <QPageSize>
#include <cmath>

namespace plat {

// A recorded page that measures like the job's page, so fonts and sizes resolve as on paper.
class PrintJob::PagePicture : public QPicture {
public:
    PagePicture(QSize pixels, QSizeF mm, PrinterResolution res) : FPixels(pixels), FMm(mm), FRes(res) {}

protected:
    // Reports the job's page pixels, millimetres and dpi, so painting on the recording resolves
    // fonts and lengths as on the PDF page; other metrics come from QPicture.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return FPixels.width();
        case PdmHeight: return FPixels.height();
        case PdmWidthMM: return int(std::lround(FMm.width()));
        case PdmHeightMM: return int(std::lround(FMm.height()));
        case PdmDpiX:
        case PdmPhysicalDpiX: return FRes.x;
        case PdmDpiY:
        case PdmPhysicalDpiY: return FRes.y;
        default: return QPicture::metric(m);
        }
    }

private:
    QSize FPixels;
    QSizeF FMm;
    PrinterResolution FRes;
};

PrintJob::PrintJob(const QString &title, QSizeF pageSizeMm, PrinterResolution resolution, int copiesInFile)
    : FTitle(title), FSizeMm(pageSizeMm), FResolution(resolution), FCopies(std::max(1, copiesInFile)) {
    if (FResolution.x <= 0 || FResolution.y <= 0) FResolution = {300, 300};
    // Pixels are rounded down: 210 by 297 mm at 300 dpi gives 2480.3 by 3507.9, hence 2480 by
    // 3507.
    FPixels = QSize(int(std::floor(pageSizeMm.width() / 25.4 * FResolution.x)),
                     int(std::floor(pageSizeMm.height() / 25.4 * FResolution.y)));
    if (!FDir.isValid()) throw Error(QStringLiteral("Erro criando pasta temporária de impressão"));
    FFile = FDir.filePath(QStringLiteral("job.pdf"));
}

PrintJob::~PrintJob() {
    // A job dropped before finish still has an active painter, which is ended here on its device.
    if (FPainter.isActive()) FPainter.end();
}

void PrintJob::applyDeviceScale(QPainter &p) const {
    // The writer has one resolution (the horizontal one); vertical device pixels may differ.
    if (FResolution.y != FResolution.x) p.scale(1.0, double(FResolution.x) / FResolution.y);
}

void PrintJob::openWriter() {
    FWriter = std::make_unique<QPdfWriter>(FFile);
    FWriter->setTitle(FTitle);
    FWriter->setCreator(QStringLiteral("Tessaly"));
    FWriter->setResolution(FResolution.x);
    // Zero margins put pixel 0,0 at the page corner.
    FWriter->setPageLayout(QPageLayout(QPageSize(FSizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void PrintJob::beginPage() {
    ++FPages;
    if (FCopies > 1) {
        // Recorded pages get no device scale here; it is applied when they are played back in
        // finish.
        FRecorded.push_back(std::make_unique<PagePicture>(FPixels, FSizeMm, FResolution));
        FPainter.begin(FRecorded.back().get());
        return;
    }
    if (!FWriter) {
        openWriter();
        if (!FPainter.begin(FWriter.get()))
            throw Error(QStringLiteral("Erro iniciando documento de impressão"));
    } else {
        FWriter->newPage();
        // Transform and clipping are reset so the previous page's state does not carry over, then
        // the device scale is applied again.
        FPainter.resetTransform();
        FPainter.setClipping(false);
    }
    applyDeviceScale(FPainter);
}

QPainter &PrintJob::painter() {
    if (FFinished) throw Error(QStringLiteral("Trabalho de impressão já encerrado"));
    if (FPages == 0) beginPage();
    return FPainter;
}

void PrintJob::newPage() {
    if (FFinished) throw Error(QStringLiteral("Trabalho de impressão já encerrado"));
    if (FPages == 0) beginPage();  // the page being left exists, blank
    // The current picture's painter is ended before the next picture starts recording.
    if (FCopies > 1) FPainter.end();
    beginPage();
}

QString PrintJob::finish() {
    if (FFinished) return FFile;
    FFinished = true;
    // A job with no pages returns an empty path and writes no file.
    if (FPages == 0) return {};
    FPainter.end();
    if (FCopies > 1) {
        openWriter();
        if (!FPainter.begin(FWriter.get()))
            throw Error(QStringLiteral("Erro iniciando documento de impressão"));
        // Playing a picture scales it from the toolkit's standard resolution to the device's;
        // the pages were recorded in device pixels already, so that scale is undone.
        const QPicture standard;
        // For example, if the picture reports 96 dpi and the writer 300, the factor is 0.32.
        const double undoX = double(standard.logicalDpiX()) / FWriter->logicalDpiX();
        const double undoY = double(standard.logicalDpiY()) / FWriter->logicalDpiY();
        // Copies are collated: every page of the first copy, then every page of the next.
        for (int copy = 0; copy < FCopies; ++copy)
            for (size_t page = 0; page < FRecorded.size(); ++page) {
                if (copy > 0 || page > 0) FWriter->newPage();
                FPainter.resetTransform();
                applyDeviceScale(FPainter);
                // The device scale comes first and the undo second, so the recorded device pixels
                // land at writer scale.
                FPainter.scale(undoX, undoY);
                FPainter.drawPicture(0, 0, *FRecorded[page]);
            }
        FPainter.end();
    }
    FWriter.reset();  // closes the file
    return FFile;
}

}  // namespace plat
