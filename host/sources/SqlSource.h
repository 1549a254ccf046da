#pragma once
#include "host/sources/ExternalSource.h"
#include "host/sources/SourceDefinition.h"
#include "host/sources/SqlStatement.h"

#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <chrono>
#include <memory>
#include <vector>

class QSqlQuery;

// A table or the user's query in a SQLite file or on a database server, through Qt SQL, read
// only whatever the user typed: the session is read-only, a table name is always a quoted
// identifier and a query must be one statement. PostgreSQL reads the result through a scrolling
// cursor in a read-only transaction; a few seconds after the transaction began, in use or not,
// the server keeps the rows in a cursor that outlives the transaction, which ends, so the
// connection never sits idle inside one. A SQLite table with rowids is read a page at a time in
// rowid order, each page a statement that ends with it, so the file is never left locked. Other
// tables and queries are counted once and read with one forward statement, started again only
// when a row is asked for out of order. Unused for a while, the source lets go of its connection
// (a minute) or statement (a few seconds) and takes it up again when next asked. Values are text
// in the Brazilian form: decimal comma, dates as dd/MM/yyyy, no group separators (codes stay
// digits).
class SqlSource : public ExternalSource {
public:
    // Opens the connection and runs the query; throws plat::Error naming the source and giving
    // the driver's reason (missing file, server down, table dropped), SourceConnectionError when
    // the server refused the login.
    SqlSource(const SourceDefinition &definition, const QString &password);
    ~SqlSource() override;

    QStringList fieldNames() const override { return FFields; }
    qint64 rowCount() const override { return FRowCount; }
    QStringList row(qint64 index) override;
    // Reads only that column, in one pass over the rows.
    std::vector<int> copies(int column) override;

    // True when reading the rows again would give the same: on PostgreSQL, no transaction has
    // ended on the server since they were read; elsewhere never known, so false.
    bool unchanged();

    // A value of a column of that type as the merge shows it.
    static QString text(const QVariant &value, int columnType);
    // The SQL that reads the definition's rows: the user's query as one statement, or every
    // column of the table; throws plat::Error naming the source when the query is not one
    // statement.
    static QString selectText(const SourceDefinition &definition, SqlDialect dialect);
    // How long a PostgreSQL source stays unused before it lets go of its connection.
    static void setIdleRelease(std::chrono::milliseconds delay);
    // How long a forward statement stays unused before it ends, and a server's transaction lasts
    // unused or in use: while open they may keep others from writing.
    static void setStatementRelease(std::chrono::milliseconds delay);

private:
    void connect();
    void openCursor();
    void beginRows();
    void holdRows();
    bool transactionDue() const;
    void useRows();
    void onIdle();
    void run(QSqlQuery &q, const QString &sql);
    void countRows(const SourceDefinition &definition);
    void findRowid(const QString &table);
    void readPage(qint64 first);
    void readKeysetPage(qint64 first);
    void readRows(QSqlQuery &q, qint64 rows, std::vector<qint64> *rowids);
    std::chrono::milliseconds idleDelay() const;
    void release();
    void closeConnection();
    [[noreturn]] void fail(const QString &cause) const;

    QString FSourceName;
    QString FConnection;
    QString FDriver;
    QString FSelect;
    bool FOpen = false;
    bool FCursor = false;  // PostgreSQL: rows come from a scrolling cursor,
    QString FRows;         //   this one,
    bool FLive = false;    //   still inside its transaction, begun
    QElapsedTimer FLiveSince;
    QString FSnapshot;  // PostgreSQL: the server's committed state when the rows were read
    QStringList FFields;
    qint64 FRowCount = 0;
    qint64 FPageStart = -1;
    QList<QStringList> FPage;
    QList<QStringList> FFirstPage;  // PostgreSQL: kept, as a run or a preview comes back to it
    std::unique_ptr<QSqlQuery> FForward;  // other drivers: the statement being read
    qint64 FForwardNext = -1;             //   and the row it gives next
    QString FTable;                // a SQLite table read by rowid: its quoted name,
    QString FRowid;                //   the name its rowid answers to
    QMap<qint64, qint64> FRowids;  //   and the rowids of the last row and of each end of the pages read
    QTimer FIdle;
    QElapsedTimer FLastUse;
};
