/*
 * Tests CsvDataConnection, which serves a parsed CsvTable as a data connection with one source.
 * The tests exercise the IDataConnection calls (listing sources and fields, and DataFetch for
 * moving, reading fields and counting copies) and the IRecordCounts calls. Most tests build the
 * connection from in-memory bytes through fromText, so they never touch the disk; the first test
 * opens a real file in a temporary folder. The helpers listSources, listFields, fetch, fetchValue
 * and expectFetches turn the BSTR calls into QStrings. Navigation results are checked against the
 * record files' convention: 1 when the call answers yes, 0 when it does not.
 */
#include "host/records/CsvDataConnection.h"
#include "platform/Error.h"
#include "tests/records/SimpleCadDsCalls.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Whatever the bytes hold, the source is always named "dados". CsvTable::parse chooses the
// separator and the encoding itself.
plat::ComPtr<CsvDataConnection> fromText(const QByteArray &bytes) {
    return CsvDataConnection::create(QStringLiteral("dados"), CsvTable::parse(bytes));
}

TEST(CsvDataConnection, OneSourceNamedAfterTheFileWithTheHeadersFields) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Etiquetas.Maio.csv"));
    // The empty third header name is dropped, so three fields are listed. The source takes the
    // file name minus only its last ".csv", so the inner dot of "Etiquetas.Maio" stays. Each
    // listed entry reads "display|name".
    testing_support::writeFile(file, "Nome;Cidade;;copias\nAna;Recife;;2\n");
    const plat::ComPtr<CsvDataConnection> c = CsvDataConnection::open(file);
    EXPECT_EQ(listSources(*c.get()), QStringList({"Etiquetas.Maio|Etiquetas.Maio"}));
    EXPECT_EQ(listFields(*c.get(), "Etiquetas.Maio"), QStringList({"Nome|Nome", "Cidade|Cidade", "copias|copias"}));

    // Only index 0 exists, so -1 and 1 are both out of range.
    for (int32_t index : {-1, 1}) {
        // Both outputs start as a live string so the test can see the call reset them to null
        // rather than leave them untouched.
        plat::Bstr stale1(QStringLiteral("velho")), stale2(QStringLiteral("velho"));
        plat::BSTR display = stale1.get(), name = stale2.get();
        EXPECT_EQ(c->GetDataSource(index, &display, &name), 0);
        EXPECT_EQ(display, nullptr);
        EXPECT_EQ(name, nullptr);
    }
    // A document bound to no source has no fields.
    EXPECT_TRUE(listFields(*c.get(), QString()).isEmpty());
    EXPECT_EQ(c->Manage(nullptr), 0);
    // A missing file makes open throw; it does not produce an empty connection.
    EXPECT_THROW(CsvDataConnection::open(folder.filePath(QStringLiteral("sumido.csv"))), plat::Error);
}

TEST(CsvDataConnection, NavigationAnswersAsTheRecordFilesDo) {
    const plat::ComPtr<CsvDataConnection> c = fromText("Nome\nAna\nBruno\nCarla\n");
    IDataConnection &dc = *c.get();
    struct Step {
        DataActions action;
        int32_t result;
        const char *after;  // the current row's name after the step
    };
    // The connection starts on the first row, so the opening daPrevious fails and stays on Ana.
    // daFirst answers 1 whenever it lands on the first row, even if it was already there. daLast
    // answers 0 when already on the last row, but 1 after daPrevious moved to Bruno. A failed move
    // never changes the current row.
    const Step steps[] = {
        {daPrevious, 0, "Ana"}, {daFirst, 1, "Ana"},  {daNext, 1, "Bruno"}, {daNext, 1, "Carla"},
        {daNext, 0, "Carla"},   {daLast, 0, "Carla"}, {daPrevious, 1, "Bruno"}, {daLast, 1, "Carla"},
        {daFirst, 1, "Ana"},    {daPrevious, 0, "Ana"},
    };
    for (const Step &s : steps) {
        const FetchAnswer a = fetch(dc, "dados", s.action);
        EXPECT_EQ(a.result, s.result) << int(s.action) << ' ' << s.after;
        // Moving actions only report a result; they never return a value.
        EXPECT_EQ(a.value, std::nullopt);
        EXPECT_EQ(fetchValue(dc, "dados", "Nome"), QString::fromLatin1(s.after));
    }
}

TEST(CsvDataConnection, FetchAnswersByAction) {
    // The header has one semicolon and no comma outside quotes, so ';' is the separator and the
    // quoted "Rio; RJ" keeps its semicolon.
    const plat::ComPtr<CsvDataConnection> c = fromText("Nome;Cidade\nAna;\"Rio; RJ\"\n");
    IDataConnection &dc = *c.get();
    // Field names match ignoring case. With one source, any non-empty source name is accepted (as
    // "pessoas" shows), while an empty one fails every action. An unknown or empty field,
    // daFetchImage and an undefined action 7 all answer 0 with no value. daCount answers "1" when
    // there is no Copias column.
    const FetchCase cases[] = {
        {"dados", daFetch, "CIDADE", 1, QStringLiteral("Rio; RJ")},
        {"dados", daFetch, "cidade", 1, QStringLiteral("Rio; RJ")},
        {"pessoas", daFetch, "NOME", 1, QStringLiteral("Ana")},  // stands in for the document's source
        {"dados", daFetch, "ESTADO", 0, std::nullopt},
        {"dados", daFetch, "", 0, std::nullopt},
        {"dados", daCount, "", 1, QStringLiteral("1")},  // no "Copias" column
        {"dados", daFetchImage, "NOME", 0, std::nullopt},
        {"dados", DataActions(7), "", 0, std::nullopt},
        {"", daFetch, "NOME", 0, std::nullopt},
        {"", daFirst, "", 0, std::nullopt},
        {"", daCount, "", 0, std::nullopt},
    };
    expectFetches(dc, cases);
    plat::Bstr stale(QStringLiteral("velho"));
    plat::BSTR value = stale.get();
    // With a null source and field the call fails and still clears the output to null.
    EXPECT_EQ(dc.DataFetch(nullptr, nullptr, daFetch, &value), 0);
    EXPECT_EQ(value, nullptr);
    plat::Bstr source(QStringLiteral("dados")), field(QStringLiteral("NOME"));
    // A null output pointer is answered with 0 instead of being written through.
    EXPECT_EQ(dc.DataFetch(source.get(), field.get(), daFetch, nullptr), 0);
}

TEST(CsvDataConnection, CopiesFromTheCopiasColumn) {
    // The separator is ',' and "COPIAS" is found ignoring case. P6 has no second cell, so its
    // copies cell is padded empty.
    const plat::ComPtr<CsvDataConnection> c =
        fromText("Codigo,COPIAS\nP1,3\nP2,\nP3,duas\nP4, 12 \nP5,99999999999\nP6\nP7,0\n");
    // Traced: "3"→3; empty→1; "duas" is not a number→1; " 12 " is trimmed→12; 99999999999 does not
    // fit an int→1; the missing cell→1; "0"→0. Zero is kept as a count, while anything unreadable
    // becomes 1.
    const char *expected[] = {"3", "1", "1", "12", "1", "1", "0"};
    IDataConnection &dc = *c.get();
    // All at once, without moving, the same as record by record.
    std::vector<int> all;
    plat::Bstr source(QStringLiteral("dados"));
    // RecordCopies answers 1 and fills the whole list in one call without moving the cursor, so
    // the loop below still starts at P1.
    ASSERT_EQ(static_cast<IRecordCounts &>(*c.get()).RecordCopies(source.get(), all), 1);
    EXPECT_EQ(all, (std::vector<int>{3, 1, 1, 12, 1, 1, 0}));
    for (const char *copies : expected) {
        EXPECT_EQ(fetch(dc, "dados", daCount).value, QString::fromLatin1(copies)) << fetchValue(dc, "dados", "Codigo").toStdString();
        // The final daNext fails at P7 and leaves the cursor there, which the loop does not need
        // anyway.
        fetch(dc, "dados", daNext);
    }
}

TEST(CsvDataConnection, GoesStraightToARecordThatIsThere) {
    const plat::ComPtr<CsvDataConnection> c = fromText("Codigo\nP1\nP2\nP3\n");
    IRecordCounts &counts = *c.get();
    plat::Bstr source(QStringLiteral("dados")), none;
    const struct {
        int record, result;
        const char *current;
    } cases[] = {{2, 1, "P3"}, {2, 1, "P3"}, {0, 1, "P1"}, {3, 0, "P1"}, {-1, 0, "P1"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.record);
        EXPECT_EQ(counts.MoveToRecord(source.get(), k.record), k.result);
        EXPECT_EQ(fetchValue(*c.get(), "dados", "Codigo"), k.current);
    }
    // A default-constructed Bstr as the source is refused.
    EXPECT_EQ(counts.MoveToRecord(none.get(), 1), 0);
}

TEST(CsvDataConnection, EmptyFileHasNoRecordsButStillAnswers) {
    // Two shapes are covered: no bytes at all (no fields, no rows), and a header followed only by
    // a blank line (fields, no rows).
    for (const QByteArray &bytes : {QByteArray(), QByteArray("Nome,Copias\r\n\r\n")}) {
        const plat::ComPtr<CsvDataConnection> c = fromText(bytes);
        IDataConnection &dc = *c.get();
        EXPECT_EQ(c->current(), -1);
        for (DataActions move : {daFirst, daNext, daPrevious, daLast}) EXPECT_EQ(fetch(dc, "dados", move).result, 0);
        // Even with no rows, daCount answers "1".
        EXPECT_EQ(fetch(dc, "dados", daCount).value, QStringLiteral("1"));
        // Without a header, NOME is not a field and no value comes back. With the header, the
        // field exists and an empty string comes back even though there is no row.
        EXPECT_EQ(fetch(dc, "dados", daFetch, "NOME").value, bytes.isEmpty() ? std::nullopt : std::optional(QString()));
    }
}

TEST(CsvDataConnection, WalksThirtyThousandRecords) {
    QByteArray bytes = "Seq;Texto;Copias\r\n";
    constexpr int count = 30000;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i) + ";\"linha " + QByteArray::number(i) + "; \"\"ok\"\"\";" + QByteArray::number(i % 3 + 1) + "\r\n";
    const plat::ComPtr<CsvDataConnection> c = fromText(bytes);
    IDataConnection &dc = *c.get();
    ASSERT_EQ(c->table().rowCount(), count);

    int rows = 0, copies = 0;
    ASSERT_EQ(fetch(dc, "dados", daFirst).result, 1);
    do {
        ASSERT_EQ(fetchValue(dc, "dados", "Seq"), QString::number(rows));
        copies += fetch(dc, "dados", daCount).value->toInt();
        ++rows;
    } while (fetch(dc, "dados", daNext).result == 1);
    EXPECT_EQ(rows, count);
    // Each group of three rows adds 1+2+3 = 6 copies, and 30000 rows make 10000 groups, giving
    // 60000 = count*2.
    EXPECT_EQ(copies, count * 2);
    // The failed daNext left the cursor on the last row. The field name matches ignoring case, and
    // the doubled quotes have become single ones.
    EXPECT_EQ(fetchValue(dc, "dados", "texto"), QStringLiteral("linha 29999; \"ok\""));
}

}  // namespace
