/*
 * Keeps the in-memory backend's state. addPrinter registers a device and its capabilities under
 * the printer name, capabilities answers them or a set failure, and submit stores each job with
 * its file's bytes.
 */
#include "platform/printer/FakePrinterBackend.h"

#include "platform/Error.h"

#include <QFile>

namespace plat {

void FakePrinterBackend::addPrinter(const PrinterDevice &device, const PrinterCapabilities &capabilities) {
    FDevices.append(device);
    FCapabilities.insert(device.printerName, capabilities);
}

PrinterCapabilities FakePrinterBackend::capabilities(const QString &printerName) {
    // The count is taken before any failure, so failed reads count too.
    ++FReads;
    // A failure set through failCapabilities overrides every printer, known or not.
    if (!FFailure.isEmpty()) throw Error(FFailure);
    const auto it = FCapabilities.constFind(printerName);
    if (it == FCapabilities.constEnd()) throw Error(QStringLiteral("Impressora %1 não encontrada").arg(printerName));
    return *it;
}

void FakePrinterBackend::submit(const QString &printerName, const QString &pdfFile, const PrintJobTicket &ticket) {
    QFile f(pdfFile);
    // The file is read whole at submission, so later changes to it do not reach the stored job.
    if (!f.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("Erro lendo arquivo de impressão %1").arg(pdfFile));
    FJobs.append({printerName, ticket, f.readAll()});
}

}  // namespace plat
