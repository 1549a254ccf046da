/*
 * Converts a GUID to and from its braced text form of 8-4-4-4-12 hex digits. Printing pads each
 * field with zeros and uppercases the result. Parsing accepts the form with or without braces and
 * surrounding blanks, and answers the null GUID for anything malformed.
 */
#include "platform/com/Guid.h"

namespace plat {

QString GUID::toString() const {
    // Field widths 8, 4 and 4 keep leading zeros, so Data1 = 0xA prints as eight digits ending in
    // A.
    QString s = QStringLiteral("{%1-%2-%3-").arg(Data1, 8, 16, QLatin1Char('0'))
                    .arg(Data2, 4, 16, QLatin1Char('0'))
                    .arg(Data3, 4, 16, QLatin1Char('0'));
    for (int i = 0; i < 8; ++i) {
        // The dash falls after the first two bytes of Data4, giving its 4-digit and 12-digit
        // groups.
        if (i == 2) s += QLatin1Char('-');
        s += QStringLiteral("%1").arg(Data4[i], 2, 16, QLatin1Char('0'));
    }
    return (s + QLatin1Char('}')).toUpper();
}

GUID GUID::fromString(QStringView text) {
    text = text.trimmed();
    // Braces are removed only as a pair; a single brace leaves the length check to fail.
    if (text.startsWith(u'{') && text.endsWith(u'}')) text = text.mid(1, text.size() - 2);
    // Groups of 8-4-4-4-12 hex digits separated by dashes.
    if (text.size() != 36) return {};
    for (int dash : {8, 13, 18, 23})
        if (text[dash] != u'-') return {};
    // Field offsets count from the first digit once the braces are gone: Data1 at 0, Data2 at 9,
    // Data3 at 14, Data4's first two bytes at 19 and 21, and its last six at 24 through 34.
    auto field = [&](int from, int digits, bool &ok) {
        return text.mid(from, digits).toULongLong(&ok, 16);
    };
    bool ok = true;
    GUID g;
    // Each field's result goes through this flag into ok, so any single field that fails to parse
    // rejects the whole text.
    bool each = false;
    g.Data1 = uint32_t(field(0, 8, each));
    ok &= each;
    g.Data2 = uint16_t(field(9, 4, each));
    ok &= each;
    g.Data3 = uint16_t(field(14, 4, each));
    ok &= each;
    for (int i = 0; i < 2; ++i) {
        g.Data4[i] = uint8_t(field(19 + 2 * i, 2, each));
        ok &= each;
    }
    for (int i = 0; i < 6; ++i) {
        g.Data4[2 + i] = uint8_t(field(24 + 2 * i, 2, each));
        ok &= each;
    }
    // toULongLong accepts a sign or blanks; only plain hex digits make a GUID.
    for (QChar c : text)
        if (c != u'-' && !isxdigit(c.toLatin1())) ok = false;
    // A rejected text yields the default GUID, the same null value returned for an unknown ProgID.
    return ok ? g : GUID{};
}

}  // namespace plat
