#pragma once
#include <QByteArray>
#include <QString>

namespace plat {

// Writes the whole file through a temporary file in the same folder and a rename, so the old
// file stays intact when anything fails. Creates the folder when missing. Throws plat::Error.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

}  // namespace plat
