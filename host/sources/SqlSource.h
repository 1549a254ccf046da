#pragma once
#include "host/sources/ExternalSource.h"
#include "host/sources/SourceDefinition.h"

#include <QStringList>
#include <QVariant>

class QSqlDriver;

// A table or the user's query in a SQLite file or on a database server, through Qt SQL. A table
// name is quoted by the driver; the query is run as the user wrote it, inside a read-only
// transaction where the driver has them. PostgreSQL keeps the result in a server-side scrolling
// cursor, so a row is fetched when asked for and memory stays flat; other drivers read pages
// of rows with LIMIT and OFFSET. Values are text in the Brazilian form: decimal comma, dates as
// dd/MM/yyyy, no group separators (codes stay digits).
class SqlSource : public ExternalSource {
public:
    // Opens the connection and runs the query; throws plat::Error naming the source and giving
    // the driver's reason (missing file, server down, wrong password, table dropped).
    SqlSource(const SourceDefinition &definition, const QString &password);
    ~SqlSource() override;

    QStringList fieldNames() const override { return FFields; }
    qint64 rowCount() const override { return FRowCount; }
    QStringList row(qint64 index) override;

    // A value of a column of that type as the merge shows it.
    static QString text(const QVariant &value, int columnType);
    // The SQL that reads the definition's rows: the query, or every column of the quoted table.
    static QString selectText(const SourceDefinition &definition, const QSqlDriver &driver);

private:
    void openCursor();
    void readPage(qint64 first);
    [[noreturn]] void fail(const QString &cause) const;

    QString FSourceName;
    QString FConnection;
    QString FSelect;
    bool FCursor = false;  // PostgreSQL: rows come from a scrolling cursor
    QStringList FFields;
    qint64 FRowCount = 0;
    qint64 FPageStart = -1;
    QList<QStringList> FPage;
};
