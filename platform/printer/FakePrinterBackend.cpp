#include "platform/printer/FakePrinterBackend.h"

#include "platform/Error.h"

#include <QFile>

namespace plat {

void FakePrinterBackend::addPrinter(const PrinterDevice &device, const PrinterCapabilities &capabilities) {
    m_devices.append(device);
    m_capabilities.insert(device.printerName, capabilities);
}

PrinterCapabilities FakePrinterBackend::capabilities(const QString &printerName) {
    ++m_reads;
    if (!m_failure.isEmpty()) throw Error(m_failure);
    const auto it = m_capabilities.constFind(printerName);
    if (it == m_capabilities.constEnd()) throw Error(QStringLiteral("Impressora %1 não encontrada").arg(printerName));
    return *it;
}

void FakePrinterBackend::submit(const QString &printerName, const QString &pdfFile, const PrintJobTicket &ticket) {
    QFile f(pdfFile);
    if (!f.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("Erro lendo arquivo de impressão %1").arg(pdfFile));
    m_jobs.append({printerName, ticket, f.readAll()});
}

}  // namespace plat
