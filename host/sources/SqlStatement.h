#pragma once
#include <QString>
#include <QStringView>
#include <optional>

// How a server's SQL quotes and comments, as far as finding where a statement ends needs it.
enum class SqlDialect {
    Standard,    // SQLite and the rest: '' and "" and `` quotes, -- and /* */ comments
    PostgreSQL,  // also E'' strings with backslashes, $tag$ quotes, nested /* */ comments
    MySQL,       // backslashes in every string, # comments, "-- " only with a blank after
};

SqlDialect dialectOf(const QString &driver);

// The user's query when it is a single statement: up to its last word, without the semicolons,
// blanks and comments after it. None when a second statement follows, so the server is never
// handed more than one; an empty text when there is no statement at all.
std::optional<QString> singleStatement(QStringView sql, SqlDialect dialect);

// A table name as an identifier quoted for the dialect, whatever it holds; "esquema.tabela" is
// split on its first dot into the schema and the table.
QString quotedTableName(const QString &table, SqlDialect dialect);
