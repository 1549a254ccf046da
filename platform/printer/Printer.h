#pragma once
#include "platform/printer/PrintJob.h"
#include "platform/printer/PrinterBackend.h"

#include <QStringList>
#include <memory>

namespace plat {

// The program's printer: the machine's printer list (the printing system's printers followed by
// the built-in file printer), the printer in use with its settings (the device mode), and the
// job being printed. Coordinates of a job are device pixels of its page at its resolution.
class Printer {
public:
    Printer(std::unique_ptr<PrinterBackend> system, std::unique_ptr<PrinterBackend> files);
    ~Printer();

    // The printer list, read once until refreshPrinters.
    QList<PrinterDevice> devices();
    QStringList printers();  // display names
    void refreshPrinters();
    int defaultPrinterIndex();

    // The printer in use: -1 selects the default printer. A change takes the new printer's own
    // settings; selecting the same printer again keeps them.
    int printerIndex();
    void setPrinterIndex(int index);
    PrinterDevice device();  // throws when there is no printer
    QString printerName();   // display name of the printer in use; empty when there is none
    PrinterCapabilities capabilities();
    // Whether the printer in use writes files rather than putting paper through a device.
    bool writesFiles();

    PrinterSettings settings();
    void setSettings(const PrinterSettings &settings);
    int copies() { return settings().copies; }
    void setCopies(int copies);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // For printers that write files: the file to write, instead of one of their own choosing.
    QString outputFile() const { return m_outputFile; }
    void setOutputFile(const QString &file) { m_outputFile = file; }

    // Jobs. beginDoc takes the settings of the moment; endDoc hands the job over unless nothing
    // was painted; abort discards it. All throw plat::Error on failure.
    bool printing() const { return m_job != nullptr; }
    void beginDoc();
    void endDoc();
    void abort();
    void newPage();
    QPainter &canvas();
    // Moves the paper of a device printer on by a blank page of that length; file printers
    // have no paper and write nothing. The printer's settings and title stay as they were.
    void feedPaper(int tenthsOfMm);
    int pageNumber() const { return m_job ? std::max(1, m_job->pageCount()) : 0; }

    // The page of the job, or of the settings when no job is open.
    QSizeF pageSizeMm();
    PrinterResolution resolution();
    int pageWidth();   // device pixels
    int pageHeight();

private:
    struct Entry {
        PrinterBackend *backend = nullptr;
        PrinterDevice device;
    };
    void ensureList();
    const Entry &current();
    void loadCurrent();
    PrintJobTicket ticketFor(const PrintJob &job) const;

    std::unique_ptr<PrinterBackend> m_system;
    std::unique_ptr<PrinterBackend> m_files;
    QList<Entry> m_entries;
    bool m_listed = false;
    int m_index = -1;        // as set: -1 is the default printer
    int m_loaded = -2;       // resolved index whose capabilities and settings are loaded
    PrinterCapabilities m_caps;
    PrinterSettings m_settings;
    QString m_title;
    QString m_outputFile;
    std::unique_ptr<PrintJob> m_job;
    PrinterSettings m_jobSettings;
    QString m_jobPrinter;
    PrinterBackend *m_jobBackend = nullptr;
};

// The process-wide printer over the machine's printing system. Tests install their own.
Printer &printer();
void setPrinter(std::unique_ptr<Printer> instance);

}  // namespace plat
