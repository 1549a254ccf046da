#pragma once
#include <QValidator>

// Refuses, as they are typed, characters that code page 1252 cannot hold: record files and
// documents keep one byte per character, and anything else would be saved as '?'.
class Cp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
    static bool fits(QStringView text);
};
