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

    QString title() const { return FTitle; }
    void setTitle(const QString &title) { FTitle = title; }
    // For printers that write files: the file to write, instead of one of their own choosing.
    QString outputFile() const { return FOutputFile; }
    void setOutputFile(const QString &file) { FOutputFile = file; }

    // Jobs. beginDoc takes the settings of the moment; endDoc hands the job over unless nothing
    // was painted; abort discards it. All throw plat::Error on failure.
    bool printing() const { return FJob != nullptr; }
    void beginDoc();
    void endDoc();
    void abort();
    void newPage();
    QPainter &canvas();
    // Moves the paper of a device printer on by a blank page of that length; file printers
    // have no paper and write nothing. The printer's settings and title stay as they were.
    void feedPaper(int tenthsOfMm);
    int pageNumber() const { return FJob ? std::max(1, FJob->pageCount()) : 0; }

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

    std::unique_ptr<PrinterBackend> FSystem;
    std::unique_ptr<PrinterBackend> FFiles;
    QList<Entry> FEntries;
    bool FListed = false;
    int FIndex = -1;        // as set: -1 is the default printer
    int FLoaded = -2;       // resolved index whose capabilities and settings are loaded
    PrinterCapabilities FCaps;
    PrinterSettings FSettings;
    QString FTitle;
    QString FOutputFile;
    std::unique_ptr<PrintJob> FJob;
    PrinterSettings FJobSettings;
    QString FJobPrinter;
    PrinterBackend *FJobBackend = nullptr;
};

// The process-wide printer over the machine's printing system. Tests install their own.
Printer &printer();
void setPrinter(std::unique_ptr<Printer> instance);

}  // namespace plat
