#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A CUPS server of the test's own: configuration, spool and logs in a temporary folder, listening
// on a free loopback port, with one queue "PDF" over the cups-pdf backend writing into a private
// folder. The client side of this process is pointed at it (CUPS_SERVER). cups-pdf reads its
// settings only from /etc/cups, so the queue gets a configuration file of its own there
// (cups-pdf-<unique name>.conf), removed again when the server stops.
class PrinterCupsServer {
public:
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
