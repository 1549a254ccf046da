/*
 * Keeps the program's printer list, built from a printing-system backend and a file backend,
 * together with the printer in use, its settings and the job being printed. The list is built once
 * by ensureList and held until refreshPrinters. Capabilities and settings are loaded by
 * loadCurrent only when the resolved printer index changes, so the printer's own defaults replace
 * FSettings only on a switch. beginDoc copies the settings, queue name and backend into the FJob
 * fields, and endDoc submits the finished file to that backend even if the selection changed
 * during the job. printer() creates the process-wide instance lazily; setPrinter replaces it.
 */
#include "platform/printer/Printer.h"

#include "platform/Error.h"
#include "platform/printer/CupsBackend.h"
#include "platform/printer/PaperCodes.h"
#include "platform/printer/PdfFileBackend.h"

#include <QDir>
#include <cmath>

namespace plat {

Printer::Printer(std::unique_ptr<PrinterBackend> system, std::unique_ptr<PrinterBackend> files)
    : FSystem(std::move(system)), FFiles(std::move(files)) {}

Printer::~Printer() = default;

// System queues come first, then file printers, so indexes from devices() and printers() match
// FEntries. A system queue whose name equals a file printer's, ignoring case, is listed with "
// (CUPS)" appended: a queue "pdf" beside a file printer "PDF" becomes "pdf (CUPS)".
void Printer::ensureList() {
    if (FListed) return;
    FEntries.clear();
    QStringList fileNames;
    if (FFiles)
        for (const PrinterDevice &d : FFiles->devices()) fileNames << d.printerName;
    if (FSystem) {
        const QString def = FSystem->defaultPrinter();
        for (PrinterDevice d : FSystem->devices()) {
            d.isDefault = d.printerName == def;
            // A system queue may carry the built-in printer's name; the list needs unique names.
            d.displayName = fileNames.contains(d.printerName, Qt::CaseInsensitive)
                                ? d.printerName + QStringLiteral(" (CUPS)")
                                : d.printerName;
            FEntries.append({FSystem.get(), d});
        }
    }
    if (FFiles) {
        const bool noDefault = std::none_of(FEntries.begin(), FEntries.end(),
                                            [](const Entry &e) { return e.device.isDefault; });
        // Without a default system printer, the file printer is the default.
        bool makeDefault = noDefault;
        for (PrinterDevice d : FFiles->devices()) {
            d.displayName = d.printerName;
            // Only the first file device can become default, and only when no system queue is the
            // default: exchange hands out true once and false afterwards.
            d.isDefault = std::exchange(makeDefault, false);
            FEntries.append({FFiles.get(), d});
        }
    }
    FListed = true;
}

QList<PrinterDevice> Printer::devices() {
    ensureList();
    QList<PrinterDevice> out;
    for (const Entry &e : FEntries) out << e.device;
    return out;
}

QStringList Printer::printers() {
    ensureList();
    QStringList out;
    for (const Entry &e : FEntries) out << e.device.displayName;
    return out;
}

// -2 never equals a resolved index (-1 or one of 0 and up), so the next loadCurrent reloads even
// if the index stays the same. FIndex is kept; if the new list is shorter, printerIndex falls back
// to the default.
void Printer::refreshPrinters() {
    FListed = false;
    FLoaded = -2;
}

// Returns the first entry flagged default, otherwise 0, and -1 only when the list is empty.
int Printer::defaultPrinterIndex() {
    ensureList();
    for (int i = 0; i < FEntries.size(); ++i)
        if (FEntries[i].device.isDefault) return i;
    return FEntries.isEmpty() ? -1 : 0;
}

// Both -1 and an index left out of range after a refresh resolve to the default printer.
int Printer::printerIndex() {
    ensureList();
    return FIndex >= 0 && FIndex < FEntries.size() ? FIndex : defaultPrinterIndex();
}

void Printer::setPrinterIndex(int index) {
    ensureList();
    if (index < -1 || index >= FEntries.size())
        throw Error(QStringLiteral("Índice de impressora inválido: %1").arg(index));
    FIndex = index;
}

const Printer::Entry &Printer::current() {
    const int i = printerIndex();
    if (i < 0) throw Error(QStringLiteral("Nenhuma impressora instalada"));
    return FEntries[i];
}

PrinterDevice Printer::device() { return current().device; }

// Unlike device(), this does not throw when there is no printer.
QString Printer::printerName() {
    const int i = printerIndex();
    return i >= 0 ? FEntries[i].device.displayName : QString();
}

// Compares resolved indexes, so selecting -1 and then the default printer's explicit index keeps
// the settings. With no printer, i is -1 and current() throws.
void Printer::loadCurrent() {
    const int i = printerIndex();
    if (i == FLoaded) return;
    const Entry &e = current();
    FCaps = e.backend->capabilities(e.device.printerName);
    FSettings = FCaps.defaults;
    FLoaded = i;
}

PrinterCapabilities Printer::capabilities() {
    loadCurrent();
    return FCaps;
}

bool Printer::writesFiles() { return current().backend == FFiles.get(); }

PrinterSettings Printer::settings() {
    loadCurrent();
    return FSettings;
}

void Printer::setSettings(const PrinterSettings &settings) {
    loadCurrent();
    FSettings = settings;
}

void Printer::setCopies(int copies) {
    loadCurrent();
    FSettings.copies = std::max(1, copies);
}

// The size is looked up in this order: the printer's listed paper with that code and a positive
// size, then standardPaperSize by code, then the settings' own width and height, then A4. Sizes
// are in tenths of a millimetre, so A4 landscape comes out as 297 × 210 mm.
QSizeF Printer::pageSizeMm() {
    const PrinterSettings s = FJob ? FJobSettings : settings();
    int w = 0, h = 0;
    if (s.paperCode != kPaperUser) {
        for (const PrinterPaper &p : FCaps.papers)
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
    if (FJob) return FJob->resolution();
    const PrinterSettings s = settings();
    return s.resolutionX > 0 && s.resolutionY > 0 ? PrinterResolution{s.resolutionX, s.resolutionY}
                                                  : PrinterResolution{300, 300};
}

// Millimetres to inches, times dots per inch, truncated: A4 portrait at 300 dpi gives 210 / 25.4 ×
// 300 = 2480.3, so 2480.
int Printer::pageWidth() {
    if (FJob) return FJob->pageSizePixels().width();
    return int(pageSizeMm().width() / 25.4 * resolution().x);
}

int Printer::pageHeight() {
    if (FJob) return FJob->pageSizePixels().height();
    return int(pageSizeMm().height() / 25.4 * resolution().y);
}

// FJob must be created last, because pageSizeMm and resolution read from the job once it exists. A
// backend that cannot repeat pages gets the copies rendered into the file; any other backend gets
// one copy and the count in the ticket.
void Printer::beginDoc() {
    if (FJob) throw Error(QStringLiteral("Impressão em andamento"));
    const Entry &e = current();
    loadCurrent();
    FJobSettings = FSettings;
    FJobPrinter = e.device.printerName;
    FJobBackend = e.backend;
    const int copiesInFile = e.backend->repeatsCopiesInFile() ? FSettings.copies : 1;
    const QSizeF size = pageSizeMm();
    const PrinterResolution res = resolution();
    FJob = std::make_unique<PrintJob>(FTitle, size, res, copiesInFile);
}

// When several listed papers or bins share a code, the loop keeps the last match. No match, or a
// user-sized paper, leaves the key empty.
PrintJobTicket Printer::ticketFor(const PrintJob &job) const {
    PrintJobTicket t;
    t.title = FTitle;
    t.copies = std::max(1, FJobSettings.copies);
    t.resolution = job.resolution();
    t.pageCount = job.pageCount();
    t.outputFile = FOutputFile;
    if (FJobSettings.paperCode != kPaperUser)
        for (const PrinterPaper &p : FCaps.papers)
            if (p.code == FJobSettings.paperCode) t.paperKey = p.key;
    // The page's size as asked for, not its whole pixels: those fall short of it by up to a pixel.
    t.paperWidth = int(std::lround(job.pageSizeMm().width() * 10));
    t.paperHeight = int(std::lround(job.pageSizeMm().height() * 10));
    // The paper as it feeds, as listed papers are: a landscape job's pages lie turned on it, and
    // a label printer can only take its roll's width across.
    if (FJobSettings.orientation == 2) std::swap(t.paperWidth, t.paperHeight);
    // Bin code 0 leaves binKey empty, so the printer picks the source.
    if (FJobSettings.binCode != 0)
        for (const PrinterBin &b : FCaps.bins)
            if (b.code == FJobSettings.binCode) t.binKey = b.key;
    return t;
}

// The job is moved out first, so printing() is false even if finish or submit throws. A job with
// no pages is dropped without being submitted.
void Printer::endDoc() {
    if (!FJob) return;
    std::unique_ptr<PrintJob> job = std::move(FJob);
    if (job->pageCount() == 0) return;  // nothing painted: no blank sheet
    const QString file = job->finish();
    FJobBackend->submit(FJobPrinter, file, ticketFor(*job));
}

// Discards the job without finishing or submitting it.
void Printer::abort() { FJob.reset(); }

void Printer::newPage() {
    if (!FJob) throw Error(QStringLiteral("Nenhuma impressão em andamento"));
    FJob->newPage();
}

QPainter &Printer::canvas() {
    if (!FJob) throw Error(QStringLiteral("Nenhuma impressão em andamento"));
    return FJob->painter();
}

// Swaps in one copy of a portrait, user-sized page with the current page's width and the requested
// length, plus its own title, prints it blank, and restores both afterwards whether or not it
// fails. With A4 portrait and 150, the page is 2100 × 150 tenths.
void Printer::feedPaper(int tenthsOfMm) {
    if (tenthsOfMm <= 0 || writesFiles()) return;
    // Calling settings() here loads the current printer first, so the loadCurrent inside beginDoc
    // will not overwrite the feed settings with the printer's defaults.
    const PrinterSettings saved = settings();
    const QString savedTitle = FTitle;
    PrinterSettings feed = saved;
    const QSizeF page = pageSizeMm();
    feed.paperCode = kPaperUser;
    feed.paperWidth = int(std::lround(page.width() * 10));
    feed.paperHeight = tenthsOfMm;
    feed.orientation = 1;
    feed.copies = 1;
    FSettings = feed;
    FTitle = QStringLiteral("Salto de Página");
    try {
        beginDoc();
        canvas();  // a page exists, blank: it is what moves the paper
        endDoc();
    } catch (...) {
        abort();
        FSettings = saved;
        FTitle = savedTitle;
        throw;
    }
    FSettings = saved;
    FTitle = savedTitle;
}

namespace {
std::unique_ptr<Printer> &instance() {
    static std::unique_ptr<Printer> p;
    return p;
}
}  // namespace

// On first use, creates a printer over CUPS and a PDF file backend that writes into the "PDF"
// folder under the home directory.
Printer &printer() {
    auto &p = instance();
    if (!p)
        p = std::make_unique<Printer>(std::make_unique<CupsBackend>(),
                                      std::make_unique<PdfFileBackend>(QDir::homePath() + QStringLiteral("/PDF")));
    return *p;
}

// The previous instance is destroyed here, so a reference taken from printer() earlier must not be
// held across this call.
void setPrinter(std::unique_ptr<Printer> instance_) { instance() = std::move(instance_); }

}  // namespace plat
