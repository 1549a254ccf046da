#pragma once
#include <QByteArray>
#include <QString>

namespace testing_support {

// The source tree and the program folder of this build.
QString sourceDir();
QString programDir();

// The settings folder of this test process (a fresh temporary folder).
QString settingsDir();

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

}  // namespace testing_support

#include <functional>

namespace testing_support {

// Runs the event loop until the condition holds or the time is up; answers the condition.
// Use it instead of Qt's QTRY_* macros, which do not fail a GoogleTest test.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

}  // namespace testing_support
