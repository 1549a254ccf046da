// A process killed at any moment while it saves or prints: files hold one whole version, and no
// counter value a label took is ever handed out again.
#include "platform/IniFile.h"
#include "tests/crash/SavedVersions.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using crash_test::SavedKind;

// The save loop, started with the given arguments and killed once it has reported a number of
// steps; answers every step it reported.
QList<long long> runAndKill(const QStringList &arguments, int stepsBeforeKill,
                            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/crash_save_loop"), arguments);
    EXPECT_TRUE(child.waitForStarted()) << child.errorString().toStdString();
    QList<long long> steps;
    while (steps.size() < stepsBeforeKill && child.state() == QProcess::Running) {
        if (!child.canReadLine() && !child.waitForReadyRead(60000)) break;
        while (child.canReadLine()) steps.append(child.readLine().trimmed().toLongLong());
    }
    EXPECT_EQ(child.state(), QProcess::Running) << "the loop ended by itself";
    child.kill();
    child.waitForFinished();
    // Whatever it reported before the kill took effect counts as done too.
    while (child.canReadLine()) steps.append(child.readLine().trimmed().toLongLong());
    return steps;
}

// The version the file holds among the two given, -1 for anything else.
int versionHeld(SavedKind kind, const QByteArray &bytes, int older) {
    for (int n : {older, older + 1})
        if (bytes == crash_test::versionBytes(kind, n)) return n;
    return -1;
}

}  // namespace

TEST(KilledSave, LeavesTheOldOrTheNewFileWhole) {
    struct Case {
        SavedKind kind;
        const char *mode;
        const char *fileName;
    };
    const Case cases[] = {
        {SavedKind::Document, "document", "etiqueta.etq"},
        {SavedKind::Records, "records", "pessoas.dat"},
        {SavedKind::Ini, "ini", "zozedure.ini"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        QTemporaryDir folder;
        const QString path = folder.filePath(QString::fromLatin1(c.fileName));
        // Killed before the first save ends, right after one, and after several: the moment within
        // the save differs each time.
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(round);
            testing_support::writeFile(path, crash_test::versionBytes(c.kind, 0));
            const QList<long long> saved = runAndKill({QString::fromLatin1(c.mode), path}, round % 4);
            const int last = saved.isEmpty() ? 0 : int(saved.last());
            const int held = versionHeld(c.kind, testing_support::readFile(path), last);
            ASSERT_NE(held, -1) << "neither version " << last << " nor the next";
        }
    }
}

TEST(KilledPrintRun, NeverHandsOutACounterValueAgain) {
    QTemporaryDir settings;
    QTemporaryDir pdfs;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    QDir().mkpath(settings.filePath(QStringLiteral("Brevant")));
    const QString countersFile = settings.filePath(QStringLiteral("Brevant/counters.ini"));
    testing_support::writeFile(countersFile,
                               QByteArray("[Contadores]\r\nLOTE=1\r\n[Incrementos]\r\nLOTE=1\r\n"));
    QSet<long long> printed;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QList<long long> values = runAndKill({QStringLiteral("print"), pdfs.path()}, 1 + 3 * round, environment);
        ASSERT_FALSE(values.isEmpty());
        for (long long v : values) EXPECT_FALSE(printed.contains(v)) << "value " << v << " handed out twice";
        printed.unite(QSet<long long>(values.begin(), values.end()));
        const long long next = plat::IniFile(countersFile).readInteger(QStringLiteral("Contadores"), QStringLiteral("LOTE"), -1);
        EXPECT_GT(next, values.last()) << "the file must already hold a value after every one printed";
    }
}
