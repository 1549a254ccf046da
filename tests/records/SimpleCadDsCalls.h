#pragma once
// Calls into a data connection as the designer makes them, with the strings it gets back.
#include "designer/automation/IDataConnection.h"
#include "platform/com/Bstr.h"

#include <QString>
#include <gtest/gtest.h>
#include <QStringList>
#include <optional>

struct FetchAnswer {
    int32_t result;
    std::optional<QString> value;  // none when the connection left the null string
};

inline FetchAnswer fetch(IDataConnection &c, const QString &source, DataActions action, const QString &field = {}) {
    plat::Bstr s(source), f(field), value;
    const int32_t result = c.DataFetch(s.get(), f.get(), action, value.out());
    return {result, value.get() ? std::optional(value.toString()) : std::nullopt};
}

// One call and the answer it must get.
struct FetchCase {
    QString source;
    DataActions action;
    QString field;
    int32_t result;
    std::optional<QString> value;
};

// Makes the calls in order (navigation carries over from one to the next), checking each answer.
template <size_t N>
void expectFetches(IDataConnection &c, const FetchCase (&cases)[N]) {
    for (const FetchCase &k : cases) {
        const FetchAnswer a = fetch(c, k.source, k.action, k.field);
        const std::string where = (k.source + u' ' + QString::number(k.action) + u' ' + k.field).toStdString();
        EXPECT_EQ(a.result, k.result) << where;
        EXPECT_EQ(a.value, k.value) << where;
    }
}

inline QString fetchValue(IDataConnection &c, const QString &source, const QString &field) {
    return fetch(c, source, daFetch, field.toUpper()).value.value_or(QStringLiteral("<null>"));
}

// Display and Name of every entry the connection lists, stopping at the first refusal.
inline QStringList listSources(IDataConnection &c) {
    QStringList names;
    for (int32_t i = 0;; ++i) {
        plat::Bstr display, name;
        if (c.GetDataSource(i, display.out(), name.out()) != 1) return names;
        names << display.toString() + u'|' + name.toString();
    }
}

inline QStringList listFields(IDataConnection &c, const QString &source) {
    QStringList names;
    plat::Bstr s(source);
    for (int32_t i = 0;; ++i) {
        plat::Bstr display, name;
        if (c.GetDataField(s.get(), i, display.out(), name.out()) != 1) return names;
        names << display.toString() + u'|' + name.toString();
    }
}
