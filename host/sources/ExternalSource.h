#pragma once
#include <QString>
#include <QStringList>

// The rows of one external data source, opened: its fields and its rows by number, as text ready
// for merging. A failure throws plat::Error with a message naming the source and the cause.
class ExternalSource {
public:
    virtual ~ExternalSource() = default;

    virtual QStringList fieldNames() const = 0;
    virtual qint64 rowCount() const = 0;
    // One value per field; row is 0 to rowCount() - 1.
    virtual QStringList row(qint64 index) = 0;
};
