/*
 * Works out where program files are read and written. currentFolder takes the override from
 * setProgramDir, or else the folder found beside the executable, and marks it installed when the
 * user cannot write it. For an installed folder, writableProgramDir redirects writes to a per-user
 * data folder and seeds that folder on first use. Lookups go through resolveIn one path component
 * at a time, ignoring case, and check the writable folder before the program folder.
 */
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace plat {
namespace {

struct ProgramFolder {
    QString dir;  // ends with '/'
    bool installed = false;
};

// Function-local static that holds the folder set by setProgramDir; an empty dir means there is no
// override.
ProgramFolder &overrideFolder() {
    static ProgramFolder folder;
    return folder;
}

QString withSlash(QString dir) {
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

// The executable's own folder (build tree), or the installation's program folder beside bin/.
ProgramFolder executableFolder() {
    const QString bin = QCoreApplication::applicationDirPath();
    const QFileInfo installed(bin + QStringLiteral("/../") + QStringLiteral(VELTORA_PROGRAM_SUBDIR));
    // canonicalFilePath removes the '/../', so the folder that is returned is a plain path.
    if (installed.isDir()) return {withSlash(installed.canonicalFilePath()), true};
    return {withSlash(bin), false};
}

ProgramFolder currentFolder() {
    // The override is taken as given, installed flag included. Any folder the user cannot write is
    // then promoted to installed, so a read-only build tree also sends writes to the user folder.
    ProgramFolder folder = overrideFolder().dir.isEmpty() ? executableFolder() : overrideFolder();
    // A folder the user cannot write is treated like an installation wherever it lies.
    if (!folder.installed && !QFileInfo(folder.dir).isWritable()) folder.installed = true;
    return folder;
}

// One path component looked up case-insensitively in a folder.
QString matchEntry(const QString &folder, const QString &name) {
    const QDir dir(folder);
    // The exact name is tried first, so the folder listing is read only when the case differs.
    if (dir.exists(name)) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

QStringList components(const QString &relativeName) {
    return QString(relativeName).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The name inside base: the components that exist matched without regard to case, the rest as
// given. found tells whether the whole name exists.
QString resolveIn(const QString &base, const QString &relativeName, bool &found) {
    QString current = base;
    current.chop(1);
    const QStringList parts = components(relativeName);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString match = matchEntry(current, parts[i]);
        if (match.isEmpty()) {
            found = false;
            // The first missing component and everything after it are appended as given. For
            // example, base /p/ and name Modelos/x.rtf, with only the folder modelos present, give
            // /p/modelos/x.rtf with found false.
            return current + QLatin1Char('/') + parts.mid(i).join(QLatin1Char('/'));
        }
        current = match;
    }
    found = true;
    // An empty relative name never enters the loop, so it returns base without its slash and with
    // found true.
    return current;
}

QString userDataBase() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return withSlash(base) + QStringLiteral("Tessaly/");
}

// A copy the user can write, whatever the installed file's mode.
bool copyForUser(const QString &from, const QString &to) {
    // The target's folder must exist before QFile::copy. That copy fails when the target already
    // exists, and the result is passed back to the caller.
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (!QFile::copy(from, to)) return false;
    // Owner read and write bits are added because the installed file may be read-only, and the
    // copy would then refuse later writes.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// What the programs write into the program folder, copied from the installation into a new user
// folder so the user starts with the installed records, colour tables, documents and templates.
void seedUserFolder(const QString &installation, const QString &user) {
    QDir().mkpath(user);
    const QDir from(installation);
    // Only the top-level .dat and .clt files and the arquivos and modelos folders (in any case)
    // are copied. Failed copies are skipped without notice.
    for (const QString &name : from.entryList({QStringLiteral("*.dat"), QStringLiteral("*.clt")}, QDir::Files))
        copyForUser(from.filePath(name), user + name);
    for (const QString &folder : from.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder.compare(QStringLiteral("arquivos"), Qt::CaseInsensitive) != 0 &&
            folder.compare(QStringLiteral("modelos"), Qt::CaseInsensitive) != 0)
            continue;
        QDir(user).mkpath(folder);
        QDirIterator files(from.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            // relativeFilePath keeps the subfolder path, so the user copy mirrors the
            // installation's layout.
            copyForUser(file, user + from.relativeFilePath(file));
        }
    }
}

}  // namespace

QString programDir() { return currentFolder().dir; }

void setProgramDir(const QString &dir, bool installed) {
    overrideFolder() = dir.isEmpty() ? ProgramFolder{} : ProgramFolder{withSlash(QFileInfo(dir).absoluteFilePath()), installed};
}

bool programDirInstalled() { return currentFolder().installed; }

QString writableProgramDir() {
    const ProgramFolder folder = currentFolder();
    if (!folder.installed) return folder.dir;
    const QString user = userDataBase();
    // Seeding happens only while the user folder does not exist. Later changes to the installation
    // are not copied over.
    if (!QFileInfo::exists(user)) seedUserFolder(folder.dir, user);
    return user;
}

QStringList programDirs() {
    const QString writable = writableProgramDir();
    const QString program = programDir();
    return writable == program ? QStringList{program} : QStringList{writable, program};
}

QString programFile(const QString &relativeName) {
    const QStringList dirs = programDirs();
    for (const QString &dir : dirs) {
        bool found = false;
        const QString path = resolveIn(dir, relativeName, found);
        if (found) return path;
    }
    bool found = false;
    // When nothing matched, the path inside the first folder, which is the writable one.
    return resolveIn(dirs.front(), relativeName, found);
}

QString writableProgramFile(const QString &relativeName) {
    bool found = false;
    const QString path = resolveIn(writableProgramDir(), relativeName, found);
    if (found) return path;
    bool installed = false;
    const QString original = resolveIn(programDir(), relativeName, installed);
    // The copy is made only from a real file of an installation. If the copy fails, the user path
    // is still returned, without the old content.
    if (installed && QFileInfo(original).isFile() && programDirInstalled() && copyForUser(original, path)) return path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QFileInfoList programEntries(const QString &subfolder, const QStringList &nameFilters) {
    QFileInfoList entries;
    QSet<QString> seen;
    for (const QString &dir : programDirs()) {
        bool found = false;
        const QString folder = subfolder.isEmpty() ? dir : resolveIn(dir, subfolder, found);
        if (!subfolder.isEmpty() && !found) continue;
        for (const QFileInfo &entry : QDir(folder).entryInfoList(nameFilters, QDir::Files)) {
            const QString key = entry.fileName().toLower();
            // seen is keyed by the lower-cased name, so a file in the writable folder hides the
            // same name, in any case, in the program folder.
            if (!seen.contains(key)) entries << entry;
            seen.insert(key);
        }
    }
    // This sort replaces the writable-first order, which only decided which copy was kept.
    std::sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
    });
    return entries;
}

QString settingsDir() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return withSlash(base) + QStringLiteral("Brevant/");
}

QString settingsFile(const QString &name) { return settingsDir() + name; }

}  // namespace plat
