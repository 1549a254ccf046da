#include "platform/printer/Printer.h"

#include "platform/Error.h"
#include "platform/printer/CupsBackend.h"
#include "platform/printer/PaperCodes.h"
#include "platform/printer/PdfFileBackend.h"

#include <QDir>
#include <cmath>

namespace plat {

Printer::Printer(std::unique_ptr<PrinterBackend> system, std::unique_ptr<PrinterBackend> files)
    : m_system(std::move(system)), m_files(std::move(files)) {}

Printer::~Printer() = default;

void Printer::ensureList() {
    if (m_listed) return;
    m_entries.clear();
    QStringList fileNames;
    if (m_files)
        for (const PrinterDevice &d : m_files->devices()) fileNames << d.printerName;
    if (m_system) {
        const QString def = m_system->defaultPrinter();
        for (PrinterDevice d : m_system->devices()) {
            d.isDefault = d.printerName == def;
            // A system queue may carry the built-in printer's name; the list needs unique names.
            d.displayName = fileNames.contains(d.printerName, Qt::CaseInsensitive)
                                ? d.printerName + QStringLiteral(" (CUPS)")
                                : d.printerName;
            m_entries.append({m_system.get(), d});
        }
    }
    if (m_files) {
        const bool noDefault = std::none_of(m_entries.begin(), m_entries.end(),
                                            [](const Entry &e) { return e.device.isDefault; });
        // Without a default system printer, the file printer is the default.
        bool makeDefault = noDefault;
        for (PrinterDevice d : m_files->devices()) {
            d.displayName = d.printerName;
            d.isDefault = std::exchange(makeDefault, false);
            m_entries.append({m_files.get(), d});
        }
    }
    m_listed = true;
}

QList<PrinterDevice> Printer::devices() {
    ensureList();
    QList<PrinterDevice> out;
    for (const Entry &e : m_entries) out << e.device;
    return out;
}

QStringList Printer::printers() {
    ensureList();
    QStringList out;
    for (const Entry &e : m_entries) out << e.device.displayName;
    return out;
}

void Printer::refreshPrinters() {
    m_listed = false;
    m_loaded = -2;
}

int Printer::defaultPrinterIndex() {
    ensureList();
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].device.isDefault) return i;
    return m_entries.isEmpty() ? -1 : 0;
}

int Printer::printerIndex() {
    ensureList();
    return m_index >= 0 && m_index < m_entries.size() ? m_index : defaultPrinterIndex();
}

void Printer::setPrinterIndex(int index) {
    ensureList();
    if (index < -1 || index >= m_entries.size())
        throw Error(QStringLiteral("Índice de impressora inválido: %1").arg(index));
    m_index = index;
}

const Printer::Entry &Printer::current() {
    const int i = printerIndex();
    if (i < 0) throw Error(QStringLiteral("Nenhuma impressora instalada"));
    return m_entries[i];
}

PrinterDevice Printer::device() { return current().device; }

QString Printer::printerName() {
    const int i = printerIndex();
    return i >= 0 ? m_entries[i].device.displayName : QString();
}

void Printer::loadCurrent() {
    const int i = printerIndex();
    if (i == m_loaded) return;
    const Entry &e = current();
    m_caps = e.backend->capabilities(e.device.printerName);
    m_settings = m_caps.defaults;
    m_loaded = i;
}

PrinterCapabilities Printer::capabilities() {
    loadCurrent();
    return m_caps;
}

bool Printer::writesFiles() { return current().backend == m_files.get(); }

PrinterSettings Printer::settings() {
    loadCurrent();
    return m_settings;
}

void Printer::setSettings(const PrinterSettings &settings) {
    loadCurrent();
    m_settings = settings;
}

void Printer::setCopies(int copies) {
    loadCurrent();
    m_settings.copies = std::max(1, copies);
}

QSizeF Printer::pageSizeMm() {
    const PrinterSettings s = m_job ? m_jobSettings : settings();
    int w = 0, h = 0;
    if (s.paperCode != kPaperUser) {
        for (const PrinterPaper &p : m_caps.papers)
            if (p.code == s.paperCode && p.width > 0 && p.height > 0) {
                w = p.width;
                h = p.height;
                break;
            }
        QString name;
        if (w == 0) standardPaperSize(s.paperCode, w, h, name);
    }
    if (w == 0 || h == 0) {
        w = s.paperWidth;
        h = s.paperHeight;
    }
    if (w <= 0 || h <= 0) {  // nothing known: A4
        w = 2100;
        h = 2970;
    }
    if (s.orientation == 2) std::swap(w, h);
    return QSizeF(w / 10.0, h / 10.0);
}

PrinterResolution Printer::resolution() {
    if (m_job) return m_job->resolution();
    const PrinterSettings s = settings();
    return s.resolutionX > 0 && s.resolutionY > 0 ? PrinterResolution{s.resolutionX, s.resolutionY}
                                                  : PrinterResolution{300, 300};
}

int Printer::pageWidth() {
    if (m_job) return m_job->pageSizePixels().width();
    return int(pageSizeMm().width() / 25.4 * resolution().x);
}

int Printer::pageHeight() {
    if (m_job) return m_job->pageSizePixels().height();
    return int(pageSizeMm().height() / 25.4 * resolution().y);
}

void Printer::beginDoc() {
    if (m_job) throw Error(QStringLiteral("Impressão em andamento"));
    const Entry &e = current();
    loadCurrent();
    m_jobSettings = m_settings;
    m_jobPrinter = e.device.printerName;
    m_jobBackend = e.backend;
    const int copiesInFile = e.backend->repeatsCopiesInFile() ? m_settings.copies : 1;
    const QSizeF size = pageSizeMm();
    const PrinterResolution res = resolution();
    m_job = std::make_unique<PrintJob>(m_title, size, res, copiesInFile);
}

PrintJobTicket Printer::ticketFor(const PrintJob &job) const {
    PrintJobTicket t;
    t.title = m_title;
    t.copies = std::max(1, m_jobSettings.copies);
    t.resolution = job.resolution();
    t.pageCount = job.pageCount();
    t.outputFile = m_outputFile;
    if (m_jobSettings.paperCode != kPaperUser)
        for (const PrinterPaper &p : m_caps.papers)
            if (p.code == m_jobSettings.paperCode) t.paperKey = p.key;
    const QSize px = job.pageSizePixels();
    t.paperWidth = int(std::lround(px.width() * 254.0 / job.resolution().x));
    t.paperHeight = int(std::lround(px.height() * 254.0 / job.resolution().y));
    if (m_jobSettings.binCode != 0)
        for (const PrinterBin &b : m_caps.bins)
            if (b.code == m_jobSettings.binCode) t.binKey = b.key;
    return t;
}

void Printer::endDoc() {
    if (!m_job) return;
    std::unique_ptr<PrintJob> job = std::move(m_job);
    if (job->pageCount() == 0) return;  // nothing painted: no blank sheet
    const QString file = job->finish();
    m_jobBackend->submit(m_jobPrinter, file, ticketFor(*job));
}

void Printer::abort() { m_job.reset(); }

void Printer::newPage() {
    if (!m_job) throw Error(QStringLiteral("Nenhuma impressão em andamento"));
    m_job->newPage();
}

QPainter &Printer::canvas() {
    if (!m_job) throw Error(QStringLiteral("Nenhuma impressão em andamento"));
    return m_job->painter();
}

void Printer::feedPaper(int tenthsOfMm) {
    if (tenthsOfMm <= 0 || writesFiles()) return;
    const PrinterSettings saved = settings();
    const QString savedTitle = m_title;
    PrinterSettings feed = saved;
    const QSizeF page = pageSizeMm();
    feed.paperCode = kPaperUser;
    feed.paperWidth = int(std::lround(page.width() * 10));
    feed.paperHeight = tenthsOfMm;
    feed.orientation = 1;
    feed.copies = 1;
    m_settings = feed;
    m_title = QStringLiteral("Salto de Página");
    try {
        beginDoc();
        canvas();  // a page exists, blank: it is what moves the paper
        endDoc();
    } catch (...) {
        abort();
        m_settings = saved;
        m_title = savedTitle;
        throw;
    }
    m_settings = saved;
    m_title = savedTitle;
}

namespace {
std::unique_ptr<Printer> &instance() {
    static std::unique_ptr<Printer> p;
    return p;
}
}  // namespace

Printer &printer() {
    auto &p = instance();
    if (!p)
        p = std::make_unique<Printer>(std::make_unique<CupsBackend>(),
                                      std::make_unique<PdfFileBackend>(QDir::homePath() + QStringLiteral("/PDF")));
    return *p;
}

void setPrinter(std::unique_ptr<Printer> instance_) { instance() = std::move(instance_); }

}  // namespace plat
