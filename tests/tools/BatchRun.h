/*
 * Launches veltora-batch from the program folder with the given arguments and gathers its exit
 * code, raw standard output and decoded standard error into one BatchRun for the tool tests to
 * check.
 */
#pragma once
#include "tests/support/TestSupport.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct BatchRun {
    // Stays -1 when the tool times out or does not exit normally, because runBatch then returns a
    // default BatchRun.
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs the tool with no display at all: the tool chooses its offscreen platform itself.
inline BatchRun runBatch(const QStringList &args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removes these variables so the tool cannot use the test session's display.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.start(testing_support::programDir() + QStringLiteral("/veltora-batch"), args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}
