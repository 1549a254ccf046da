#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace plat {
namespace {

QString &overrideDir() {
    static QString dir;
    return dir;
}

QString withSlash(QString dir) {
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

// One path component looked up case-insensitively in a folder.
QString matchEntry(const QString &folder, const QString &name) {
    const QDir dir(folder);
    if (dir.exists(name)) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

}  // namespace

QString programDir() {
    if (!overrideDir().isEmpty()) return overrideDir();
    return withSlash(QCoreApplication::applicationDirPath());
}

void setProgramDir(const QString &dir) {
    overrideDir() = dir.isEmpty() ? QString() : withSlash(QFileInfo(dir).absoluteFilePath());
}

QString programFile(const QString &relativeName) {
    QString current = programDir();
    current.chop(1);
    const QStringList parts = QString(relativeName).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString found = matchEntry(current, part);
        if (found.isEmpty()) return programDir() + relativeName;
        current = found;
    }
    return current;
}

QString settingsDir() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return withSlash(base) + QStringLiteral("Brevant/");
}

QString settingsFile(const QString &name) { return settingsDir() + name; }

}  // namespace plat
