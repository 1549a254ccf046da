#pragma once
#include "platform/Error.h"

#include <QString>

// The error of an external source: which source failed, then why.
inline plat::Error sourceError(const QString &source, const QString &cause) {
    return plat::Error(QStringLiteral("Não foi possível ler a fonte de dados %1:\n%2").arg(source, cause));
}
