#pragma once
#include "platform/printer/PrinterTypes.h"

namespace plat {

// A printing system: its printers, what each offers, and the hand-over of finished jobs.
// Jobs arrive as PDF files rendered at the job's resolution. Failures raise plat::Error.
class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;

    virtual QList<PrinterDevice> devices() = 0;
    virtual QString defaultPrinter() = 0;  // empty when the system names none
    virtual PrinterCapabilities capabilities(const QString &printerName) = 0;
    virtual void submit(const QString &printerName, const QString &pdfFile, const PrintJobTicket &ticket) = 0;
    // Whether copies must be repeated inside the file because the printer cannot repeat pages.
    virtual bool repeatsCopiesInFile() const { return false; }
};

}  // namespace plat
