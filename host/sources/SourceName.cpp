/*
 * Accepts a non-empty name whose every character is a letter, digit, underscore or hyphen that
 * code page 1252 holds.
 */
#include "host/sources/SourceName.h"

#include "platform/CodePage.h"

#include <algorithm>

bool isBareSourceName(const QString &name) {
    if (name.isEmpty()) return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        const bool allowed = c.isLetterOrNumber() || c == u'_' || c == u'-';
        return allowed && plat::toCp1252(c) != '?';
    });
}
