#pragma once
#include <QString>
#include <optional>

// Passwords of server sources in the desktop's keyring, one entry per source name; never in a
// file. Each call waits for the keyring; without one (no session, no service) reads give
// nothing and writes answer false, so the caller asks the user instead.
class SourceKeyring {
public:
    static std::optional<QString> read(const QString &sourceName);
    static bool write(const QString &sourceName, const QString &password);
    static void remove(const QString &sourceName);
};
