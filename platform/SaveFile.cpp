/*
 * Writes files through QSaveFile, which writes a temporary file and renames it over the target
 * only on commit. Any failure becomes a plat::Error carrying the path and Qt's error text.
 */
#include "platform/SaveFile.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace plat {

void writeFileAtomically(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("Erro gravando arquivo %1: %2").arg(path, file.errorString()));
}

void copyFileAtomically(const QString &source, const QString &path) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Erro lendo arquivo %1: %2").arg(source, in.errorString()));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // When open fails, the loop never runs and the check below throws.
    bool ok = file.open(QIODevice::WriteOnly);
    // One 1 MiB buffer is reused for every read.
    QByteArray block(1 << 20, Qt::Uninitialized);
    while (ok) {
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0) throw Error(QStringLiteral("Erro lendo arquivo %1: %2").arg(source, in.errorString()));
        if (got == 0) break;
        // A short write ends the loop. With no commit, QSaveFile discards the temporary file and
        // the target stays unchanged.
        ok = file.write(block.constData(), got) == got;
    }
    if (!ok || !file.commit())
        throw Error(QStringLiteral("Erro gravando arquivo %1: %2").arg(path, file.errorString()));
}

}  // namespace plat
