#pragma once
#include <QString>

// What a named external source connects to. Files are read with their encoding, separator and
// header detected unless given; a database source reads a table (quoted by the driver) or runs
// the user's own query. The password is never part of it: it lives in the desktop's keyring.
struct SourceDefinition {
    enum class Kind { Delimited, SQLite, Server };

    QString name;
    Kind kind = Kind::Delimited;
    QString file;         // Delimited and SQLite
    QString encoding;     // Delimited: "" (detected), "UTF-8" or "Windows-1252"
    QString separator;    // Delimited: "" (detected) or one character
    bool header = true;   // Delimited: the first row names the fields
    QString driver;       // Server: a Qt SQL driver, "QPSQL" first
    QString host;
    int port = 0;         // 0: the driver's own
    QString database;
    QString user;
    QString table;        // SQLite and Server: a table, or
    QString query;        //   the user's SELECT query
    QString options;      // Server: the driver's connection options, as Qt SQL takes them

    bool operator==(const SourceDefinition &) const = default;
};
