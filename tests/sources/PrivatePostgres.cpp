/*
 * Starts a throwaway PostgreSQL cluster for tests and runs superuser SQL on it. The constructor
 * finds the server programs, prepares data and socket folders and a password file in the temporary
 * folder, then runs initdb and pg_ctl start through run(). It marks the server started only when
 * both steps succeed, and any failure leaves its reason in FProblem. source() and query() reach
 * the server through the socket folder and FPort, and stop(), also called by the destructor, shuts
 * it down before the temporary folder is removed.
 */
#include "tests/sources/PrivatePostgres.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <unistd.h>

namespace {

// Looks in each version folder, in reverse name order, and returns the first bin folder that holds
// both initdb and pg_ctl; it returns empty when none does, which the constructor reports as a
// problem.
QString serverBinaries() {
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    for (const QString &v : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed)) {
        const QString bin = versions.filePath(v + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl"))) return bin;
    }
    return {};
}

}  // namespace

PrivatePostgres::PrivatePostgres() {
    FBin = serverBinaries();
    if (FBin.isEmpty()) {
        FProblem = QStringLiteral("no PostgreSQL server binaries under /usr/lib/postgresql");
        return;
    }
    // The server runs as "nobody" when we are root: it must reach the folder.
    QFile::setPermissions(FDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    QDir(FDir.path()).mkdir(QStringLiteral("data"));
    QDir(FDir.path()).mkdir(QStringLiteral("socket"));
    // initdb reads the superuser password from this file through --pwfile.
    const QString pwfile = FDir.filePath(QStringLiteral("pw"));
    {
        QFile f(pwfile);
        f.open(QIODevice::WriteOnly);
        f.write(Password);
    }
    // As root, run() starts the tools as nobody, so that user must own the folders and the
    // password file the tools write or read.
    if (geteuid() == 0) {
        for (const char *name : {"data", "socket", "pw"}) {
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("nobody"), FDir.filePath(QString::fromLatin1(name))});
        }
    }
    // Deriving the port from the process id gives parallel test processes different ports in the
    // range 20000 to 39999; for example, pid 45678 gives 20000 + 5678 = 25678.
    FPort = 20000 + int(getpid() % 20000);
    // Creates the cluster with User as superuser, password logins by SCRAM and UTF-8 text; on
    // failure run() has already set FProblem and the object stays not started.
    if (!run(FBin + QStringLiteral("/initdb"), {QStringLiteral("-D"), FDir.filePath(QStringLiteral("data")),
                                                   QStringLiteral("-U"), QString::fromLatin1(User),
                                                   QStringLiteral("--pwfile=") + pwfile,
                                                   QStringLiteral("-A"), QStringLiteral("scram-sha-256"),
                                                   QStringLiteral("-E"), QStringLiteral("UTF8"),
                                                   QStringLiteral("--locale=C.UTF-8")}))
        return;
    // The server puts its socket in the socket folder and listens on FPort, and with an empty
    // listen_addresses it opens no TCP port; -w makes pg_ctl wait until the server accepts
    // connections.
    const QString options = QStringLiteral("-k %1 -p %2 -c listen_addresses=''").arg(socketDir()).arg(FPort);
    if (!run(FBin + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), FDir.filePath(QStringLiteral("data")),
                                                   QStringLiteral("-o"), options, QStringLiteral("-w"),
                                                   QStringLiteral("-l"), FDir.filePath(QStringLiteral("socket/log")),
                                                   QStringLiteral("start")}))
        return;
    // Set only after both steps succeeded, so stop() does nothing for a cluster that never
    // started.
    FRunning = true;
    FStarted = true;
}

// The destructor body runs before the members are destroyed, so the server is down before FDir
// deletes its files.
PrivatePostgres::~PrivatePostgres() {
    stop();
}

QString PrivatePostgres::socketDir() const {
    return FDir.filePath(QStringLiteral("socket"));
}

SourceDefinition PrivatePostgres::source(const QString &name, const QString &table) const {
    SourceDefinition d;
    d.name = name;
    d.kind = SourceDefinition::Kind::Server;
    d.driver = QStringLiteral("QPSQL");
    // When the host is a folder path, the PostgreSQL client connects through the Unix socket in
    // that folder.
    d.host = socketDir();
    d.port = FPort;
    d.database = QStringLiteral("postgres");
    d.user = QString::fromLatin1(User);
    d.table = table;
    return d;
}

void PrivatePostgres::stop() {
    // A second call, or a call after a failed start, does nothing.
    if (!FRunning) return;
    // Immediate mode stops without waiting for sessions to end; FRunning is cleared even if pg_ctl
    // reports a failure.
    run(FBin + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), FDir.filePath(QStringLiteral("data")),
                                            QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
                                            QStringLiteral("stop")});
    FRunning = false;
}

bool PrivatePostgres::run(const QString &program, const QStringList &args) {
    QProcess p;
    // Merging the channels lets the failure message carry both standard output and standard error.
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (geteuid() == 0) {
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), program} + args);
    } else {
        p.start(program, args);
    }
    // Fails on the 60-second timeout, a crash or a non-zero exit code; a program that could not
    // start also fails here, because waitForFinished then returns false.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        FProblem = QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

bool PrivatePostgres::execute(const QString &sql) {
    return query(sql, nullptr);
}

// Returns an invalid QVariant when the query fails or answers no rows.
QVariant PrivatePostgres::value(const QString &sql) {
    QVariant first;
    query(sql, &first);
    return first;
}

bool PrivatePostgres::query(const QString &sql, QVariant *first) {
    bool ok = false;
    {
        // The connection has a fixed name, and the handle lives in this inner block so it is gone
        // before removeDatabase drops the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("private-postgres-admin"));
        db.setHostName(socketDir());
        db.setPort(FPort);
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(QString::fromLatin1(User));
        db.setPassword(QString::fromLatin1(Password));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok) FProblem = q.lastError().text();
            // Only the first column of the first row is kept.
            if (ok && first && q.next()) *first = q.value(0);
        } else {
            FProblem = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("private-postgres-admin"));
    return ok;
}
