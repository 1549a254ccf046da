#include "host/sources/SqlSource.h"

#include "host/sources/SourceError.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

constexpr qint64 kPageRows = 500;
const QString kCursor = QStringLiteral("veltora_rows");

QString reason(const QSqlError &error) {
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

}  // namespace

SqlSource::SqlSource(const SourceDefinition &definition, const QString &password)
    : FSourceName(definition.name), FConnection(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    const bool sqlite = definition.kind == SourceDefinition::Kind::SQLite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : definition.driver;
    if (!QSqlDatabase::isDriverAvailable(driver))
        fail(QStringLiteral("O driver %1 não está instalado.").arg(driver));
    if (sqlite && !QFileInfo(definition.file).isFile())
        fail(QStringLiteral("Arquivo não encontrado: %1").arg(definition.file));

    QSqlDatabase db = QSqlDatabase::addDatabase(driver, FConnection);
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
        db.setConnectOptions(definition.options);
    }
    if (!db.open()) fail(reason(db.lastError()));
    FSelect = selectText(definition, *db.driver());
    FCursor = driver == u"QPSQL";
    if (FCursor) {
        openCursor();
    } else {
        QSqlQuery count(db);
        if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM (%1) AS veltora_count").arg(FSelect)) || !count.next())
            fail(reason(count.lastError()));
        FRowCount = count.value(0).toLongLong();
        QSqlQuery columns(db);
        if (!columns.exec(QStringLiteral("SELECT * FROM (%1) AS veltora_page LIMIT 0").arg(FSelect)))
            fail(reason(columns.lastError()));
        for (int c = 0; c < columns.record().count(); ++c) FFields << columns.record().fieldName(c);
    }
}

SqlSource::~SqlSource() {
    {
        QSqlDatabase db = QSqlDatabase::database(FConnection, false);
        if (db.isOpen()) db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(FConnection);
}

void SqlSource::fail(const QString &cause) const {
    throw sourceError(FSourceName, cause);
}

QString SqlSource::selectText(const SourceDefinition &definition, const QSqlDriver &driver) {
    if (!definition.query.trimmed().isEmpty()) {
        QString query = definition.query.trimmed();
        while (query.endsWith(u';')) query.chop(1);
        return query;
    }
    return QStringLiteral("SELECT * FROM ") + driver.escapeIdentifier(definition.table, QSqlDriver::TableName);
}

// The rows stay on the server in a cursor of a read-only transaction; counting moves over them once.
void SqlSource::openCursor() {
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    QSqlQuery q(db);
    if (!db.transaction()) fail(reason(db.lastError()));
    if (!q.exec(QStringLiteral("SET TRANSACTION READ ONLY"))) fail(reason(q.lastError()));
    if (!q.exec(QStringLiteral("DECLARE %1 SCROLL CURSOR FOR %2").arg(kCursor, FSelect))) fail(reason(q.lastError()));
    if (!q.exec(QStringLiteral("FETCH ABSOLUTE 0 FROM %1").arg(kCursor))) fail(reason(q.lastError()));
    for (int c = 0; c < q.record().count(); ++c) FFields << q.record().fieldName(c);
    if (!q.exec(QStringLiteral("MOVE FORWARD ALL IN %1").arg(kCursor))) fail(reason(q.lastError()));
    FRowCount = q.numRowsAffected();
}

QStringList SqlSource::row(qint64 index) {
    if (index < 0 || index >= FRowCount) return {};
    if (FPageStart < 0 || index < FPageStart || index >= FPageStart + FPage.size()) readPage(index);
    return FPage.value(index - FPageStart);
}

void SqlSource::readPage(qint64 first) {
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    if (FCursor) {
        // Rows are counted from 1; the page starts just after the position moved to.
        ok = q.exec(QStringLiteral("MOVE ABSOLUTE %1 IN %2").arg(first).arg(kCursor)) &&
             q.exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(kPageRows).arg(kCursor));
    } else {
        ok = q.prepare(QStringLiteral("SELECT * FROM (%1) AS veltora_page LIMIT ? OFFSET ?").arg(FSelect));
        q.addBindValue(kPageRows);
        q.addBindValue(first);
        ok = ok && q.exec();
    }
    if (!ok) fail(reason(q.lastError()));
    FPage.clear();
    FPageStart = first;
    const QSqlRecord columns = q.record();
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < FFields.size(); ++c) values << text(q.value(c), columns.field(c).metaType().id());
        FPage << values;
    }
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
