#pragma once
#include "host/records/RecordLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the first 6 bytes of a file say, read as a NUL-terminated string.
enum class RecordHeader {
    None,           // not a record file (also any file shorter than 6 bytes)
    People,         // exactly "KVPE"
    OlderProducts,  // begins with "KVPR" but is not "KVPR2": 348-byte records
    Products,       // exactly "KVPR2": 359-byte records
};

// The record file: a 6-byte header and records of fixed length back to back, nothing else.
class RecordFile {
public:
    static constexpr int HeaderSize = 6;
    static constexpr int OlderProductLength = 348;

    static RecordHeader classify(QByteArrayView firstBytes);
    // The header of a file; any failure to open or read it gives None.
    static RecordHeader peek(const QString &path);
    // The header of a file that must be readable: the file-open error otherwise.
    static RecordHeader readHeader(const QString &path);

    // The records of a file's bytes, each of the kind's current length. Products use the length
    // of their header's version, older records gaining an empty "Copias"; people are read as
    // people whatever the header. Only whole records after the header count.
    static QList<QByteArray> parse(QByteArrayView data, RecordKind kind);
    static QList<QByteArray> read(const QString &path, RecordKind kind);

    // The current version of the file: the kind's header and every record in order.
    static QByteArray serialize(RecordKind kind, const QList<QByteArray> &records);
    static void write(const QString &path, RecordKind kind, const QList<QByteArray> &records);

    // The "*.dat" files of the program folder (full paths), in name order ignoring case.
    static QStringList listFiles();

    // The platform's file-open error for a path.
    static QString openErrorMessage(const QString &path);
};
