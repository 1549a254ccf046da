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
