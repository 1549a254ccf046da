#pragma once
#include <QString>
#include <QTemporaryDir>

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
    bool started() const { return m_started; }
    // Why the server could not start or the last execute() failed.
    const QString &problem() const { return m_problem; }
    QString socketDir() const;
    int port() const { return m_port; }

    // Runs SQL as the superuser; false (with the reason in problem()) on failure.
    bool execute(const QString &sql);
    void stop();

private:
    bool run(const QString &program, const QStringList &args);

    QTemporaryDir m_dir;
    QString m_bin;
    int m_port = 0;
    bool m_running = false;
    bool m_started = false;
    QString m_problem;
};
