#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A CUPS server of the test's own: configuration, spool and logs in a temporary folder, listening
// on a free loopback port, with one queue "PDF" over the cups-pdf backend writing into a private
// folder. The client side of this process is pointed at it (CUPS_SERVER). cups-pdf reads its
// settings only from /etc/cups, so the queue gets a configuration file of its own there
// (cups-pdf-<unique name>.conf), removed again when the server stops. Further queues over the
// machine's printer drivers write what the driver sends the device into a file; the server keeps
// every job's document and logs each job's pages, copies and media.
class PrinterCupsServer {
public:
    // A finished job as the server logged it.
    struct LoggedJob {
        int id = 0;
        bool completed = false;
        int pages = 0;   // as the drivers report them to the server
        int copies = 0;
        QString media;
        QString document;  // the file the queue's filters read
    };

    PrinterCupsServer() = default;
    ~PrinterCupsServer();
    PrinterCupsServer(const PrinterCupsServer &) = delete;
    PrinterCupsServer &operator=(const PrinterCupsServer &) = delete;

    // True when the server runs with its queue; otherwise skipReason() tells why not.
    bool start();
    void stop();

    const QString &skipReason() const { return FSkipReason; }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(FPort); }
    QString queue() const { return QStringLiteral("PDF"); }
    QString outputDir() const;
    QString logTail() const;

    // Waits until the queue has no pending job and a finished PDF lies in the output folder;
    // answers its path, or an empty string when none appeared in time.
    QString waitForOutput(int timeoutSeconds = 90) const;

    // Adds a queue over a driver of the machine (a PPD name as "lpinfo -m" lists it) that writes
    // into deviceFile(name); false, with the reason, when it cannot.
    bool addDriverQueue(const QString &name, const QString &ppdName, QString &reason);
    QString deviceFile(const QString &queue) const;
    // Waits until the queue has no pending job; answers its latest job (id 0 when it has none).
    LoggedJob waitForLatestJob(const QString &queue, int timeoutSeconds = 90) const;

private:
    bool fail(const QString &reason);
    bool waitUntilListening();
    bool run(const QString &program, const QStringList &args, QString &output);

    std::unique_ptr<QTemporaryDir> FRoot;
    QProcess FCupsd;
    int FPort = 0;
    QString FConfName;  // cups-pdf-<suffix>.conf in /etc/cups, when written
    QString FSkipReason;
};
