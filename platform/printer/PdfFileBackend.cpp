/*
 * Implements the built-in PDF printer. devices reports one local device whose port is the folder.
 * capabilities offers A4 and Letter at 300 or 600 dpi, whatever name is asked. submit copies the
 * job's PDF to the ticket's output file or to a new file in the folder, named from the title by
 * baseName, and records the path in lastFile.
 */
#include "platform/printer/PdfFileBackend.h"

#include "platform/Error.h"
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>

namespace plat {

namespace {
const QString kName = QStringLiteral("PDF");

// A file name out of a title: no folder separators or characters that trouble other systems.
QString baseName(const QString &title) {
    // For example, "../Relatório: 2" becomes ".._Relatório_ 2" after replacement, then
    // "_Relatório_ 2" once the leading dots are removed, so a name never starts with a dot.
    QString name = title.trimmed();
    for (QChar &c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
            c == u'>' || c == u'|' || c.category() == QChar::Other_Control)
            c = u'_';
    while (name.startsWith(u'.')) name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("Tessaly") : name;
}
}  // namespace

PdfFileBackend::PdfFileBackend(QString folder) : FFolder(std::move(folder)) {}

QList<PrinterDevice> PdfFileBackend::devices() {
    PrinterDevice d;
    d.printerName = kName;
    d.portName = QDir::toNativeSeparators(FFolder);
    d.driverName = QStringLiteral("Arquivo PDF");
    d.comment = QStringLiteral("Grava cada impressão num arquivo PDF");
    d.attributes = kAttributeLocal;
    return {d};
}

PrinterCapabilities PdfFileBackend::capabilities(const QString &) {
    PrinterCapabilities c;
    c.papers = {{QStringLiteral("A4"), QStringLiteral("iso_a4_210x297mm"), 2100, 2970, kPaperA4},
                {QStringLiteral("Letter"), QStringLiteral("na_letter_8.5x11in"), 2159, 2794, kPaperLetter}};
    c.resolutions = {{300, 300}, {600, 600}};
    c.defaults.paperCode = kPaperA4;
    c.defaults.paperWidth = 2100;
    c.defaults.paperHeight = 2970;
    c.defaults.resolutionX = 300;
    c.defaults.resolutionY = 300;
    return c;
}

void PdfFileBackend::submit(const QString &, const QString &pdfFile, const PrintJobTicket &ticket) {
    // This is checked before any folder or file is created.
    if (!QFile::exists(pdfFile)) throw Error(QStringLiteral("Erro lendo arquivo de impressão %1").arg(pdfFile));
    // The job's file is copied in blocks: a long run's PDF is never held in memory whole.
    if (!ticket.outputFile.isEmpty()) {
        copyFileAtomically(pdfFile, ticket.outputFile);
        // An explicit output file is used as given, with no numbering.
        FLastFile = ticket.outputFile;
        return;
    }
    if (!QDir().mkpath(FFolder)) throw Error(QStringLiteral("Erro criando a pasta %1").arg(FFolder));
    const QString base = QDir(FFolder).filePath(baseName(ticket.title));
    // Reserving the name by creating the file keeps two jobs from ever taking the same one.
    for (int n = 0;; ++n) {
        // For example: Report.pdf, then Report-1.pdf, Report-2.pdf and so on.
        const QString name = n == 0 ? base + QStringLiteral(".pdf") : QStringLiteral("%1-%2.pdf").arg(base).arg(n);
        QFile reserve(name);
        // NewOnly fails when the file already exists, sending the loop on to the next number.
        if (reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            reserve.close();
            try {
                copyFileAtomically(pdfFile, name);
            } catch (...) {
                // The reserved empty file is removed so a failed copy leaves nothing behind.
                QFile::remove(name);
                throw;
            }
            FLastFile = name;
            return;
        }
        // The open failed although no file exists there, so another number would not help;
        // throwing ends the loop.
        if (!reserve.exists()) throw Error(QStringLiteral("Erro gravando arquivo %1: %2").arg(name, reserve.errorString()));
    }
}

}  // namespace plat
