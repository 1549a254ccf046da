/*
 * Tests a data connection over record files as the designer calls it: listing the program folder's
 * .dat files as sources, listing each kind's fields, moving between records, fetching values, and
 * answering refusals and failures. Each test points the program folder at its own temporary
 * directory, writes or copies record files there, and only then gets the connection through
 * connection(), which creates it on first use. The calls go through the helpers of
 * SimpleCadDsCalls.h, where a null string out becomes an empty optional. TearDown releases the
 * connection before the shared program folder is restored.
 */
#include "host/records/RecordFile.h"
#include "host/records/RecordStore.h"
#include "host/records/TSimpleCadDs.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/ScriptedUserInteraction.h"
#include "platform/com/ErrorInfo.h"
#include "tests/records/SimpleCadDsCalls.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr RecordKind People = RecordKind::People;
constexpr RecordKind Products = RecordKind::Products;

// Each test serves its own program folder, with the default sorting option.
class SimpleCadDsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        plat::setProgramDir(folder.path());
        // Any settings file left at this path is removed, so the sorting option starts unset for
        // every test.
        QFile::remove(plat::settingsFile(QStringLiteral("zozedure.ini")));
        plat::setUi(std::make_unique<plat::ScriptedUserInteraction>());
    }
    // ds is released first, while the temporary folder is still the program folder, because the
    // last release makes the store write its sorting option (see the last test).
    void TearDown() override {
        ds.reset();
        plat::setProgramDir(testing_support::programDir());
    }

    QString path(const QString &name) const { return folder.filePath(name); }
    // An ASSERT inside a helper ends only the helper, so a failed copy still lets the calling test
    // go on.
    void copySamples() {
        for (const char *name : {"pessoas.dat", "produtos.dat"})
            ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/" + name, path(name)));
    }
    // Each record starts as the kind's empty record and gets its values by field position, so a
    // row shorter than the layout leaves the remaining fields as in the empty record.
    void writeRecords(const QString &file, RecordKind kind, const QList<QStringList> &rows) {
        const RecordLayout &layout = RecordLayout::of(kind);
        QList<QByteArray> records;
        for (const QStringList &row : rows) {
            QByteArray r = layout.emptyRecord();
            for (int f = 0; f < row.size(); ++f) layout.setValue(r, f, row[f]);
            records << r;
        }
        testing_support::writeFile(path(file), RecordFile::serialize(kind, records));
    }
    // The key of every stored record of a file, in file order.
    QStringList keys(const QString &file, RecordKind kind) const {
        QStringList k;
        // Field 0 of each record is taken as its key.
        for (const QByteArray &r : RecordFile::read(path(file), kind)) k << RecordLayout::of(kind).value(r, 0);
        return k;
    }
    TSimpleCadDs &connection() {
        // Created lazily, so a test can write its files before the connection first looks at the
        // folder.
        if (!ds) ds = TSimpleCadDs::create();
        return *ds.get();
    }

    QTemporaryDir folder;
    plat::ComPtr<TSimpleCadDs> ds;
};

TEST_F(SimpleCadDsTest, SourcesAreTheRecordFilesWithTheirKinds) {
    copySamples();
    writeRecords(QStringLiteral("Clientes.DAT"), People, {{"Ana"}});
    // velhos.dat is a header followed by 348 filler bytes; the test expects it to be listed with
    // kind 1, like produtos.
    testing_support::writeFile(path("velhos.dat"), QByteArray("KVPR\0\0", 6) + QByteArray(348, 'x'));
    testing_support::writeFile(path("lixo.dat"), "nada de registros");
    testing_support::writeFile(path("curto.dat"), "KV");
    testing_support::writeFile(path("notas.txt"), "KVPE\0\0");
    ASSERT_TRUE(QDir(folder.path()).mkdir("pasta.dat"));

    // Only regular files ending in .dat, in either case, are listed, each with its base name as
    // both Display and Name; notas.txt and the pasta.dat folder are left out.
    EXPECT_EQ(listSources(connection()), QStringList({"Clientes|Clientes", "curto|curto", "lixo|lixo", "pessoas|pessoas",
                                                      "produtos|produtos", "velhos|velhos"}));
    QStringList kinds;
    for (const TcadRec &rec : connection().Sources()) {
        // FileName keeps the extension's case as found on disk, so Clientes keeps .DAT.
        EXPECT_EQ(rec.FileName, path(rec.Name + (rec.Name == "Clientes" ? ".DAT" : ".dat")));
        kinds << rec.Name + u'=' + QString::number(rec.Kind);
    }
    // Files whose contents the connection does not recognise (curto, lixo) still appear, with kind
    // 0.
    EXPECT_EQ(kinds, QStringList({"Clientes=2", "curto=0", "lixo=0", "pessoas=2", "produtos=1", "velhos=1"}));

    // Out of range: refused, and the outs hold the null string rather than whatever was there.
    for (int32_t index : {-1, 6, 1000}) {
        plat::Bstr stale1(QStringLiteral("velho")), stale2(QStringLiteral("velho"));
        plat::BSTR display = stale1.get(), name = stale2.get();
        EXPECT_EQ(connection().GetDataSource(index, &display, &name), 0) << index;
        EXPECT_EQ(display, nullptr);
        EXPECT_EQ(name, nullptr);
    }
    // Index 0 exists, yet with null out pointers the call still answers 0.
    EXPECT_EQ(connection().GetDataSource(0, nullptr, nullptr), 0);
}

TEST_F(SimpleCadDsTest, SourceListIsKeptUntilManageRebuildsIt) {
    copySamples();
    // The first listing builds the list; extra.dat, written after it, is not seen until Manage
    // runs.
    EXPECT_EQ(listSources(connection()).size(), 2);
    writeRecords(QStringLiteral("extra.dat"), People, {});
    EXPECT_EQ(listSources(connection()).size(), 2);

    plat::Bstr command(QStringLiteral("--insert--"));
    // Manage answers 0 for this command, but rebuilds the source list all the same.
    EXPECT_EQ(connection().Manage(command.get()), 0);
    EXPECT_EQ(listSources(connection()), QStringList({"extra|extra", "pessoas|pessoas", "produtos|produtos"}));
}

TEST_F(SimpleCadDsTest, NoRecordFilesMeansNoSourcesAndEmptyDatabasesMadeOnSwitching) {
    EXPECT_TRUE(listSources(connection()).isEmpty());
    // With no record files, navigation answers 0 on every action.
    EXPECT_EQ(fetch(connection(), "pessoas", daFirst).result, 0);
    EXPECT_EQ(fetch(connection(), "pessoas", daNext).result, 0);
    EXPECT_EQ(fetch(connection(), "pessoas", daLast).result, 0);
    // QString() here means an empty value came back rather than null, which fetchValue would have
    // turned into "<null>".
    EXPECT_EQ(fetchValue(connection(), "pessoas", "Nome"), QString());
    EXPECT_FALSE(QFile::exists(path("pessoas.dat")));

    // Switching to produtos writes the empty pessoas database and creates produtos.dat, each file
    // holding only its six-byte header.
    EXPECT_EQ(fetch(connection(), "produtos", daFirst).result, 0);
    EXPECT_EQ(testing_support::readFile(path("pessoas.dat")), QByteArray("KVPE\0\0", 6));
    EXPECT_EQ(testing_support::readFile(path("produtos.dat")), QByteArray("KVPR2\0", 6));
}

TEST_F(SimpleCadDsTest, FieldsOfEachKindInTheirFixedOrder) {
    copySamples();
    writeRecords(QStringLiteral("vip.dat"), People, {{"Ana"}});
    QStringList people, products;
    // Display and Name are both the layout's field name, in layout order.
    for (const QString &f : RecordLayout::of(People).fieldNames()) people << f + u'|' + f;
    for (const QString &f : RecordLayout::of(Products).fieldNames()) products << f + u'|' + f;
    ASSERT_EQ(people.size(), 10);
    ASSERT_EQ(products.size(), 9);

    // Alternating sources: each call lists the named one.
    EXPECT_EQ(listFields(connection(), "pessoas"), people);
    EXPECT_EQ(listFields(connection(), "produtos"), products);
    EXPECT_EQ(listFields(connection(), "vip"), people);
    // Source names match regardless of case.
    EXPECT_EQ(listFields(connection(), "PRODUTOS"), products);

    plat::Bstr source(QStringLiteral("pessoas"));
    plat::BSTR display = nullptr, name = nullptr;
    // -1 and 10, one past the tenth people field, are refused and leave the outs null.
    EXPECT_EQ(connection().GetDataField(source.get(), -1, &display, &name), 0);
    EXPECT_EQ(connection().GetDataField(source.get(), 10, &display, &name), 0);
    EXPECT_EQ(display, nullptr);
    EXPECT_EQ(name, nullptr);
    // A document bound to no source has no fields (and no error).
    EXPECT_TRUE(listFields(connection(), QString()).isEmpty());
    // A null source pointer is treated like the empty source.
    EXPECT_EQ(connection().GetDataField(nullptr, 0, &display, &name), 0);
}

TEST_F(SimpleCadDsTest, NavigationWalksTheRecordsAndAnswersWhetherItMoved) {
    copySamples();
    const QStringList people = keys("pessoas.dat", People);
    const QStringList products = keys("produtos.dat", Products);
    ASSERT_GE(people.size(), 3);

    TSimpleCadDs &c = connection();
    // Every answer is exactly 1 or 0, so the designer's low-byte reading agrees with it.
    EXPECT_EQ(fetch(c, "pessoas", daFirst).result, 1);
    // A second daFirst still answers 1, whereas daLast on the last record answers 0 (further
    // down).
    EXPECT_EQ(fetch(c, "pessoas", daFirst).result, 1);
    EXPECT_EQ(fetchValue(c, "pessoas", "Nome"), people[0]);
    // daPrevious on the first record answers 0 and stays put.
    EXPECT_EQ(fetch(c, "pessoas", daPrevious).result, 0);
    EXPECT_EQ(fetchValue(c, "pessoas", "Nome"), people[0]);
    EXPECT_EQ(fetch(c, "pessoas", daNext).result, 1);
    EXPECT_EQ(fetchValue(c, "pessoas", "nome"), people[1]);

    // The other database keeps its own current record while this one is left alone.
    EXPECT_EQ(fetch(c, "produtos", daLast).result, 1);
    EXPECT_EQ(fetchValue(c, "produtos", "CODIGO"), products.last());
    EXPECT_EQ(fetchValue(c, "pessoas", "Nome"), people[1]);
    EXPECT_EQ(fetch(c, "produtos", daLast).result, 0);
    EXPECT_EQ(fetch(c, "produtos", daNext).result, 0);
    EXPECT_EQ(fetchValue(c, "produtos", "Codigo"), products.last());

    int moves = 1;  // already on the second person
    while (fetch(c, "pessoas", daNext).result == 1) ++moves;
    // Counting from 1 on the second record, the loop ends at the number of steps from first to
    // last: with 5 people, 1 plus 3 successful daNext gives 4.
    EXPECT_EQ(moves, people.size() - 1);
    EXPECT_EQ(fetchValue(c, "pessoas", "Nome"), people.last());
    EXPECT_EQ(fetch(c, "pessoas", daLast).result, 0);
    EXPECT_EQ(fetch(c, "pessoas", daPrevious).result, 1);
    EXPECT_EQ(fetchValue(c, "pessoas", "Nome"), people[people.size() - 2]);
    // From the second-to-last record, daLast does move, so it answers 1.
    EXPECT_EQ(fetch(c, "pessoas", daLast).result, 1);
}

TEST_F(SimpleCadDsTest, FetchAnswersByAction) {
    writeRecords(QStringLiteral("pessoas.dat"), People, {{"Ana", "Rua A", "Recife"}});
    // The ninth value is the copies column: "3", empty, "dois" and " 007 ".
    writeRecords(QStringLiteral("produtos.dat"), Products,
                 {{"P1", "Arroz", "", "", "", "", "", "", "3"}, {"P2", "Feijão", "", "", "", "", "", "", ""},
                  {"P3", "Sal", "", "", "", "", "", "", "dois"}, {"P4", "Óleo", "", "", "", "", "", "", " 007 "}});
    TSimpleCadDs &c = connection();

    // daCount answers the current product's copies, 1 when they are empty or not a number, and 1
    // for people; an unknown field answers 1 with an empty value, while daFetchImage, out-of-range
    // actions and the empty source answer 0 with a null value.
    const FetchCase cases[] = {
        {"pessoas", daFetch, "CIDADE", 1, QStringLiteral("Recife")},
        {"pessoas", daFetch, "cidade", 1, QStringLiteral("Recife")},
        {"pessoas", daFetch, "TELEFONE", 1, QString()},
        {"pessoas", daFetch, "INEXISTENTE", 1, QString()},
        {"pessoas", daCount, "", 1, QStringLiteral("1")},
        {"pessoas", daFetchImage, "NOME", 0, std::nullopt},
        {"pessoas", DataActions(7), "", 0, std::nullopt},
        {"pessoas", DataActions(-1), "", 0, std::nullopt},
        {"produtos", daFetch, "DESCRICAO", 1, QStringLiteral("Arroz")},
        {"produtos", daCount, "", 1, QStringLiteral("3")},
        {"produtos", daNext, "", 1, std::nullopt},
        {"produtos", daCount, "", 1, QStringLiteral("1")},  // empty
        {"produtos", daNext, "", 1, std::nullopt},
        {"produtos", daCount, "", 1, QStringLiteral("1")},  // not a number
        {"produtos", daNext, "", 1, std::nullopt},
        {"produtos", daCount, "", 1, QStringLiteral("7")},  // written back in plain decimal
        {"produtos", daFetch, "DESCRICAO", 1, QStringLiteral("Óleo")},
        {"pessoas", daCount, "", 1, QStringLiteral("1")},
        {"", daFirst, "", 0, std::nullopt},
        {"", daFetch, "NOME", 0, std::nullopt},
        {"", daCount, "", 0, std::nullopt},
    };
    // The cases run in order, so each daNext moves to the next product before the daCount after
    // it.
    expectFetches(c, cases);

    // A null source is refused the same way, and a stale Value is cleared.
    plat::Bstr stale(QStringLiteral("velho"));
    plat::BSTR value = stale.get();
    EXPECT_EQ(c.DataFetch(nullptr, nullptr, daFetch, &value), 0);
    EXPECT_EQ(value, nullptr);
    // With a null Value pointer the call is refused without a write.
    EXPECT_EQ(c.DataFetch(nullptr, nullptr, daFetch, nullptr), 0);
}

TEST_F(SimpleCadDsTest, FetchReadsTheEditorsWorkingCopyInItsListOrder) {
    writeRecords(QStringLiteral("pessoas.dat"), People, {{"Zeca"}, {"ana"}, {"Bruno"}});
    // With the sorting option on before the connection exists, its store lists people by name
    // without regard to case: ana, Bruno, Zeca instead of file order.
    plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini"))).writeInteger("Preferences", "OrderDBLists", 1);
    TSimpleCadDs &c = connection();

    QStringList walked;
    ASSERT_EQ(fetch(c, "pessoas", daFirst).result, 1);
    do walked << fetchValue(c, "pessoas", "Nome");
    while (fetch(c, "pessoas", daNext).result == 1);
    EXPECT_EQ(walked, QStringList({"ana", "Bruno", "Zeca"}));

    // The editor shares the store: a value typed into its box is what the designer reads.
    RecordStore &store = c.Cadastro();
    // Box 2 of the people kind is Cidade here; the next fetch reads it without any save.
    store.setBoxText(People, 2, QStringLiteral("Olinda"));
    EXPECT_EQ(fetchValue(c, "pessoas", "Cidade"), u"Olinda");
}

// The designer's calls answer plain flags: a failure answers 0 and leaves its message for the
// caller, and never throws back through the call.
TEST_F(SimpleCadDsTest, UnknownSourceFailsWithTheFileErrorAndOtherFilesLeaveTheCurrentDatabase) {
    copySamples();
    testing_support::writeFile(path("lixo.dat"), "nada de registros");
    TSimpleCadDs &c = connection();
    // Makes produtos the current database and keeps its first key.
    ASSERT_EQ(fetch(c, "produtos", daFirst).result, 1);
    const QString first = fetchValue(c, "produtos", "Codigo");

    const plat::Bstr source(QStringLiteral("sumido")), field;
    // Both calls that take a source are run the same way: a stale out, a stale error message, and
    // a result preset to -1, so a throw that skips the assignment stays visible.
    const std::pair<const char *, std::function<int32_t(plat::BSTR &)>> calls[] = {
        {"DataFetch", [&](plat::BSTR &out) { return c.DataFetch(source.get(), field.get(), daFirst, &out); }},
        {"GetDataField", [&](plat::BSTR &out) {
             plat::BSTR name = nullptr;
             const int32_t result = c.GetDataField(source.get(), 0, &out, &name);
             EXPECT_EQ(name, nullptr);
             return result;
         }},
    };
    for (const auto &[name, call] : calls) {
        plat::Bstr stale(QStringLiteral("velho"));
        plat::BSTR value = stale.get();
        // A message from another call is planted so the check shows the failure replaces it with
        // one naming sumido.dat.
        plat::setErrorInfo(QStringLiteral("de outra chamada"));
        int32_t result = -1;
        EXPECT_NO_THROW(result = call(value)) << name;
        EXPECT_EQ(result, 0) << name;
        EXPECT_EQ(value, nullptr) << name;
        EXPECT_TRUE(plat::errorInfo().contains(QStringLiteral("sumido.dat"))) << name << ": " << plat::errorInfo().toStdString();
    }
    // A call that succeeds leaves no message behind.
    EXPECT_EQ(fetch(c, "produtos", daFirst).result, 1);
    EXPECT_TRUE(plat::errorInfo().isEmpty());

    // A file that is no record file: the calls act on the database that was current.
    EXPECT_EQ(fetchValue(c, "lixo", "Codigo"), first);
    EXPECT_EQ(fetch(c, "lixo", daNext).result, 1);
    EXPECT_EQ(fetchValue(c, "produtos", "Codigo"), keys("produtos.dat", Products).at(1));
    // Names that leave the program folder are refused as database names.
    EXPECT_EQ(fetch(c, "../produtos", daFirst).result, 0);
    EXPECT_FALSE(plat::errorInfo().isEmpty());
}

TEST_F(SimpleCadDsTest, IsAComObjectThatFreesItsStoreWithTheLastReference) {
    copySamples();
    // The comma expression creates the connection first, so ds is set before
    // as<IDataConnection>(); the two references are ds and asInterface.
    plat::ComPtr<IDataConnection> asInterface = (connection(), ds.as<IDataConnection>());
    ASSERT_TRUE(asInterface);
    EXPECT_EQ(ds->referenceCount(), 2u);
    // Turns sorting on through the store, so the last release has a changed option to write.
    connection().Cadastro().setOrderLists(true);
    EXPECT_EQ(fetch(*asInterface.get(), "pessoas", daFirst).result, 1);
    // Dropping ds leaves the interface reference, and the connection still answers through it.
    ds.reset();
    EXPECT_EQ(fetch(*asInterface.get(), "pessoas", daNext).result, 1);
    asInterface.reset();
    // The store went with the connection and stored its sorting option on the way.
    EXPECT_EQ(plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini"))).readInteger("Preferences", "OrderDBLists", 0), 1);
}

}  // namespace
