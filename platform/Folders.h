#pragma once
#include <QFileInfoList>
#include <QString>
#include <QStringList>

namespace plat {

// The program folder: the stock catalogue, images, colour tables, record files, documents and
// the help. In the build tree it is the executable's folder; an installation keeps it in
// <prefix>/lib/tessaly beside <prefix>/bin. Always ends with '/'. Tests and the batch tool may
// replace it; installed marks the given folder as an installation.
QString programDir();
void setProgramDir(const QString &dir, bool installed = false);

// True when the program folder belongs to an installation: users cannot write there, so what the
// programs write goes to the user's data folder instead.
bool programDirInstalled();

// Where the programs write the program folder's files: the program folder itself, or for an
// installation $XDG_DATA_HOME/Tessaly/ (default ~/.local/share/Tessaly/), seeded on first use
// with the installation's record files, colour tables, documents and templates. Ends with '/'.
QString writableProgramDir();

// The folders a program file is looked up in, in order: the writable one first.
QStringList programDirs();

// The file of that name in the program folders, matched without regard to case (the files come
// from a system where names ignore case); the user's copy wins over the installation's. When
// nothing matches, the name inside the writable folder (the folders that exist matched as above).
QString programFile(const QString &relativeName);

// The file of that name for writing: in the writable folder, matched without regard to case.
// When only the installation has it, the user's copy is made first, so a writer that keeps part
// of the old content finds it. Missing parent folders are created.
QString writableProgramFile(const QString &relativeName);

// The files of a folder of the program folders (empty: the program folder itself) that match the
// name filters, one per name without regard to case, the user's copy first; sorted by name.
QFileInfoList programEntries(const QString &subfolder, const QStringList &nameFilters);

// The settings folder, $XDG_CONFIG_HOME/Brevant/ (default ~/.config/Brevant/), ending with '/'.
// It is created when a file is first written into it (the ini layer's writes make the folder).
QString settingsDir();
QString settingsFile(const QString &name);

}  // namespace plat
