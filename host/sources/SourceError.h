#pragma once
#include "platform/Error.h"

#include <QString>

// The error of an external source: which source failed, then why.
inline plat::Error sourceError(const QString &source, const QString &cause) {
    return plat::Error(QStringLiteral("Não foi possível ler a fonte de dados %1:\n%2").arg(source, cause));
}

// A server that refused the login: the password given is not to be offered again as it was.
class SourceConnectionError : public plat::Error {
public:
    explicit SourceConnectionError(const plat::Error &error) : plat::Error(error.message()) {}
};
