#pragma once
#include "platform/printer/PrinterBackend.h"

namespace plat {

// The machine's printers through CUPS (the server of CUPS_SERVER, or the local one): queues,
// their media, sources and resolutions as the server reports them, and jobs sent as PDF.
class CupsBackend : public PrinterBackend {
public:
    QList<PrinterDevice> devices() override;
    QString defaultPrinter() override;
    PrinterCapabilities capabilities(const QString &printerName) override;
    void submit(const QString &printerName, const QString &pdfFile, const PrintJobTicket &ticket) override;
};

}  // namespace plat
