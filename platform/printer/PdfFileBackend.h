#pragma once
#include "platform/printer/PrinterBackend.h"

namespace plat {

// The built-in printer "PDF": every finished job becomes a PDF file in its folder, named after
// the job's title ("Tessaly" when untitled), never replacing a file that exists ("-1", "-2", ...
// are appended), or exactly the file the caller named. Copies repeat the pages in the file.
class PdfFileBackend : public PrinterBackend {
public:
    explicit PdfFileBackend(QString folder);

    QList<PrinterDevice> devices() override;
    QString defaultPrinter() override { return {}; }
    PrinterCapabilities capabilities(const QString &printerName) override;
    void submit(const QString &printerName, const QString &pdfFile, const PrintJobTicket &ticket) override;
    bool repeatsCopiesInFile() const override { return true; }

    const QString &folder() const { return FFolder; }
    // The name of the last file written: for callers that show or open it.
    const QString &lastFile() const { return FLastFile; }

private:
    QString FFolder;
    QString FLastFile;
};

}  // namespace plat
