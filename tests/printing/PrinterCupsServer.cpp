/*
 * Runs a private CUPS server for tests: a cupsd on a free loopback port with all its state in a
 * temporary folder, a cups-pdf queue that writes PDFs into that folder, and this process's CUPS
 * client pointed at it. start() takes the steps in order, and any failure goes through fail(),
 * which keeps the reason and tears everything down with stop(); the destructor also stops. Once
 * started, waitForOutput hands back the printed PDF, addDriverQueue adds queues that print to
 * files in the output folder, and waitForLatestJob reads a queue's newest job and its page-log
 * line. The temporary folder is the state the paths share, so they are empty before start and
 * after stop.
 */
#include "tests/printing/PrinterCupsServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixed install paths. start checks that the first four exist, and the last must be writable
// because the queue's cups-pdf settings file is placed there.
const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kLpadmin = QStringLiteral("/usr/sbin/lpadmin");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kCupsPdfConfigDir = QStringLiteral("/etc/cups");

// A loopback port nobody uses right now.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    // With the port left at 0, bind lets the system pick a free port, which getsockname reads
    // back. The socket is closed at once, and 0 comes back on any failure.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// True once something accepts a connection on the loopback port; used to poll until cupsd is
// listening.
bool canConnect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

bool writeText(const QString &path, const QString &text) {
    QFile f(path);
    // True only when the file opened and every UTF-8 byte was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

}  // namespace

PrinterCupsServer::~PrinterCupsServer() { stop(); }

// Keeps the reason, tears down what start has built so far, and returns false, so start can return
// fail(...) directly.
bool PrinterCupsServer::fail(const QString &reason) {
    FSkipReason = reason;
    stop();
    return false;
}

QString PrinterCupsServer::outputDir() const { return FRoot ? FRoot->filePath(QStringLiteral("out")) : QString(); }

QString PrinterCupsServer::logTail() const {
    if (!FRoot) return {};
    QFile f(FRoot->filePath(QStringLiteral("log/error_log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    // Only the last 3000 bytes of the error log, enough to append to a failure reason.
    return QString::fromUtf8(all.right(3000));
}

// Waits up to 60 seconds. output holds whatever the program printed on both channels, even when it
// failed, and success needs a normal exit with code 0.
bool PrinterCupsServer::run(const QString &program, const QStringList &args, QString &output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool finished = p.waitForFinished(60000);
    output = QString::fromUtf8(p.readAll());
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PrinterCupsServer::start() {
    if (::geteuid() != 0)
        return fail(QStringLiteral("cups-pdf runs only as root (its backend is mode 0700 and refuses other users)"));
    for (const QString &f : {kCupsd, kLpadmin, kBackend, kPpd})
        if (!QFileInfo::exists(f)) return fail(f + QStringLiteral(" is not installed"));
    if (!QFileInfo(kCupsPdfConfigDir).isWritable())
        return fail(kCupsPdfConfigDir + QStringLiteral(" is not writable: cups-pdf reads its settings only there"));

    // The filters run as user lp: the folders must be open to it.
    FRoot = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/veltora-cups-XXXXXX"));
    if (!FRoot->isValid()) return fail(QStringLiteral("no temporary folder"));
    const QString root = FRoot->path();
    // Full rights for the owner, and read and enter for group and others, so lp can reach the
    // folders below.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    for (const char *sub : {"spool", "spool/tmp", "cache", "state", "log", "out", "cups-pdf-spool", "ppd"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    ::chmod(QFile::encodeName(root + QStringLiteral("/spool/tmp")).constData(), 01777);
    ::chmod(QFile::encodeName(root + QStringLiteral("/out")).constData(), 0777);

    FPort = freePort();
    if (FPort == 0) return fail(QStringLiteral("no free loopback port"));
    // PreserveJobFiles keeps spooled documents for waitForLatestJob, and the PageLogFormat writes
    // the six fields it parses from the page log. Every location is open and no authentication is
    // asked.
    const QString cupsdConf = QStringLiteral(
        "Listen 127.0.0.1:%1\n"
        "LogLevel info\n"
        "PreserveJobFiles Yes\n"
        "PageLogFormat %p %j %P %C %{copies} %{media}\n"
        "WebInterface No\n"
        "Browsing No\n"
        "DefaultAuthType None\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n").arg(FPort);
    const QString filesConf = QStringLiteral(
        "ServerRoot %1\n"
        "RequestRoot %1/spool\n"
        "CacheDir %1/cache\n"
        "StateDir %1/state\n"
        "TempDir %1/spool/tmp\n"
        "ErrorLog %1/log/error_log\n"
        "AccessLog %1/log/access_log\n"
        "PageLog %1/log/page_log\n"
        "ServerBin /usr/lib/cups\n"
        "DataDir /usr/share/cups\n"
        "User lp\n"
        "Group lp\n"
        "SystemGroup root\n"
        "FileDevice Yes\n").arg(root);
    if (!writeText(root + QStringLiteral("/cupsd.conf"), cupsdConf) ||
        !writeText(root + QStringLiteral("/cups-files.conf"), filesConf))
        return fail(QStringLiteral("cannot write the server configuration"));

    // The queue's own cups-pdf settings: output and spool inside the private folder.
    const QString suffix = QStringLiteral("veltora%1").arg(QCoreApplication::applicationPid());
    FConfName = kCupsPdfConfigDir + QStringLiteral("/cups-pdf-") + suffix + QStringLiteral(".conf");
    const QString cupsPdfConf = QStringLiteral(
        "Out %1/out\n"
        "AnonDirName %1/out\n"
        "Spool %1/cups-pdf-spool\n"
        "Log %1/log\n"
        "Label 0\n"
        "TitlePref 1\n").arg(root);
    if (!writeText(FConfName, cupsPdfConf)) return fail(QStringLiteral("cannot write ") + FConfName);

    // The stock driver offers no paper sources; a copy with two lets the tests see them.
    QFile stock(kPpd);
    if (!stock.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read ") + kPpd);
    const QString ppd = root + QStringLiteral("/ppd/veltora-pdf.ppd");
    // An InputSlot option with two trays, appended to the copied driver.
    const QString sources = QStringLiteral(
        "*OpenUI *InputSlot/Media Source: PickOne\n"
        "*OrderDependency: 20 AnySetup *InputSlot\n"
        "*DefaultInputSlot: Upper\n"
        "*InputSlot Upper/Upper Tray: \"\"\n"
        "*InputSlot Manual/Manual Feed: \"\"\n"
        "*CloseUI: *InputSlot\n");
    if (!writeText(ppd, QString::fromLatin1(stock.readAll()) + QStringLiteral("\n") + sources))
        return fail(QStringLiteral("cannot write ") + ppd);

    FCupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as a child of this process, so stop can end it.
    FCupsd.start(kCupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                           QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    if (!FCupsd.waitForStarted(10000)) return fail(QStringLiteral("cupsd did not start: ") + FCupsd.errorString());
    // A listening port is checked as well as the process start, since cupsd can start and then
    // exit on a bad configuration.
    if (!waitUntilListening())
        return fail(QStringLiteral("cupsd did not listen: ") + QString::fromUtf8(FCupsd.readAll()) + logTail());

    // This process's CUPS client talks to the private server only.
    qputenv("CUPS_SERVER", server().toUtf8());
    cupsSetServer(server().toUtf8().constData());

    QString out;
    // -E enables the queue and lets it accept jobs. A failure here fails the start.
    if (!run(kLpadmin, {QStringLiteral("-h"), server(), QStringLiteral("-p"), queue(), QStringLiteral("-E"),
                        QStringLiteral("-v"), QStringLiteral("cups-pdf:/") + suffix, QStringLiteral("-P"), ppd},
             out))
        return fail(QStringLiteral("lpadmin failed: ") + out + logTail());
    QString ignored;
    // The default PDF-to-PostScript step loses the text's Unicode mapping; the cairo one keeps
    // it, so pdftotext can read the printed text back.
    run(kLpadmin, {QStringLiteral("-h"), server(), QStringLiteral("-p"), queue(), QStringLiteral("-o"),
                   QStringLiteral("pdftops-renderer-default=pdftocairo")}, ignored);
    // The last two steps go unchecked: the renderer choice and making the queue the default.
    run(kLpadmin, {QStringLiteral("-h"), server(), QStringLiteral("-d"), queue()}, ignored);
    return true;
}

// Polls every 100 ms for up to 30 seconds, and gives up at once if cupsd has exited.
bool PrinterCupsServer::waitUntilListening() {
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (FCupsd.state() != QProcess::Running) return false;
        if (canConnect(FPort)) return true;
        QThread::msleep(100);
    }
    return false;
}

// Returns the first PDF in the output folder once the queue has no active jobs, polling every 200
// ms, and returns empty on timeout. Both conditions are needed so a result is not taken while a
// job is still running.
QString PrinterCupsServer::waitForOutput(int timeoutSeconds) const {
    const QDeadlineTimer deadline(timeoutSeconds * 1000);
    while (!deadline.hasExpired()) {
        cups_job_t *jobs = nullptr;
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue().toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        const QFileInfoList pdfs = QDir(outputDir()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
        if (active == 0 && !pdfs.isEmpty()) return pdfs.first().absoluteFilePath();
        QThread::msleep(200);
    }
    return {};
}

bool PrinterCupsServer::addDriverQueue(const QString &name, const QString &ppdName, QString &reason) {
    // The device file is out/<queue>.prn in the temporary folder; WriteOnly creates it if it is
    // absent.
    const QString device = deviceFile(name);
    QFile file(device);
    // The server writes the device file as its unprivileged user.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)) {
        reason = QStringLiteral("cannot make ") + device;
        return false;
    }
    QString out;
    // -m names a driver by its model name rather than by a PPD file path.
    if (!run(kLpadmin, {QStringLiteral("-h"), server(), QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                        QStringLiteral("file://") + device, QStringLiteral("-m"), ppdName},
             out)) {
        reason = QStringLiteral("lpadmin failed for %1: %2").arg(ppdName, out);
        return false;
    }
    return true;
}

QString PrinterCupsServer::deviceFile(const QString &queue) const {
    return FRoot ? FRoot->filePath(QStringLiteral("out/") + queue + QStringLiteral(".prn")) : QString();
}

// Polls all of a queue's jobs every 200 ms until none is pending, held or processing, keeping the
// highest id and whether that job completed. If time runs out with jobs still pending, the cleared
// job with id 0 comes back.
PrinterCupsServer::LoggedJob PrinterCupsServer::waitForLatestJob(const QString &queue, int timeoutSeconds) const {
    const QByteArray name = queue.toUtf8();
    const QDeadlineTimer deadline(timeoutSeconds * 1000);
    LoggedJob job;
    while (!deadline.hasExpired()) {
        cups_job_t *jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
        // A negative count, which cupsGetJobs2 returns on error, is treated as no jobs.
        const bool pending = std::any_of(jobs, jobs + std::max(count, 0), [](const cups_job_t &j) { return j.state < IPP_JSTATE_STOPPED; });
        for (int i = 0; i < count; ++i)
            if (jobs[i].id > job.id) {
                job.id = jobs[i].id;
                job.completed = jobs[i].state == IPP_JSTATE_COMPLETED;
            }
        cupsFreeJobs(count, jobs);
        if (!pending) break;
        // Cleared on each pass so a retry starts again from id 0.
        job = {};
        QThread::msleep(200);
    }
    if (job.id == 0) return job;
    // The spooled copy that PreserveJobFiles keeps: job 42 gives spool/d00042-001.
    job.document = FRoot->filePath(QStringLiteral("spool/d%1-001").arg(job.id, 5, 10, QLatin1Char('0')));
    // The page log's line of the job: queue, job, "total", pages, copies, media.
    while (job.completed && job.media.isEmpty() && !deadline.hasExpired()) {
        QFile log(FRoot->filePath(QStringLiteral("log/page_log")));
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray &line : log.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split(' ');
                // The line must have six fields and name this queue and job, with "total" marking
                // the job's summary line. A later match overwrites an earlier one, and this wait
                // shares the first deadline.
                if (fields.size() == 6 && fields[0] == name && fields[1].toInt() == job.id && fields[2] == "total") {
                    job.pages = fields[3].toInt();
                    job.copies = fields[4].toInt();
                    job.media = QString::fromUtf8(fields[5]);
                }
            }
        if (job.media.isEmpty()) QThread::msleep(200);
    }
    return job;
}

// Ends cupsd, killing it if it has not exited within 15 seconds, then removes the settings file
// from the system folder and deletes the temporary folder. Each step checks its state first, so a
// second call does nothing more.
void PrinterCupsServer::stop() {
    if (FCupsd.state() != QProcess::NotRunning) {
        FCupsd.terminate();
        if (!FCupsd.waitForFinished(15000)) {
            FCupsd.kill();
            FCupsd.waitForFinished(5000);
        }
    }
    if (!FConfName.isEmpty()) {
        QFile::remove(FConfName);
        FConfName.clear();
    }
    FRoot.reset();
}
