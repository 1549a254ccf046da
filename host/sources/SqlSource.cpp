#include "host/sources/SqlSource.h"

#include "host/sources/SourceError.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <algorithm>
#include <iterator>
#include <optional>

namespace {

constexpr qint64 kPageRows = 500;
const QString kCursor = QStringLiteral("veltora_rows");     // the rows while their transaction is open
const QString kHeldCursor = QStringLiteral("veltora_held");  // the same rows kept past it
std::chrono::milliseconds idleRelease = std::chrono::minutes(1);
// Long enough for a run or a walk through the records to go on with the statement it has.
std::chrono::milliseconds statementRelease = std::chrono::seconds(2);

QString reason(const QSqlError &error) {
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

// What makes the session read-only, run right after connecting.
QString readOnlySession(const QString &driver) {
    if (driver == u"QSQLITE") return QStringLiteral("PRAGMA query_only = ON");
    if (driver == u"QPSQL") return QStringLiteral("SET default_transaction_read_only = on");
    if (dialectOf(driver) == SqlDialect::MySQL) return QStringLiteral("SET SESSION TRANSACTION READ ONLY");
    return {};
}

}  // namespace

void SqlSource::setIdleRelease(std::chrono::milliseconds delay) {
    idleRelease = delay;
}

void SqlSource::setStatementRelease(std::chrono::milliseconds delay) {
    statementRelease = delay;
}

// A server's connection holds a cursor worth keeping; an open transaction or a forward statement
// may hold locks.
std::chrono::milliseconds SqlSource::idleDelay() const {
    return FCursor && !FLive ? idleRelease : statementRelease;
}

SqlSource::SqlSource(const SourceDefinition &definition, const QString &password)
    : FSourceName(definition.name), FConnection(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    const bool sqlite = definition.kind == SourceDefinition::Kind::SQLite;
    FDriver = sqlite ? QStringLiteral("QSQLITE") : definition.driver;
    if (!QSqlDatabase::isDriverAvailable(FDriver)) fail(QStringLiteral("O driver %1 não está instalado.").arg(FDriver));
    if (sqlite && !QFileInfo(definition.file).isFile()) fail(QStringLiteral("Arquivo não encontrado: %1").arg(definition.file));
    FSelect = selectText(definition, dialectOf(FDriver));

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(FDriver, FConnection);
        if (sqlite) {
            db.setDatabaseName(definition.file);
            // Never creates or changes the user's file.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        } else {
            db.setHostName(definition.host);
            if (definition.port > 0) db.setPort(definition.port);
            db.setDatabaseName(definition.database);
            db.setUserName(definition.user);
            db.setPassword(password);
            QStringList options(definition.options);
            if (FDriver == u"QODBC") options << QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY");
            options.removeAll(QString());
            db.setConnectOptions(options.join(u';'));
        }
    }
    FCursor = FDriver == u"QPSQL";
    FIdle.setSingleShot(true);
    QObject::connect(&FIdle, &QTimer::timeout, &FIdle, [this] { onIdle(); });
    try {
        connect();
        if (FCursor) {
            openCursor();
        } else {
            countRows(definition);
        }
    } catch (...) {
        closeConnection();
        throw;
    }
    FLastUse.start();
    FIdle.start(idleDelay());
}

SqlSource::~SqlSource() {
    closeConnection();
}

void SqlSource::onIdle() {
    using std::chrono::milliseconds;
    const auto unused = milliseconds(FLastUse.elapsed());
    if (transactionDue()) {
        try {
            holdRows();
        } catch (const plat::Error &) {
            // Nobody is waiting for the rows: the next use connects again and reads them afresh.
            return release();
        }
    } else if (!FLive && unused >= idleDelay()) {
        return release();
    }
    const auto left = FLive ? statementRelease - milliseconds(FLiveSince.elapsed()) : idleDelay() - unused;
    FIdle.start(std::max(left, milliseconds(1)));
}

void SqlSource::fail(const QString &cause) const {
    throw sourceError(FSourceName, cause);
}

void SqlSource::connect() {
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    if (!db.open()) {
        const QString cause = reason(db.lastError());
        // Told apart from a server out of reach, whose password may well be right.
        static const QRegularExpression refused(QStringLiteral("password|senha|authenticat|autentica"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (FDriver != u"QSQLITE" && cause.contains(refused)) throw SourceConnectionError(sourceError(FSourceName, cause));
        fail(cause);
    }
    FOpen = true;
    const QString session = readOnlySession(FDriver);
    QSqlQuery q(db);
    if (!session.isEmpty() && !q.exec(session)) fail(reason(q.lastError()));
}

void SqlSource::closeConnection() {
    FForward.reset();
    FForwardNext = -1;
    {
        QSqlDatabase db = QSqlDatabase::database(FConnection, false);
        db.close();
    }
    FOpen = false;
    QSqlDatabase::removeDatabase(FConnection);
}

// Unused for a while: a server's connection closes (its cursor with it), a forward statement ends.
void SqlSource::release() {
    FForward.reset();
    FForwardNext = -1;
    if (!FCursor) return;
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    db.close();
    FOpen = false;
    FLive = false;
}

QString SqlSource::selectText(const SourceDefinition &definition, SqlDialect dialect) {
    if (definition.query.trimmed().isEmpty()) return QStringLiteral("SELECT * FROM ") + quotedTableName(definition.table, dialect);
    const std::optional<QString> statement = singleStatement(definition.query, dialect);
    if (!statement || statement->isEmpty()) throw sourceError(definition.name, QStringLiteral("A consulta deve ser um único comando SELECT."));
    return *statement;
}

// The rows are counted by moving over them in the cursor of a read-only transaction. Copying
// them for a cursor held past the transaction would cost a pass over the whole result before the
// first row, so that waits until the rows have been in use a while (holdRows). The first page
// comes with the field names before the count moves on to the end, from where a page near the end
// is a short move back.
void SqlSource::openCursor() {
    beginRows();
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    run(q, QStringLiteral("FETCH FORWARD %1 FROM %2").arg(kPageRows).arg(FRows));
    FFields.clear();
    for (int c = 0; c < q.record().count(); ++c) FFields << q.record().fieldName(c);
    FPage.clear();
    FPageStart = 0;
    readRows(q, kPageRows, nullptr);
    FFirstPage = FPage;
    run(q, QStringLiteral("MOVE FORWARD ALL IN %1").arg(FRows));
    FRowCount = FPage.size() + q.numRowsAffected();
}

// A read-only transaction with two cursors over the rows: one read now, and one the server is
// to keep once the transaction ends (holdRows). Each statement of the transaction sees what was
// committed when it began, so the two give the same rows unless something was committed between
// their declarations; then the rows are kept at once.
void SqlSource::beginRows() {
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    run(q, QStringLiteral("BEGIN READ ONLY"));
    FLive = true;
    FLiveSince.start();
    FRows = kCursor;
    const auto snapshot = [&] {
        run(q, QStringLiteral("SELECT txid_current_snapshot()"));
        return q.next() ? q.value(0).toString() : QString();
    };
    FSnapshot = snapshot();
    // Lines of their own, so a comment ending the query ends there.
    run(q, QStringLiteral("DECLARE %1 SCROLL CURSOR FOR\n%2\n").arg(kCursor, FSelect));
    run(q, QStringLiteral("DECLARE %1 SCROLL CURSOR WITH HOLD FOR\n%2\n").arg(kHeldCursor, FSelect));
    if (snapshot() != FSnapshot) holdRows();
}

// The transaction ends and the server keeps the rows of the held cursor: nothing on the server
// waits for a source that sits on a record.
void SqlSource::holdRows() {
    if (!FLive) return;
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    run(q, QStringLiteral("COMMIT"));
    FLive = false;
    FRows = kHeldCursor;
}

// A failure inside the transaction ends it, so what follows never meets "transaction aborted".
void SqlSource::run(QSqlQuery &q, const QString &sql) {
    if (q.exec(sql)) return;
    const QString cause = reason(q.lastError());
    if (FLive) {
        q.exec(QStringLiteral("ROLLBACK"));
        FLive = false;
    }
    fail(cause);
}

// Inside the transaction too, a statement sees what the server has committed by then.
bool SqlSource::unchanged() {
    if (!FCursor || !FOpen || FSnapshot.isEmpty()) return false;
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    return q.exec(QStringLiteral("SELECT txid_current_snapshot()")) && q.next() && q.value(0).toString() == FSnapshot;
}

void SqlSource::countRows(const SourceDefinition &definition) {
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    QSqlQuery columns(db);
    if (!columns.exec(QStringLiteral("SELECT * FROM (\n%1\n) AS veltora_page LIMIT 0").arg(FSelect))) fail(reason(columns.lastError()));
    for (int c = 0; c < columns.record().count(); ++c) FFields << columns.record().fieldName(c);
    const bool table = definition.query.trimmed().isEmpty();
    const QString quoted = quotedTableName(definition.table, dialectOf(FDriver));
    if (FDriver == u"QSQLITE" && table) findRowid(quoted);
    // The last rowid, taken in the statement that counts, bounds a read from the end to the rows
    // counted; each on its own keeps the file's quick answer.
    const QString counting = !FRowid.isEmpty() ? QStringLiteral("SELECT (SELECT COUNT(*) FROM %1), (SELECT MAX(%2) FROM %1)").arg(quoted, FRowid)
                             : table         ? QStringLiteral("SELECT COUNT(*) FROM ") + quoted
                                             : QStringLiteral("SELECT COUNT(*) FROM (\n%1\n) AS veltora_count").arg(FSelect);
    QSqlQuery count(db);
    if (!count.exec(counting) || !count.next()) fail(reason(count.lastError()));
    FRowCount = count.value(0).toLongLong();
    if (!FRowid.isEmpty() && FRowCount > 0) FRowids[FRowCount - 1] = count.value(1).toLongLong();
}

// A table is paged by rowid under the first of its names no column takes; a view's rowids are
// empty and a table WITHOUT ROWID has none.
void SqlSource::findRowid(const QString &table) {
    for (const QString &alias : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
        if (FFields.contains(alias, Qt::CaseInsensitive)) continue;
        QSqlQuery probe(QSqlDatabase::database(FConnection, false));
        if (probe.exec(QStringLiteral("SELECT typeof(%1) FROM %2 LIMIT 1").arg(alias, table)) &&
            (!probe.next() || probe.value(0).toString() == u"integer")) {
            FTable = table;
            FRowid = alias;
        }
        return;
    }
}

QStringList SqlSource::row(qint64 index) {
    if (index < 0 || index >= FRowCount) return {};
    FLastUse.start();
    if (index < FFirstPage.size()) return FFirstPage[index];
    if (FPageStart < 0 || index < FPageStart || index >= FPageStart + FPage.size()) {
        // A run forward goes on from this page; one backward reads the page that ends at the row.
        const qint64 next = FPageStart + FPage.size();
        if (FPageStart >= 0 && index >= next && index < next + kPageRows) {
            readPage(next);
        } else {
            readPage(FPageStart >= 0 && index < FPageStart ? qMax<qint64>(0, index - kPageRows + 1) : index);
        }
    }
    return FPage.value(index - FPageStart);
}

// A transaction lasts a moment from its start, in use or not.
bool SqlSource::transactionDue() const {
    return FLive && std::chrono::milliseconds(FLiveSince.elapsed()) >= statementRelease;
}

// Connected, the rows' cursor ready; a transaction in use a while gives way to held rows.
void SqlSource::useRows() {
    FLastUse.start();
    if (!FOpen) {
        connect();
        openCursor();
    }
    if (transactionDue()) holdRows();
    if (!FIdle.isActive()) FIdle.start(idleDelay());
}

void SqlSource::readPage(qint64 first) {
    useRows();
    if (!FRowid.isEmpty()) return readKeysetPage(first);
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    if (FCursor) {
        FForward = std::make_unique<QSqlQuery>(db);
        FForward->setNumericalPrecisionPolicy(QSql::HighPrecision);
        // Rows are counted from 1; the page starts just after the position moved to.
        if (!FForward->exec(QStringLiteral("MOVE ABSOLUTE %1 IN %2").arg(first).arg(FRows)) ||
            !FForward->exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(kPageRows).arg(FRows)))
            fail(reason(FForward->lastError()));
    } else if (!FForward || first != FForwardNext) {
        FForward = std::make_unique<QSqlQuery>(db);
        FForward->setForwardOnly(true);
        const QString sql = first == 0 ? FSelect
                                       : QStringLiteral("SELECT * FROM (\n%1\n) AS veltora_rows LIMIT %2 OFFSET %3")
                                             .arg(FSelect)
                                             .arg(FRowCount - first)
                                             .arg(first);
        FForward->setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!FForward->exec(sql)) fail(reason(FForward->lastError()));
    }
    FPage.clear();
    FPageStart = first;
    readRows(*FForward, kPageRows, nullptr);
    FForwardNext = first + FPage.size();
    // At the end the statement lets go of the file.
    if (FCursor || FPage.size() < kPageRows) FForward.reset();
}

// Each page is a statement of its own, read from the nearest row whose rowid is known (the last
// one always is) or from the start, skipping the rows between: a run either way skips one.
void SqlSource::readKeysetPage(qint64 first) {
    const qint64 rows = qMin(kPageRows, FRowCount - first);
    const qint64 end = first + rows;
    struct Start {
        std::optional<qint64> rowid;
        bool descending;
        qint64 skip;
    };
    Start start{std::nullopt, false, first};
    const auto consider = [&](const Start &other) {
        if (other.skip < start.skip) start = other;
    };
    const auto after = FRowids.lowerBound(end - 1);
    if (after != FRowids.end()) consider({after.value(), true, after.key() - (end - 1)});
    const auto before = FRowids.upperBound(first);
    if (before != FRowids.begin()) consider({std::prev(before).value(), false, first - std::prev(before).key()});

    QString sql = QStringLiteral("SELECT %1, * FROM %2").arg(FRowid, FTable);
    if (start.rowid) sql += QStringLiteral(" WHERE %1 %2 ?").arg(FRowid, start.descending ? u"<=" : u">=");
    sql += QStringLiteral(" ORDER BY %1%2 LIMIT %3 OFFSET %4")
               .arg(FRowid, start.descending ? QStringLiteral(" DESC") : QString())
               .arg(rows)
               .arg(start.skip);
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql)) fail(reason(q.lastError()));
    if (start.rowid) q.addBindValue(*start.rowid);
    if (!q.exec()) fail(reason(q.lastError()));
    FPage.clear();
    FPageStart = first;
    std::vector<qint64> rowids;
    readRows(q, rows, &rowids);
    if (start.descending) {
        std::reverse(FPage.begin(), FPage.end());
        std::reverse(rowids.begin(), rowids.end());
    }
    // Rows gone since the count leave a short page whose place is not known.
    if (qint64(rowids.size()) == rows) {
        FRowids[first] = rowids.front();
        FRowids[end - 1] = rowids.back();
    }
}

// Appends up to that many rows to the page; with rowids, they come first in each row.
void SqlSource::readRows(QSqlQuery &q, qint64 rows, std::vector<qint64> *rowids) {
    const int offset = rowids ? 1 : 0;
    const QSqlRecord columns = q.record();
    while (FPage.size() < rows && q.next()) {
        if (rowids) rowids->push_back(q.value(0).toLongLong());
        QStringList values;
        for (int c = offset; c < offset + FFields.size(); ++c) values << text(q.value(c), columns.field(c).metaType().id());
        FPage << values;
    }
    if (q.lastError().isValid()) fail(reason(q.lastError()));
}

std::vector<int> SqlSource::copies(int column) {
    useRows();
    // The pass of its own would leave a file's statement elsewhere.
    FForward.reset();
    FForwardNext = -1;
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    q.setForwardOnly(true);
    std::vector<int> result;
    result.reserve(size_t(FRowCount));
    // A server hands the rows over in large batches; a file in one statement.
    const auto batch = [&] {
        const bool ok = FCursor ? q.exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(kPageRows * 20).arg(FRows)) : q.exec(FSelect);
        if (!ok) fail(reason(q.lastError()));
        const int type = q.record().field(column).metaType().id();
        const size_t before = result.size();
        while (qint64(result.size()) < FRowCount && q.next()) result.push_back(copiesOf(text(q.value(column), type)));
        if (q.lastError().isValid()) fail(reason(q.lastError()));
        return FCursor && result.size() > before;
    };
    if (FCursor && !q.exec(QStringLiteral("MOVE ABSOLUTE 0 IN %1").arg(FRows))) fail(reason(q.lastError()));
    bool more = true;
    while (more && qint64(result.size()) < FRowCount) more = batch();
    // Rows gone since the count ask for one copy, as a row past the end would.
    result.resize(size_t(FRowCount), 1);
    return result;
}

QString SqlSource::text(const QVariant &value, int columnType) {
    if (value.isNull()) return {};
    const bool decimal = columnType == QMetaType::Double || columnType == QMetaType::Float;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        break;
    }
    // Decimals the driver hands over as exact text ("12.50") keep their digits with a decimal comma.
    QString s = value.toString();
    if (decimal) s.replace(u'.', u',');
    return s;
}
