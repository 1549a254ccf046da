#pragma once
#include <QByteArray>
#include <QString>

namespace plat {

// Writes the whole file through a temporary file in the same folder and a rename, so the old
// file stays intact when anything fails. Creates the folder when missing. Throws plat::Error.
void writeFileAtomically(const QString &path, const QByteArray &bytes);
// The same for a copy of another file, streamed in blocks so a file of any size costs little memory.
void copyFileAtomically(const QString &source, const QString &path);

}  // namespace plat
