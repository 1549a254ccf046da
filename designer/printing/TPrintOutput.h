#pragma once
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class IEventsConnection;

// The output beneath the print engine: printer jobs and their copy count, the printer-copies
// optimisation, page breaks, and the end of a run; for fax runs, pages saved as monochrome BMP
// files instead. Needs no window: the engine draws with Canvas(), a painter on the current page
// in device pixels (the job's resolution, or the fax bitmap's pixels).
//
// The public fields are the run state the engine shares with this layer.
class TPrintOutput {
public:
    enum class Target { Printer, Fax };

    TPrintOutput();
    ~TPrintOutput();

    void SetEvents(IEventsConnection *events) { FEvents = events; }

    // Run state (reset by each run's setup).
    Target FTarget = Target::Printer;
    bool Started = false;
    bool FJobHasContent = false;
    bool FCopiesActive = false;
    bool FOptimizeCopies = false;
    bool FHasDataSource = false;  // the manager being printed is bound to a data source
    int FItemsPrinted = 0;
    int FPageItems = 0;
    int FRecordCopies = 0;
    int FRecordCopiesDone = 0;
    int PageCount = 0;   // positions on a full page
    int PageIndex = 1;   // page number, from 1
    QString FileName;    // fax: the file that receives the current page
    QString FFaxFiles;   // fax: the page files of the last run, one a line, each ended by CR LF

    // Printer jobs.
    void StartPrintJob();
    void EndPrintJob();
    void SetPrinterCopies(int N);

    // The printer-copies optimisation, around each item the engine prints.
    void CopiesStart();
    void CopiesPageEnd();
    void CopiesRearm();

    // Fax runs: a white bitmap of this size and the first page file's name.
    void BeginFax(QSize size);
    const QImage &FaxBitmap() const { return FFaxBitmap; }

    QPainter &Canvas();
    QSize PageSizePixels();

    void NewPrintPage();
    // A job or last page that cannot be written ends the run as aborted: AfterPrint(False).
    void FinishPrint();
    void AbortPrint();

    // The page files of the last fax run; the caller owns the files from then on.
    QString TakeFaxFiles();

    // The private folder of the fax page files (created on first use).
    static QString FaxFolder();

private:
    bool OptimizationActive() const;
    void SaveFaxPage();
    void BeginFaxPainter();
    static QString NewFaxFileName();
    void SendAfterPrint(bool succeed);

    IEventsConnection *FEvents = nullptr;
    QImage FFaxBitmap;
    std::unique_ptr<QPainter> FFaxPainter;
    std::optional<QStringList> FPageList;
};
