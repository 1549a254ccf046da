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
    void setDefaultPrinter(const QString &name) { m_default = name; }
    void failCapabilities(const QString &message) { m_failure = message; }

    QList<PrinterDevice> devices() override { return m_devices; }
    QString defaultPrinter() override { return m_default; }
    PrinterCapabilities capabilities(const QString &printerName) override;
    void submit(const QString &printerName, const QString &pdfFile, const PrintJobTicket &ticket) override;

    const QList<Job> &jobs() const { return m_jobs; }
    int capabilityReads() const { return m_reads; }

private:
    QList<PrinterDevice> m_devices;
    QMap<QString, PrinterCapabilities> m_capabilities;
    QString m_default;
    QString m_failure;
    QList<Job> m_jobs;
    int m_reads = 0;
};

}  // namespace plat
