#pragma once
#include "host/sources/SourceDefinition.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// A PostgreSQL server of the test's own: a fresh cluster in a temporary folder, listening only on
// a Unix socket there, with password login for the user "veltora". Run as an unprivileged user
// when the tests run as root (the server refuses root). Stopped and removed with the object.
class PrivatePostgres {
public:
    static constexpr const char *User = "veltora";
    static constexpr const char *Password = "s3nha-certa";

    PrivatePostgres();
    ~PrivatePostgres();

    // Whether the server came up; if not, problem() says why (a test skips then).
    bool started() const { return FStarted; }
    // Why the server could not start or the last execute() failed.
    const QString &problem() const { return FProblem; }
    QString socketDir() const;
    int port() const { return FPort; }
    // A named source reading this table of the server's "postgres" database as User.
    SourceDefinition source(const QString &name, const QString &table) const;

    // Runs SQL as the superuser; false (with the reason in problem()) on failure.
    bool execute(const QString &sql);
    // The first value the SQL answers, run as the superuser; invalid on failure.
    QVariant value(const QString &sql);
    void stop();

private:
    bool run(const QString &program, const QStringList &args);
    bool query(const QString &sql, QVariant *first);

    QTemporaryDir FDir;
    QString FBin;
    int FPort = 0;
    bool FRunning = false;
    bool FStarted = false;
    QString FProblem;
};
