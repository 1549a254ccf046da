#include "platform/printer/PrintJob.h"

#include "platform/Error.h"

#include <QPageLayout>
#include <QPageSize>
#include <cmath>

namespace plat {

// A recorded page that measures like the job's page, so fonts and sizes resolve as on paper.
class PrintJob::PagePicture : public QPicture {
public:
    PagePicture(QSize pixels, QSizeF mm, PrinterResolution res) : m_pixels(pixels), m_mm(mm), m_res(res) {}

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return m_pixels.width();
        case PdmHeight: return m_pixels.height();
        case PdmWidthMM: return int(std::lround(m_mm.width()));
        case PdmHeightMM: return int(std::lround(m_mm.height()));
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_res.x;
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_res.y;
        default: return QPicture::metric(m);
        }
    }

private:
    QSize m_pixels;
    QSizeF m_mm;
    PrinterResolution m_res;
};

PrintJob::PrintJob(const QString &title, QSizeF pageSizeMm, PrinterResolution resolution, int copiesInFile)
    : m_title(title), m_sizeMm(pageSizeMm), m_resolution(resolution), m_copies(std::max(1, copiesInFile)) {
    if (m_resolution.x <= 0 || m_resolution.y <= 0) m_resolution = {300, 300};
    m_pixels = QSize(int(std::floor(pageSizeMm.width() / 25.4 * m_resolution.x)),
                     int(std::floor(pageSizeMm.height() / 25.4 * m_resolution.y)));
    if (!m_dir.isValid()) throw Error(QStringLiteral("Erro criando pasta temporária de impressão"));
    m_file = m_dir.filePath(QStringLiteral("job.pdf"));
}

PrintJob::~PrintJob() {
    if (m_painter.isActive()) m_painter.end();
}

void PrintJob::applyDeviceScale(QPainter &p) const {
    // The writer has one resolution (the horizontal one); vertical device pixels may differ.
    if (m_resolution.y != m_resolution.x) p.scale(1.0, double(m_resolution.x) / m_resolution.y);
}

void PrintJob::openWriter() {
    m_writer = std::make_unique<QPdfWriter>(m_file);
    m_writer->setTitle(m_title);
    m_writer->setCreator(QStringLiteral("Tessaly"));
    m_writer->setResolution(m_resolution.x);
    m_writer->setPageLayout(QPageLayout(QPageSize(m_sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void PrintJob::beginPage() {
    ++m_pages;
    if (m_copies > 1) {
        m_recorded.push_back(std::make_unique<PagePicture>(m_pixels, m_sizeMm, m_resolution));
        m_painter.begin(m_recorded.back().get());
        return;
    }
    if (!m_writer) {
        openWriter();
        if (!m_painter.begin(m_writer.get()))
            throw Error(QStringLiteral("Erro iniciando documento de impressão"));
    } else {
        m_writer->newPage();
        m_painter.resetTransform();
        m_painter.setClipping(false);
    }
    applyDeviceScale(m_painter);
}

QPainter &PrintJob::painter() {
    if (m_finished) throw Error(QStringLiteral("Trabalho de impressão já encerrado"));
    if (m_pages == 0) beginPage();
    return m_painter;
}

void PrintJob::newPage() {
    if (m_finished) throw Error(QStringLiteral("Trabalho de impressão já encerrado"));
    if (m_pages == 0) beginPage();  // the page being left exists, blank
    if (m_copies > 1) m_painter.end();
    beginPage();
}

QString PrintJob::finish() {
    if (m_finished) return m_file;
    m_finished = true;
    if (m_pages == 0) return {};
    m_painter.end();
    if (m_copies > 1) {
        openWriter();
        if (!m_painter.begin(m_writer.get()))
            throw Error(QStringLiteral("Erro iniciando documento de impressão"));
        // Playing a picture scales it from the toolkit's standard resolution to the device's;
        // the pages were recorded in device pixels already, so that scale is undone.
        const QPicture standard;
        const double undoX = double(standard.logicalDpiX()) / m_writer->logicalDpiX();
        const double undoY = double(standard.logicalDpiY()) / m_writer->logicalDpiY();
        for (int copy = 0; copy < m_copies; ++copy)
            for (size_t page = 0; page < m_recorded.size(); ++page) {
                if (copy > 0 || page > 0) m_writer->newPage();
                m_painter.resetTransform();
                applyDeviceScale(m_painter);
                m_painter.scale(undoX, undoY);
                m_painter.drawPicture(0, 0, *m_recorded[page]);
            }
        m_painter.end();
    }
    m_writer.reset();  // closes the file
    return m_file;
}

}  // namespace plat
