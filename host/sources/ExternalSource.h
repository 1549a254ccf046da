#pragma once
#include "host/sources/Copies.h"

#include <QString>
#include <QStringList>
#include <vector>

// The most of one value handed over to be drawn: a label shows far less, and a value of hundreds
// of thousands of characters would take long to lay out on every label.
constexpr qsizetype kDrawnValueLimit = 4096;

// The rows of one external data source, opened: its fields and its rows by number, as text ready
// for merging. A failure throws plat::Error with a message naming the source and the cause.
class ExternalSource {
public:
    virtual ~ExternalSource() = default;

    virtual QStringList fieldNames() const = 0;
    virtual qint64 rowCount() const = 0;
    // One value per field; row is 0 to rowCount() - 1.
    virtual QStringList row(qint64 index) = 0;

    // The copies every row asks for in that column, first to last; here read row by row.
    virtual std::vector<int> copies(int column) {
        std::vector<int> result;
        result.reserve(size_t(rowCount()));
        for (qint64 r = 0; r < rowCount(); ++r) result.push_back(copiesOf(row(r).value(column)));
        return result;
    }
};
