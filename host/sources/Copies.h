#pragma once
#include <QStringView>

// The copies a record asks for in its "Copias" field: a decimal number; empty or anything else
// counts as 1.
inline int copiesOf(QStringView text) {
    bool ok = false;
    const int copies = text.trimmed().toInt(&ok, 10);
    return ok ? copies : 1;
}
