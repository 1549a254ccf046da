#pragma once
#include <QString>

// A data source name is bare: letters, digits, '_' and '-' that code page 1252 holds, so it can
// neither reach another folder nor break the files it is written into.
bool isBareSourceName(const QString &name);
