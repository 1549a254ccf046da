#pragma once
#include "platform/printer/PrinterBackend.h"

#include <QByteArray>
#include <QMap>

namespace plat {

// A printing system in memory: the printers and capabilities a test describes, and every job
// handed over kept with its ticket and file.
class FakePrinterBackend : public PrinterBackend {
public:
    struct Job {
        QString printer;
        PrintJobTicket ticket;
        QByteArray pdf;
    };

    void addPrinter(const PrinterDevice &device, const PrinterCapabilities &capabilities);
    void setDefaultPrinter(const QString &name) { FDefault = name; }
    void failCapabilities(const QString &message) { FFailure = message; }

    QList<PrinterDevice> devices() override { return FDevices; }
    QString defaultPrinter() override { return FDefault; }
    PrinterCapabilities capabilities(const QString &printerName) override;
    void submit(const QString &printerName, const QString &pdfFile, const PrintJobTicket &ticket) override;

    const QList<Job> &jobs() const { return FJobs; }
    int capabilityReads() const { return FReads; }

private:
    QList<PrinterDevice> FDevices;
    QMap<QString, PrinterCapabilities> FCapabilities;
    QString FDefault;
    QString FFailure;
    QList<Job> FJobs;
    int FReads = 0;
};

}  // namespace plat
