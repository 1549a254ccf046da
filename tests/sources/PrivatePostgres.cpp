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
    m_bin = serverBinaries();
    if (m_bin.isEmpty()) {
        m_problem = QStringLiteral("no PostgreSQL server binaries under /usr/lib/postgresql");
        return;
    }
    // The server runs as "nobody" when we are root: it must reach the folder.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    QDir(m_dir.path()).mkdir(QStringLiteral("data"));
    QDir(m_dir.path()).mkdir(QStringLiteral("socket"));
    const QString pwfile = m_dir.filePath(QStringLiteral("pw"));
    {
        QFile f(pwfile);
        f.open(QIODevice::WriteOnly);
        f.write(Password);
    }
    if (geteuid() == 0) {
        for (const char *name : {"data", "socket", "pw"}) {
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("nobody"), m_dir.filePath(QString::fromLatin1(name))});
        }
    }
    m_port = 20000 + int(getpid() % 20000);
    if (!run(m_bin + QStringLiteral("/initdb"), {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                                                   QStringLiteral("-U"), QString::fromLatin1(User),
                                                   QStringLiteral("--pwfile=") + pwfile,
                                                   QStringLiteral("-A"), QStringLiteral("scram-sha-256"),
                                                   QStringLiteral("-E"), QStringLiteral("UTF8"),
                                                   QStringLiteral("--locale=C.UTF-8")}))
        return;
    const QString options = QStringLiteral("-k %1 -p %2 -c listen_addresses=''").arg(socketDir()).arg(m_port);
    if (!run(m_bin + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                                                   QStringLiteral("-o"), options, QStringLiteral("-w"),
                                                   QStringLiteral("-l"), m_dir.filePath(QStringLiteral("socket/log")),
                                                   QStringLiteral("start")}))
        return;
    m_running = true;
    m_started = true;
}

PrivatePostgres::~PrivatePostgres() {
    stop();
}

QString PrivatePostgres::socketDir() const {
    return m_dir.filePath(QStringLiteral("socket"));
}

void PrivatePostgres::stop() {
    if (!m_running) return;
    run(m_bin + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                                            QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
                                            QStringLiteral("stop")});
    m_running = false;
}

bool PrivatePostgres::run(const QString &program, const QStringList &args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (geteuid() == 0) {
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), program} + args);
    } else {
        p.start(program, args);
    }
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_problem = QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

bool PrivatePostgres::execute(const QString &sql) {
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("private-postgres-admin"));
        db.setHostName(socketDir());
        db.setPort(m_port);
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(QString::fromLatin1(User));
        db.setPassword(QString::fromLatin1(Password));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok) m_problem = q.lastError().text();
        } else {
            m_problem = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("private-postgres-admin"));
    return ok;
}
