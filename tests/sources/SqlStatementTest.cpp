/*
 * Table-driven checks of singleStatement and quotedTableName in the PostgreSQL, MySQL and standard
 * dialects. For singleStatement, each case expects the one statement with trailing separators,
 * spaces and comments stripped, or nullopt when the text holds a second statement. For
 * quotedTableName, each case gives the identifier as the dialect must quote it.
 */
#include "host/sources/SqlStatement.h"

#include <gtest/gtest.h>

namespace {

// One input and the result singleStatement must give for it in the given dialect.
struct StatementCase {
    const char *sql;
    SqlDialect dialect;
    std::optional<QString> statement;  // none: more than one statement
};

// An empty input, or one holding only separators and comments, must give an empty statement rather
// than nullopt.
TEST(SqlStatement, OneStatementWithoutWhatEndsItOrNoneForTwo) {
    const auto P = SqlDialect::PostgreSQL, M = SqlDialect::MySQL, S = SqlDialect::Standard;
    // Semicolons inside strings, quoted names and comments must not split the text, while escapes
    // and comment forms that differ by dialect decide whether the same semicolon splits it.
    const StatementCase cases[] = {
        {"SELECT * FROM t", P, "SELECT * FROM t"},
        {"  SELECT 1 ;  ; \n", S, "SELECT 1"},
        {"SELECT a FROM t -- ordem", S, "SELECT a FROM t"},
        {"SELECT a FROM t; -- fim\n/* nada */", P, "SELECT a FROM t"},
        {"SELECT a -- x; DELETE\nFROM t", P, "SELECT a -- x; DELETE\nFROM t"},
        {"SELECT * FROM t; COMMIT; DELETE FROM t", P, std::nullopt},
        {"SELECT 1;DELETE FROM t", S, std::nullopt},
        {"SELECT ';' AS a, \"x;\" FROM t", S, "SELECT ';' AS a, \"x;\" FROM t"},
        {"SELECT 'it''s; ok'", S, "SELECT 'it''s; ok'"},
        {"SELECT `a;b` FROM t", S, "SELECT `a;b` FROM t"},
        {"SELECT /* ; */ 1", S, "SELECT /* ; */ 1"},
        // Nested comments in one dialect, not in the others.
        {"SELECT /* /* */ ; */ 1", P, "SELECT /* /* */ ; */ 1"},
        {"SELECT /* /* */ ; DELETE FROM t */", S, std::nullopt},
        // Backslashes escape in E'' strings and in every string of the other dialect.
        {"SELECT E'\\''; DELETE FROM t; SELECT ''", P, std::nullopt},
        {"SELECT '\\''; DELETE FROM t; SELECT ''", M, std::nullopt},
        {"SELECT 'a\\'; DELETE FROM t", P, std::nullopt},
        {"SELECT $$;$$, $x$ ; $ $x$", P, "SELECT $$;$$, $x$ ; $ $x$"},
        {"SELECT $1; DELETE FROM t", P, std::nullopt},
        {"SELECT a$b; DELETE FROM t", P, std::nullopt},
        // Comments as the other dialect writes them.
        {"SELECT 1 # ;\n", M, "SELECT 1"},
        {"SELECT 1 --1; DELETE FROM t", M, std::nullopt},
        {"SELECT 1 /*! ; DELETE FROM t */", M, std::nullopt},
        {"SELECT `a``;` FROM t", M, "SELECT `a``;` FROM t"},
        // Minus signs ending a statement that would turn into a comment at its end.
        {"SELECT 5 - 1--- x", M, "SELECT 5 - 1-"},
        {"SELECT 1---- x", M, "SELECT 1"},
        {"SELECT 1 /* c */---- x", M, "SELECT 1"},
        {"SELECT 1--#", M, "SELECT 1"},
        {"SELECT \"a\\\";\" FROM t", M, "SELECT \"a\\\";\" FROM t"},
        {"", S, ""},
        {" ; -- só isso", S, ""},
        {"SELECT 'sem fim; DELETE FROM t", S, "SELECT 'sem fim; DELETE FROM t"},
        {"SELECT E'\\", P, "SELECT E'\\"},
        {"SELECT 'a\\", M, "SELECT 'a\\"},
    };
    // Each expected statement is also read again and must come back unchanged, so stripping an
    // already stripped statement changes nothing.
    for (const StatementCase &c : cases) {
        EXPECT_EQ(singleStatement(QString::fromUtf8(c.sql), c.dialect), c.statement) << c.sql << " in dialect " << int(c.dialect);
        // The statement standing alone is read the same.
        if (c.statement) {
            EXPECT_EQ(singleStatement(*c.statement, c.dialect), c.statement) << c.sql;
        }
    }
}

// Every name comes back quoted, with the quote character doubled inside it, so an embedded
// statement stays part of one identifier.
TEST(SqlStatement, TableNamesAreAlwaysQuotedIdentifiers) {
    struct NameCase {
        const char *table;
        SqlDialect dialect;
        const char *quoted;
    };
    // Only the first dot separates schema from table, so a.b.c becomes "a" and "b.c"; MySQL quotes
    // with backticks and the other dialects with double quotes.
    const NameCase cases[] = {
        {"produtos", SqlDialect::Standard, "\"produtos\""},
        {"\"t\"; DELETE FROM t; SELECT * FROM \"t\"", SqlDialect::PostgreSQL,
         "\"\"\"t\"\"; DELETE FROM t; SELECT * FROM \"\"t\"\"\""},
        {"loja.Produtos Loja", SqlDialect::PostgreSQL, "\"loja\".\"Produtos Loja\""},
        {"a.b.c", SqlDialect::Standard, "\"a\".\"b.c\""},
        {"t`x", SqlDialect::MySQL, "`t``x`"},
    };
    for (const NameCase &c : cases) EXPECT_EQ(quotedTableName(QString::fromUtf8(c.table), c.dialect), QString::fromUtf8(c.quoted)) << c.table;
}

}  // namespace
