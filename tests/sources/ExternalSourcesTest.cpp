/*
 * Tests the external data sources (delimited text files, SQLite files and a PostgreSQL server) as
 * a merge connection reaches them by name: listing them beside record files, walking their rows
 * with copy counts, jumping straight to a record, reading again after changes, and reporting each
 * failure once. The fixture saves each SourceDefinition through NamedSources and makes an existing
 * connection read the list again, so a definition must be saved before the calls that use it. The
 * TestConnection is created on first use and dropped in teardown; loops reset it so every attempt
 * starts fresh and counts only its own user messages. The PostgreSQL tests share one private
 * server per suite and are skipped when it could not start.
 */
#include "host/records/TSimpleCadDs.h"
#include "host/sources/NamedSources.h"
#include "host/sources/SqlSource.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/com/ErrorInfo.h"
#include "tests/records/SimpleCadDsCalls.h"
#include "tests/sources/PrivatePostgres.h"
#include "tests/support/ProgramFolderTest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <thread>

namespace {

// The displays of "display|name" entries.
QStringList names(const QStringList &entries) {
    QStringList result;
    // section with index 0 to 0 keeps the text before the first '|'; an entry without one is kept
    // whole.
    for (const QString &e : entries) result << e.section(u'|', 0, 0);
    return result;
}

// A source's table or query as a user typed it, and the cause its message must give.
struct TypedSource {
    // Label shown by SCOPED_TRACE for the case.
    const char *what;
    QString table;
    QString query;
    // Text the one user message must contain.
    const char *cause;
};

// How long sources wait before letting go of what they hold, for one test.
class ReleaseDelays {
public:
    // Both delays are static on SqlSource, so they hold for every source until the destructor
    // runs.
    ReleaseDelays(std::chrono::milliseconds statement, std::chrono::milliseconds connection) {
        SqlSource::setStatementRelease(statement);
        SqlSource::setIdleRelease(connection);
    }
    ~ReleaseDelays() {
        // Put back to 2 s and 1 min so later tests do not run with the shortened delays, even when
        // an assertion leaves the test early.
        SqlSource::setStatementRelease(std::chrono::seconds(2));
        SqlSource::setIdleRelease(std::chrono::minutes(1));
    }
};

// A data connection whose server password comes from the test, not from a keyring.
class TestConnection : public TSimpleCadDs {
public:
    static plat::ComPtr<TestConnection> create() { return plat::ComPtr<TestConnection>::adopt(new TestConnection); }
    // Set by PostgresSourceTest::postgres after each definition; tests overwrite it to cause a
    // login failure.
    QString password;

protected:
    // Ignores the definition, so every source on this connection gets the same password.
    QString Password(const SourceDefinition &) override { return password; }
};

class ExternalSourcesTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Starts each test with no named sources, so only those the test defines are listed.
        QFile::remove(NamedSources::path());
    }
    void TearDown() override {
        // The connection is dropped first, so it lets go of its sources before the list file is
        // removed and the program folder is put back.
        ds.reset();
        QFile::remove(NamedSources::path());
        ProgramFolderTest::TearDown();
    }
    // Adds a source to the list, as the connect dialog does before the list is read again.
    void define(const SourceDefinition &d) {
        NamedSources::save(d);
        // Before the first connection() call there is nothing to reload; the connection reads the
        // saved list when it is created.
        if (ds) ds->External().reload();
    }
    TestConnection &connection() {
        // Created lazily, so a test that reset ds gets a new connection that knows nothing of
        // earlier failures or positions.
        if (!ds) ds = TestConnection::create();
        return *ds.get();
    }
    SourceDefinition csv(const QString &name, const QByteArray &bytes) {
        // The file is written before the definition is saved, so the source can be read as soon as
        // it is listed.
        testing_support::writeFile(path(name + ".csv"), bytes);
        SourceDefinition d;
        d.name = name;
        d.file = path(name + ".csv");
        define(d);
        return d;
    }
    // A SQLite file with a table "produtos" of the given rows (Codigo, Preco, Copias).
    SourceDefinition sqlite(const QString &name, const QString &table, const QList<QVariantList> &rows,
                            const QString &query = {}) {
        const QString file = path(name + ".sqlite");
        {
            // A named Qt connection is opened inside the block so the QSqlDatabase and QSqlQuery
            // handles are gone before removeDatabase, which Qt expects to run with no live
            // handles.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-sqlite");
            db.setDatabaseName(file);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            db.transaction();
            // Double quotes inside the name are doubled, so the whole text is one SQL identifier
            // whatever it contains.
            const QString quoted = '"' + QString(table).replace('"', "\"\"") + '"';
            // IF NOT EXISTS lets a second call on the same file append rows: after {A} then {B}
            // the table walks as Ax1, Bx2.
            EXPECT_TRUE(q.exec("CREATE TABLE IF NOT EXISTS " + quoted + " (Codigo TEXT, Preco REAL, Copias INTEGER)"));
            for (const QVariantList &r : rows) {
                q.prepare("INSERT INTO " + quoted + " VALUES (?, ?, ?)");
                for (const QVariant &v : r) q.addBindValue(v);
                EXPECT_TRUE(q.exec());
            }
            // The inserts are committed in one transaction, so a few thousand rows are written
            // quickly.
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase("test-sqlite");
        SourceDefinition d;
        d.name = name;
        d.kind = SourceDefinition::Kind::SQLite;
        d.file = file;
        d.table = table;
        d.query = query;
        define(d);
        return d;
    }
    // Walks every record from the first: the value of field and the copies of each.
    QStringList walk(const QString &source, const QString &field) {
        QStringList seen;
        // A source that fails or is empty on the first move gives an empty list.
        if (fetch(connection(), source, daFirst).result != 1) return seen;
        do {
            // Each entry is the field's value, "x", and the daCount value, e.g. "7891x3"; "?"
            // marks a count that came back without a value.
            seen << fetchValue(connection(), source, field) + "x" + fetch(connection(), source, daCount).value.value_or("?");
        } while (fetch(connection(), source, daNext).result == 1);
        return seen;
    }

    plat::ComPtr<TestConnection> ds;
};

TEST_F(ExternalSourcesTest, ListedAfterTheRecordFilesWithTheirFields) {
    // A record file named pessoas in the program folder; the csv source of the same name defined
    // below must not appear twice.
    testing_support::writeFile(path("pessoas.dat"), QByteArray("KVPE\0\0", 6));
    csv("etiquetas", "Codigo;Descricao\n1;Caneta\n");
    sqlite("estoque", "produtos", {{"7891", 2.5, 3}});
    csv("pessoas", "Nome\nAna\n");  // hidden by the record file of that name
    // Record files come before named sources, and each name is listed once.
    EXPECT_EQ(names(listSources(connection())), QStringList({"pessoas", "estoque", "etiquetas"}));
    EXPECT_EQ(names(listFields(connection(), "etiquetas")), QStringList({"Codigo", "Descricao"}));
    // Source names are looked up without regard to case: ESTOQUE finds estoque.
    EXPECT_EQ(names(listFields(connection(), "ESTOQUE")), QStringList({"Codigo", "Preco", "Copias"}));
}

TEST_F(ExternalSourcesTest, EachKindWalksItsRowsWithCopiesAndValuesAsTheMergeShowsThem) {
    // The copies column is found as copias in lower case; an empty or non-numeric value counts as
    // one copy. The quoted "2,50" stays one field.
    csv("texto", "Codigo,Preco,copias\n7891,\"2,50\",3\n7892,10,\n7893,1,x\n");
    sqlite("banco", "produtos", {{"7891", 2.5, 3}, {"7892", 10.0, QVariant()}, {"7893", 1.25, 1}});
    EXPECT_EQ(walk("texto", "Codigo"), QStringList({"7891x3", "7892x1", "7893x1"}));
    // A REAL is shown with a decimal comma (2.5 as 2,5, 1.25 as 1,25); the NULL copies become one.
    EXPECT_EQ(walk("banco", "Preco"), QStringList({"2,5x3", "10x1", "1,25x1"}));
    // Navigation answers as the record files do.
    const FetchCase moves[] = {
        {"banco", daFirst, "", 1, ""},
        {"banco", daLast, "", 1, ""},
        {"banco", daLast, "", 0, ""},
        {"banco", daNext, "", 0, ""},
        {"banco", daFetch, "CODIGO", 1, "7893"},
        {"banco", daPrevious, "", 1, ""},
        {"banco", daFetch, "codigo", 1, "7892"},
        {"banco", daFetch, "SEMCAMPO", 0, ""},
        {"banco", daFetchImage, "CODIGO", 0, ""},
    };
    // A second daLast, or daNext, on the last record returns 0; field names in daFetch are matched
    // without regard to case; an unknown field and daFetchImage return 0.
    expectFetches(connection(), moves);
}

TEST_F(ExternalSourcesTest, FirstRecordReadsTheSourceAgainAfterItChanged) {
    csv("texto", "Nome\nAna\n");
    sqlite("banco", "produtos", {{"A", 1.0, 1}});
    EXPECT_EQ(walk("texto", "Nome"), QStringList({"Anax1"}));
    EXPECT_EQ(walk("banco", "Codigo"), QStringList({"Ax1"}));
    // The file changes after a full walk; the next first move must show Bia and Cid instead of
    // Ana.
    testing_support::writeFile(path("texto.csv"), "Nome\nBia\nCid\n");
    // Appends B to the existing table and saves the definition again.
    sqlite("banco", "produtos", {{"B", 2.0, 2}});
    EXPECT_EQ(walk("texto", "Nome"), QStringList({"Biax1", "Cidx1"}));
    EXPECT_EQ(walk("banco", "Codigo"), QStringList({"Ax1", "Bx2"}));
}

TEST_F(ExternalSourcesTest, TableNamesAreQuotedAndQueriesAreTheUsers) {
    // Quotes and a semicolon in a table name stay part of the name; the table is created and read
    // under that exact name.
    sqlite("aspas", "pro\"dutos; DROP TABLE x", {{"Q", 1.0, 1}});
    EXPECT_EQ(walk("aspas", "Codigo"), QStringList({"Qx1"}));
    // With a query the fields are its result columns, so Codigo is reached as Nome, and the
    // query's ORDER BY decides the walk order.
    sqlite("consulta", "itens", {{"b", 2.0, 1}, {"a", 1.0, 4}}, "SELECT Codigo AS Nome, Copias FROM itens ORDER BY Codigo;");
    EXPECT_EQ(names(listFields(connection(), "consulta")), QStringList({"Nome", "Copias"}));
    EXPECT_EQ(walk("consulta", "Nome"), QStringList({"ax4", "bx1"}));
}

TEST_F(ExternalSourcesTest, SqliteQueriesAreOneStatementAndTableNamesNeverSql) {
    // A trailing SQL comment is allowed; the query is still one SELECT.
    sqlite("comentario", "itens", {{"b", 2.0, 1}, {"a", 1.0, 4}}, "SELECT Codigo, Copias FROM itens ORDER BY Codigo -- em ordem");
    EXPECT_EQ(walk("comentario", "Codigo"), QStringList({"ax4", "bx1"}));
    const TypedSource refusals[] = {
        {"two statements", "itens", "SELECT * FROM itens; SELECT 1", "A consulta deve ser um único comando SELECT."},
        {"only a comment", "itens", "-- nada", "A consulta deve ser um único comando SELECT."},
        {"a quoted table name is a name", "\"itens\"", {}, "\"itens\""},
    };
    for (const TypedSource &r : refusals) {
        SCOPED_TRACE(r.what);
        // A fresh connection for each attempt, so its refusal is reported again as a new message.
        ds.reset();
        const qsizetype before = user->messages().size();
        sqlite("recusa", "itens", {}, r.query);
        // The source is saved with table itens, then saved again with the typed table name; the
        // SQLite file itself is unchanged.
        auto d = *NamedSources::find("recusa");
        d.table = r.table;
        define(d);
        EXPECT_TRUE(names(listFields(connection(), "recusa")).isEmpty());
        // Exactly one message per refused source, even though listFields and later calls meet the
        // same failure.
        ASSERT_EQ(user->messages().size() - before, 1);
        EXPECT_TRUE(user->messages().last().contains(r.cause)) << user->messages().last().toStdString();
    }
}

TEST_F(ExternalSourcesTest, LongTablesWalkBothWaysCountAndGoStraightToARecord) {
    QList<QVariantList> rows;
    // Copies are i % 3, so row 600 has 0 copies, a value kept as 0 rather than turned into 1.
    for (int i = 1; i <= 1201; ++i) rows << QVariantList{QString::number(i), 1.0, i % 3};
    sqlite("longa", "itens", rows);
    // Bia's empty copies give 1 while Cid's explicit 0 stays 0.
    csv("planilha", "Nome;Copias\nAna;2\nBia;\nCid;0\n");
    QStringList forward = walk("longa", "Codigo");
    ASSERT_EQ(forward.size(), 1201);
    EXPECT_EQ(forward.first(), "1x1");
    EXPECT_EQ(forward[599], "600x0");
    EXPECT_EQ(forward.last(), "1201x1");
    const FetchCase back[] = {
        {"longa", daFirst, "", 1, ""},    {"longa", daLast, "", 1, ""},
        {"longa", daFetch, "Codigo", 1, "1201"}, {"longa", daPrevious, "", 1, ""},
        {"longa", daFetch, "Codigo", 1, "1200"}, {"longa", daFirst, "", 1, ""},  {"longa", daNext, "", 1, ""},
        {"longa", daFetch, "Codigo", 1, "2"},
    };
    expectFetches(connection(), back);
    // The back moves end on record 2; 700 moves forward and 600 back leave the source on index
    // 101, whose Codigo is 102, which crosses pages both ways.
    for (int i = 0; i < 700; ++i) fetch(connection(), "longa", daNext);
    for (int i = 0; i < 600; ++i) fetch(connection(), "longa", daPrevious);
    EXPECT_EQ(fetchValue(connection(), "longa", "Codigo"), "102");

    // The copies of every record at once, as daCount gives them; the record stays where it was.
    IRecordCounts &counts = connection();
    std::vector<int> copies;
    plat::Bstr longa("longa"), planilha("planilha"), pessoas("pessoas");
    // RecordCopies returns 1 and fills the vector with one count per row, in walk order.
    ASSERT_EQ(counts.RecordCopies(longa.get(), copies), 1);
    ASSERT_EQ(copies.size(), 1201u);
    EXPECT_EQ(copies[599], 0);
    // Reading every count must not move the source: it is still on 102.
    EXPECT_EQ(fetchValue(connection(), "longa", "Codigo"), "102");
    ASSERT_EQ(counts.RecordCopies(planilha.get(), copies), 1);
    EXPECT_EQ(copies, (std::vector<int>{2, 1, 0}));
    testing_support::writeFile(path("pessoas.dat"), QByteArray("KVPE\0\0", 6));
    // A record file answers 0: its counts come from walking it, not from this call.
    EXPECT_EQ(counts.RecordCopies(pessoas.get(), copies), 0) << "record files are walked";

    // Straight to a record, as a page in the middle of a run is reached; moves go on from there.
    EXPECT_EQ(counts.MoveToRecord(longa.get(), 1099), 1);
    EXPECT_EQ(fetchValue(connection(), "longa", "Codigo"), "1100");
    EXPECT_EQ(fetch(connection(), "longa", daNext).result, 1);
    EXPECT_EQ(fetchValue(connection(), "longa", "Codigo"), "1101");
    // 1201 is one past the last index (rows 0 to 1200), so both it and -1 are refused.
    EXPECT_EQ(counts.MoveToRecord(longa.get(), 1201), 0);
    EXPECT_EQ(counts.MoveToRecord(longa.get(), -1), 0);
    EXPECT_EQ(fetchValue(connection(), "longa", "Codigo"), "1101") << "a record not there leaves the source where it was";
    // Index 2 of the CSV rows is Cid.
    EXPECT_EQ(counts.MoveToRecord(planilha.get(), 2), 1);
    EXPECT_EQ(fetchValue(connection(), "planilha", "Nome"), "Cid");
    EXPECT_EQ(counts.MoveToRecord(pessoas.get(), 0), 0) << "record files are walked";
}

// Mended: a SQLite source moved past its first page kept a statement open on the file, and with
// it a lock, so no other program could write to the file while the designer sat on a record. A
// table is now read a page at a time by rowid (under another of its names when a column takes
// that one); a view's or a query's statement ends once it is left unused for a moment.
TEST_F(ExternalSourcesTest, ASqliteFileLeftOnARecordInTheMiddleCanBeWrittenByOthers) {
    // Another program's write, which gives up at once on a locked file: its error, or empty.
    const auto write = [](const QString &file, const QString &sql) {
        // Empty when the write succeeded; otherwise the driver and query error texts joined.
        QString error;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-writer");
            db.setDatabaseName(file);
            // A busy timeout of 0 makes the write fail at once on a lock instead of waiting, so
            // any lock the source still holds shows as an error.
            db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
            QSqlQuery q(db);
            if (!db.open() || !q.exec(sql)) error = db.lastError().text() + q.lastError().text();
        }
        QSqlDatabase::removeDatabase("test-writer");
        return error;
    };
    QList<QVariantList> rows;
    for (int i = 1; i <= 3000; ++i) rows << QVariantList{QString::number(i), 1.0, 1};
    // Statements left unused are released after 100 ms; put back to 2 s at the end of the test.
    SqlSource::setStatementRelease(std::chrono::milliseconds(100));
    const struct {
        const char *name;
        QString table;
        QString query;
        // True where the write may only succeed after the unused statement is released; false
        // where it must succeed at once.
        bool afterAMoment;
    } cases[] = {
        {"tabela", "produtos", "", false},
        {"sombra", "sombra", "", false},
        {"vista", "vista", "", true},
        {"consulta", "produtos", "SELECT Codigo, Copias FROM produtos", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SourceDefinition d = sqlite(c.name, "produtos", rows, c.query);
        // Each case has its own file named after the case, and every file gets the view and the
        // extra table, even if the case reads only produtos.
        ASSERT_EQ(write(d.file, "CREATE VIEW vista AS SELECT * FROM produtos"), "");
        // A column of its own takes the name rowid.
        ASSERT_EQ(write(d.file, "CREATE TABLE sombra AS SELECT 'x' AS rowid, * FROM produtos"), "");
        d.table = c.table;
        // Saved again with the case's table (or query), replacing the produtos definition that
        // sqlite() saved.
        define(d);
        const auto writes = [&](const QString &sql) {
            if (!c.afterAMoment) return write(d.file, sql).isEmpty();
            // Polls for up to 3 s, each try failing at once while the file is locked.
            return QTest::qWaitFor([&] { return write(d.file, sql).isEmpty(); }, 3000);
        };
        ASSERT_EQ(fetch(connection(), c.name, daFirst).result, 1);
        // 1499 moves from the first record reach Codigo 1500, past the first page.
        for (int i = 1; i < 1500; ++i) fetch(connection(), c.name, daNext);
        EXPECT_EQ(fetchValue(connection(), c.name, "Codigo"), "1500");
        EXPECT_TRUE(writes("INSERT INTO produtos VALUES ('novo', 1.0, 1)"));
        // The walk goes on where it was, either way.
        const FetchCase walk[] = {
            {c.name, daNext, "", 1, ""},     {c.name, daFetch, "Codigo", 1, "1501"}, {c.name, daPrevious, "", 1, ""},
            {c.name, daPrevious, "", 1, ""}, {c.name, daFetch, "Codigo", 1, "1499"}, {c.name, daLast, "", 1, ""},
            {c.name, daFetch, "Codigo", 1, "3000"}, {c.name, daPrevious, "", 1, ""}, {c.name, daFetch, "Codigo", 1, "2999"},
        };
        // The row inserted meanwhile does not show: daLast still reaches 3000, and the moves
        // around 1500 go on as before.
        expectFetches(connection(), walk);
        // A second write, after further reads, must get through the same way.
        EXPECT_TRUE(writes("DROP TABLE produtos"));
    }
    SqlSource::setStatementRelease(std::chrono::seconds(2));
}

TEST_F(ExternalSourcesTest, AHugeCellIsHandedOverCut) {
    // One cell of 200000 characters followed by a short field in the same row.
    csv("enorme", "Texto;Nome\n" + QByteArray(200000, 'x') + ";Ana\n");
    ASSERT_EQ(fetch(connection(), "enorme", daFirst).result, 1);
    // The value handed over is cut to 4096 characters; the next field of the row is read whole.
    EXPECT_EQ(fetchValue(connection(), "enorme", "Texto").size(), 4096);
    EXPECT_EQ(fetchValue(connection(), "enorme", "Nome"), "Ana");
}

TEST_F(ExternalSourcesTest, AFailingSourceIsReportedOnceByNameAndAnswersLikeAnEmptyOne) {
    struct Failure {
        const char *what;
        // Each one leaves a definition named falha whose reading then fails for the cause given.
        std::function<void()> make;  // defines the source "falha"
        const char *cause;
    };
    const Failure failures[] = {
        {"missing file", [&] { csv("falha", "a\n1\n"); QFile::remove(path("falha.csv")); }, "falha.csv"},
        {"missing database file", [&] { sqlite("falha", "t", {}); QFile::remove(path("falha.sqlite")); }, "falha.sqlite"},
        {"dropped table", [&] { sqlite("falha", "t", {}); auto d = *NamedSources::find("falha"); d.table = "sumida"; define(d); }, "sumida"},
        {"broken query", [&] { sqlite("falha", "t", {}, "SELEC nada"); }, "SELEC"},
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.what);
        ds.reset();
        const qsizetype before = user->messages().size();
        // The previous case's definition is removed so define starts from an empty list.
        QFile::remove(NamedSources::path());
        f.make();
        // A failing source lists no fields.
        EXPECT_TRUE(names(listFields(connection(), "falha")).isEmpty());
        const FetchCase calls[] = {
            {"falha", daFetch, "A", 0, ""},
            {"falha", daNext, "", 0, ""},
            {"falha", daCount, "", 0, ""},
        };
        // Every move and the count answer 0, as an empty source would.
        expectFetches(connection(), calls);
        // All these calls together produce one message, which names the source and the cause.
        ASSERT_EQ(user->messages().size() - before, 1) << user->messages().join('|').toStdString();
        EXPECT_TRUE(user->messages().last().contains("falha")) << user->messages().last().toStdString();
        EXPECT_TRUE(user->messages().last().contains(f.cause)) << user->messages().last().toStdString();
    }
}

// Mended: a source that failed while its rows were being walked used to end the walk as if the
// rows had ended, so a print run finished as a success with part of them. Here the query's own
// rows fail from the thousandth on (SQLite refuses the integer overflow), past its first pages.
TEST_F(ExternalSourcesTest, ASourceThatFailsInTheMiddleOfAWalkSaysSoToTheCaller) {
    // First created empty so that rows can be inserted under a separate connection.
    sqlite("grande", "produtos", {});
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-other");
        db.setDatabaseName(path("grande.sqlite"));
        ASSERT_TRUE(db.open());
        // A recursive query inserts rows 1 to 1200 in one statement.
        EXPECT_TRUE(QSqlQuery(db).exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                                       "INSERT INTO produtos SELECT i, 1.0, 1 FROM n"));
        db.close();
    }
    QSqlDatabase::removeDatabase("test-other");
    // Redefines grande with a query whose Preco, from rowid 1000 on, is the absolute value of the
    // lowest 64-bit integer, which SQLite refuses as an integer overflow.
    sqlite("grande", "produtos", {},
           "SELECT Codigo, CASE WHEN rowid < 1000 THEN Preco ELSE abs(-9223372036854775807 - 1) END AS Preco, Copias "
           "FROM produtos");
    ASSERT_EQ(fetch(connection(), "grande", daFirst).result, 1);
    const qsizetype shownBefore = user->messages().size();
    int walked = 1;
    QString failure;
    // walked counts rows reached; it starts at 1 for the first record read by daFirst.
    for (; walked < 1200; ++walked) {
        // Error info is cleared before each move, so what errorInfo returns belongs to that move.
        plat::clearErrorInfo();
        const int32_t result = fetch(connection(), "grande", daNext).result;
        failure = plat::errorInfo();
        if (result != 1) break;
    }
    // The break comes at walked 500: the first 500 rows come from the first page, and the next
    // move fails because the page holding rowid 1000 cannot be read.
    EXPECT_EQ(walked, 500) << "the rows of the page before the failing row's are read";
    EXPECT_TRUE(failure.contains("grande")) << failure.toStdString();
    EXPECT_TRUE(failure.contains("overflow")) << failure.toStdString();
    // The failure travels back through the error info only; no message is shown to the user by the
    // source.
    EXPECT_EQ(user->messages().size(), shownBefore) << "the caller shows the failure, once";
    plat::clearErrorInfo();
}

TEST_F(ExternalSourcesTest, HostileNamesAreRefusedAndRemovingKeepsTheUsersFile) {
    // Empty names, path separators, dots, spaces, line breaks and non-ASCII letters are all
    // refused when saving.
    for (const char *name : {"", "../x", "a/b", "a.b", "a b", "x\ny", "日本"}) {
        SourceDefinition d;
        d.name = QString::fromUtf8(name);
        d.file = path("x.csv");
        EXPECT_THROW(NamedSources::save(d), plat::Error) << name;
    }
    EXPECT_TRUE(NamedSources::all().isEmpty());
    const SourceDefinition d = csv("Lista-2", "a\n1\n");
    // Lookup ignores case: lista-2 finds the source saved as Lista-2.
    EXPECT_EQ(NamedSources::find("lista-2"), d);
    NamedSources::remove("LISTA-2");
    EXPECT_FALSE(NamedSources::find("Lista-2"));
    // Removing the definition leaves the CSV file it pointed at in place.
    EXPECT_TRUE(QFile::exists(path("Lista-2.csv")));
}

class PostgresSourceTest : public ExternalSourcesTest {
protected:
    // One server for the whole suite, started once; its start may fail, which SetUp turns into a
    // skip.
    static void SetUpTestSuite() { server = new PrivatePostgres; }
    static void TearDownTestSuite() { delete server; }
    void SetUp() override {
        ExternalSourcesTest::SetUp();
        if (!server->started()) GTEST_SKIP() << "no private PostgreSQL server: " << server->problem().toStdString();
    }
    SourceDefinition postgres(const QString &name, const QString &table, const QString &query = {}) {
        // The server builds the definition for its own database; the query is then set on top of
        // it.
        SourceDefinition d = server->source(name, table);
        d.query = query;
        define(d);
        // Set after define, since define may reload the list, and read when the connection logs
        // in.
        connection().password = PrivatePostgres::Password;
        return d;
    }
    static PrivatePostgres *server;
};
PrivatePostgres *PostgresSourceTest::server = nullptr;

TEST_F(PostgresSourceTest, ATableWalksWithCopiesDecimalsAndRefreshes) {
    // A quoted table name with a space and mixed case, a numeric with two decimals, a date and a
    // quoted column name with a capital letter.
    ASSERT_TRUE(server->execute("DROP TABLE IF EXISTS \"Produtos Loja\"; CREATE TABLE \"Produtos Loja\" (codigo text, preco numeric(8,2), "
                                "validade date, \"Copias\" int); INSERT INTO \"Produtos Loja\" VALUES "
                                "('7891', 2.50, '2027-03-01', 2), ('7892', 10, NULL, NULL)"))
        << server->problem().toStdString();
    postgres("loja", "Produtos Loja");
    EXPECT_EQ(names(listFields(connection(), "loja")), QStringList({"codigo", "preco", "validade", "Copias"}));
    // numeric(8,2) keeps its two decimals with a comma (2,50 and 10,00); NULL copies become 1.
    EXPECT_EQ(walk("loja", "preco"), QStringList({"2,50x2", "10,00x1"}));
    fetch(connection(), "loja", daFirst);
    // Dates come out as day/month/year: 2027-03-01 reads 01/03/2027.
    EXPECT_EQ(fetchValue(connection(), "loja", "validade"), "01/03/2027");
    ASSERT_TRUE(server->execute("INSERT INTO \"Produtos Loja\" VALUES ('7893', 1, NULL, 5)"));
    // The committed insert shows on the next walk, with its 5 copies.
    EXPECT_EQ(walk("loja", "codigo"), QStringList({"7891x2", "7892x1", "7893x5"}));
    std::vector<int> copies;
    plat::Bstr loja("loja");
    ASSERT_EQ(static_cast<IRecordCounts &>(connection()).RecordCopies(loja.get(), copies), 1);
    EXPECT_EQ(copies, (std::vector<int>{2, 1, 5}));
    // A query source without a table; the connection still carries the test's password.
    postgres("consulta", {}, "SELECT codigo FROM \"Produtos Loja\" WHERE preco < 5 ORDER BY codigo");
    EXPECT_EQ(walk("consulta", "codigo"), QStringList({"7891x1", "7893x1"}));
}

// Mended: every first-record move ran the query again, so a run that goes back to its first row
// (the fields listed, the count, the pages) read the whole result several times. The moment
// each row was read shows whether it was read again.
TEST_F(PostgresSourceTest, FirstRecordReadsAgainOnlyAfterTheServerCommittedSomething) {
    ASSERT_TRUE(server->execute("DROP TABLE IF EXISTS lidas; CREATE TABLE lidas (a int); INSERT INTO lidas VALUES (1), (2)"));
    // clock_timestamp changes on every execution, so an equal value means the rows were not read
    // again.
    postgres("lidas", {}, "SELECT a, clock_timestamp()::text AS lida FROM lidas ORDER BY a");
    ASSERT_EQ(fetch(connection(), "lidas", daFirst).result, 1);
    const QString read = fetchValue(connection(), "lidas", "lida");
    ASSERT_FALSE(read.isEmpty());
    EXPECT_EQ(fetch(connection(), "lidas", daNext).result, 1);
    EXPECT_EQ(fetch(connection(), "lidas", daFirst).result, 1);
    // Going back to the first record, with nothing committed on the server, keeps the rows read
    // before.
    EXPECT_EQ(fetchValue(connection(), "lidas", "lida"), read) << "nothing changed: the rows read are kept";
    ASSERT_TRUE(server->execute("INSERT INTO lidas VALUES (3)"));
    EXPECT_EQ(fetch(connection(), "lidas", daFirst).result, 1);
    // After a commit on the server the first move reads the rows again, so the timestamp differs.
    EXPECT_NE(fetchValue(connection(), "lidas", "lida"), read);
    EXPECT_EQ(walk("lidas", "a"), QStringList({"1x1", "2x1", "3x1"}));
}

TEST_F(PostgresSourceTest, NoTextTheUserTypesChangesData) {
    // Three rows and a sequence that the attempts below must leave as they are.
    ASSERT_TRUE(server->execute("DROP TABLE IF EXISTS t; CREATE TABLE t (a text); INSERT INTO t VALUES ('1'), ('2'), ('3'); "
                                "CREATE SEQUENCE IF NOT EXISTS s"));
    const TypedSource attempts[] = {
        {"statements after the query", {}, "SELECT * FROM t; COMMIT; DELETE FROM t", "A consulta deve ser um único comando SELECT."},
        {"hidden after a comment line", {}, "SELECT * FROM t -- x\n; COMMIT; DELETE FROM t", "A consulta deve ser um único comando SELECT."},
        {"a table name that is SQL", "\"t\"; COMMIT; DELETE FROM t; SELECT * FROM \"t\"", {}, "does not exist"},
        {"a writing query", {}, "WITH d AS (DELETE FROM t RETURNING a) SELECT * FROM d", "data-modifying"},
        {"a writing function", {}, "SELECT nextval('s')", "read-only"},
    };
    for (const TypedSource &a : attempts) {
        SCOPED_TRACE(a.what);
        ds.reset();
        const qsizetype before = user->messages().size();
        postgres("falha", a.table, a.query);
        EXPECT_TRUE(names(listFields(connection(), "falha")).isEmpty());
        ASSERT_EQ(user->messages().size() - before, 1);
        const QString message = user->messages().last();
        EXPECT_TRUE(message.contains("falha")) << message.toStdString();
        EXPECT_TRUE(message.contains(a.cause)) << message.toStdString();
        // The message must give the first refusal, not a later error about an aborted transaction.
        EXPECT_FALSE(message.contains("aborted")) << message.toStdString();
        // After each attempt the table still holds its three rows and the sequence its first
        // value.
        EXPECT_EQ(server->value("SELECT count(*) FROM t").toInt(), 3);
        EXPECT_EQ(server->value("SELECT last_value FROM s").toInt(), 1);
    }
    // The session refuses a write even outside our transactions.
    postgres("ok", "t");
    EXPECT_EQ(walk("ok", "a"), QStringList({"1x1", "2x1", "3x1"}));
}

// The connections of the server besides the test's own.
const QString ours = "SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()";

// With 1200 rows, one page does not hold the whole table.
TEST_F(PostgresSourceTest, AnIdleSourceHoldsNoTransactionAndLetsGoOfItsConnection) {
    ASSERT_TRUE(server->execute("DROP TABLE IF EXISTS ociosa; CREATE TABLE ociosa (a int); "
                                "INSERT INTO ociosa SELECT generate_series(1, 1200)"));
    // Statements let go after 100 ms, connections after 1.5 s idle.
    const ReleaseDelays delays(std::chrono::milliseconds(100), std::chrono::milliseconds(1500));
    postgres("ociosa", "ociosa");
    EXPECT_EQ(fetch(connection(), "ociosa", daFirst).result, 1);
    EXPECT_EQ(fetch(connection(), "ociosa", daNext).result, 1);
    // The source holds exactly one connection of its own.
    EXPECT_EQ(server->value(ours).toInt(), 1);
    // The connection drops out of its transaction shortly after its last use, while it stays open.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server->value(ours + " AND state = 'idle'").toInt() == 1; }, 5000))
        << "out of its transaction a moment after its last use";
    // The table can be altered while a document is bound to it.
    EXPECT_TRUE(server->execute("SET lock_timeout = '2s'; ALTER TABLE ociosa ADD COLUMN b int")) << server->problem().toStdString();
    // After 1.5 s idle the source closes its connection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server->value(ours).toInt() == 0; }, 5000));
    // Used again, it reconnects and goes on where it was.
    EXPECT_EQ(fetchValue(connection(), "ociosa", "a"), "2");
    EXPECT_EQ(fetch(connection(), "ociosa", daNext).result, 1);
    EXPECT_EQ(fetchValue(connection(), "ociosa", "a"), "3");
    EXPECT_EQ(fetch(connection(), "ociosa", daLast).result, 1);
    EXPECT_EQ(fetchValue(connection(), "ociosa", "a"), "1200");
}

// The rows are read inside a transaction at first, which gives way to rows the server keeps for
// us a moment after it began: left unused, or in use with its events served or not (as in a long
// run). The rows stay those of the snapshot first read, until the next first-record move after
// the server committed something.
TEST_F(PostgresSourceTest, TheRowsKeepTheirSnapshotWhenTheirTransactionGivesWay) {
    // Only the statement delay is short; the connection stays open for a minute, so the
    // transaction and not the connection gives way here.
    const ReleaseDelays delays(std::chrono::milliseconds(100), std::chrono::minutes(1));
    // Counts the other connections that are inside a transaction.
    const QString inTransaction = ours + " AND state LIKE '%in transaction%'";
    const struct {
        const char *what;
        std::function<void()> giveWay;
    } cases[] = {
        {"left unused", [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return server->value(inTransaction).toInt() == 0; }, 5000)); }},
        {"in use a while, its events served", [&] {
             QElapsedTimer clock;
             clock.start();
             // Moves back and forth within rows already read, with events served by qWait, for 300
             // ms.
             while (clock.elapsed() < 300) {  // moves within the page already read
                 fetch(connection(), "fotografia", daNext);
                 fetch(connection(), "fotografia", daPrevious);
                 QTest::qWait(5);
             }
             EXPECT_EQ(server->value(inTransaction).toInt(), 0);
         }},
        {"in use a while", [&] {
             // Blocks without serving events for longer than the 100 ms delay, then jumps straight
             // to record 1000, beyond the first page.
             std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a label slow to draw
             plat::Bstr source("fotografia");
             EXPECT_EQ(static_cast<IRecordCounts &>(connection()).MoveToRecord(source.get(), 1000), 1);
             EXPECT_EQ(server->value(inTransaction).toInt(), 0);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ds.reset();
        // A fresh table of 1200 rows for each case, and a fresh connection.
        ASSERT_TRUE(server->execute("DROP TABLE IF EXISTS fotografia; CREATE TABLE fotografia (a int); "
                                    "INSERT INTO fotografia SELECT generate_series(1, 1200)"));
        postgres("fotografia", "fotografia");
        ASSERT_EQ(fetch(connection(), "fotografia", daFirst).result, 1);
        // Right after the first move the source is reading inside its transaction, one connection
        // in transaction.
        EXPECT_EQ(server->value(inTransaction).toInt(), 1) << "the first page waits for no copy of the rows";
        // Half the rows are deleted and committed while the source keeps its first snapshot.
        ASSERT_TRUE(server->execute("DELETE FROM fotografia WHERE a > 600"));
        c.giveWay();
        plat::Bstr source("fotografia");
        IRecordCounts &counts = connection();
        // Index 1199 still gives 1200, and 700 gives 701, rows the server has deleted: the
        // snapshot is kept after the transaction gave way.
        EXPECT_EQ(counts.MoveToRecord(source.get(), 1199), 1);
        EXPECT_EQ(fetchValue(connection(), "fotografia", "a"), "1200");
        EXPECT_EQ(counts.MoveToRecord(source.get(), 700), 1);
        EXPECT_EQ(fetchValue(connection(), "fotografia", "a"), "701");
        // The first move after the commit reads again, so the last row is now 600.
        EXPECT_EQ(fetch(connection(), "fotografia", daFirst).result, 1);
        EXPECT_EQ(fetch(connection(), "fotografia", daLast).result, 1);
        EXPECT_EQ(fetchValue(connection(), "fotografia", "a"), "600") << "read again: the server committed something";
    }
}

TEST_F(PostgresSourceTest, FailuresNameTheSourceAndTheCause) {
    ASSERT_TRUE(server->execute("CREATE TABLE IF NOT EXISTS t (a text)"));
    struct Failure {
        const char *what;
        std::function<void()> make;
        const char *cause;
    };
    const Failure failures[] = {
        {"wrong password", [&] { postgres("falha", "t"); connection().password = "errada"; }, "password"},
        {"dropped table", [&] { postgres("falha", "sumida"); }, "sumida"},
        {"query writing", [&] { postgres("falha", {}, "DELETE FROM t RETURNING a"); }, "DELETE"},
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.what);
        ds.reset();
        const qsizetype before = user->messages().size();
        f.make();
        EXPECT_TRUE(names(listFields(connection(), "falha")).isEmpty());
        // A failed source answers 0 on a move too, still with one message only.
        EXPECT_EQ(fetch(connection(), "falha", daNext).result, 0);
        ASSERT_EQ(user->messages().size() - before, 1);
        EXPECT_TRUE(user->messages().last().contains("falha"));
        EXPECT_TRUE(user->messages().last().contains(f.cause)) << user->messages().last().toStdString();
    }
    // Last: the server stopped.
    ds.reset();
    const qsizetype before = user->messages().size();
    postgres("parado", "t");
    // The server stops after the source is defined but before it is first used.
    server->stop();
    EXPECT_TRUE(names(listFields(connection(), "parado")).isEmpty());
    ASSERT_EQ(user->messages().size() - before, 1);
    EXPECT_TRUE(user->messages().last().contains("parado"));
    // The message names the socket folder of the server that could not be reached.
    EXPECT_TRUE(user->messages().last().contains(server->socketDir())) << user->messages().last().toStdString();
}

}  // namespace
