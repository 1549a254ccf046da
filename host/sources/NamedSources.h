#pragma once
#include "host/sources/SourceDefinition.h"

#include <QList>
#include <QString>
#include <optional>

// The named external sources of the user: the file "fontes.ini" of the settings folder, one
// section per source, read by the host and the batch tool alike and written whole through a
// temporary file. Names are bare (isBareSourceName) and compared without regard to case.
class NamedSources {
public:
    static QString path();

    static QList<SourceDefinition> all();
    static std::optional<SourceDefinition> find(const QString &name);
    // Adds or replaces the source of that name; throws plat::Error when the name is not bare or
    // the file cannot be written.
    static void save(const SourceDefinition &definition);
    // Forgets the source; the user's file or table is never touched.
    static void remove(const QString &name);
};
