/*
 * Accepts a text only when every character is '?' itself or maps to a code page 1252 byte other
 * than '?'.
 */
#include "host/recordsui/Cp1252Validator.h"

#include "platform/CodePage.h"

#include <algorithm>

bool Cp1252Validator::fits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'?' || plat::toCp1252(c) != '?'; });
}

QValidator::State Cp1252Validator::validate(QString &input, int &) const {
    return fits(input) ? Acceptable : Invalid;
}
