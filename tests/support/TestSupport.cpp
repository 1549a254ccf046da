/*
 * Path, file and event-loop helpers shared by the tests. The build's folders come from
 * compile-time definitions, and the settings folder comes from the XDG_CONFIG_HOME that the test
 * main points at a temporary folder. File reads and writes throw std::runtime_error rather than
 * returning a status, so a failure surfaces in the calling test.
 */
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace testing_support {

QString sourceDir() { return QStringLiteral(VELTORA_SOURCE_DIR); }
QString programDir() { return QStringLiteral(VELTORA_BIN_DIR); }
QString settingsDir() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Brevant"); }

QByteArray readFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    // Creates any missing parent folders first. A short write fails just as a failed open does.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace testing_support

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

namespace testing_support {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        // Waits up to 10 ms for events on each pass, so the condition is rechecked at least that
        // often. A condition that already holds returns at once, without running the loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

}  // namespace testing_support
