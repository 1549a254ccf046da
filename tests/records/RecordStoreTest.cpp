/*
 * Drives RecordStore, which keeps one loaded database for each record kind (people and products)
 * from .dat files in the program folder. For each kind it tracks the current record, the list
 * selection, the edit boxes and any pending new record, and SaveAll writes everything back. The
 * fixture points the program folder at a fresh temporary folder, deletes the settings file so
 * sorting starts off, and installs a ScriptedUserInteraction whose shown messages the tests
 * inspect. Files are built from personRecord and productRecord with RecordFile::serialize. Results
 * are read back in memory through keys and on disk through savedKeys. A new store loads
 * pessoas.dat and produtos.dat.
 */
#include "host/records/RecordFile.h"
#include "host/records/RecordStore.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {


constexpr RecordKind People = RecordKind::People;
constexpr RecordKind Products = RecordKind::Products;

// Fills slot 0 (Nome) and slot 2 (Cidade).
QByteArray personRecord(const QString &nome, const QString &cidade = {}) {
    const RecordLayout &layout = RecordLayout::of(People);
    QByteArray r = layout.emptyRecord();
    layout.setValue(r, 0, nome);
    layout.setValue(r, 2, cidade);
    return r;
}

// Fills slot 0 (Codigo), slot 1 (Descricao) and slot 8 (Copias).
QByteArray productRecord(const QString &codigo, const QString &copias) {
    const RecordLayout &layout = RecordLayout::of(Products);
    QByteArray r = layout.emptyRecord();
    layout.setValue(r, 0, codigo);
    layout.setValue(r, 1, QStringLiteral("Descrição de ") + codigo);
    layout.setValue(r, 8, copias);
    return r;
}

// Every test works in its own program folder, with the default sorting option and a scripted user.
class RecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        plat::setProgramDir(folder.path());
        // Otherwise a sorting option saved by an earlier test would carry over.
        QFile::remove(plat::settingsFile(QStringLiteral("zozedure.ini")));
        auto scripted = std::make_unique<plat::ScriptedUserInteraction>();
        // plat takes ownership; the raw pointer stays usable only while this interaction is the
        // installed one.
        user = scripted.get();
        plat::setUi(std::move(scripted));
    }
    // Restores the shared program folder so later tests are not left pointing at this removed
    // temporary folder.
    void TearDown() override { plat::setProgramDir(testing_support::programDir()); }

    QString path(const QString &name) const { return folder.filePath(name); }
    void writePeople(const QStringList &names, const QString &file = QStringLiteral("pessoas.dat")) {
        QList<QByteArray> records;
        for (const QString &n : names) records << personRecord(n);
        testing_support::writeFile(path(file), RecordFile::serialize(People, records));
    }
    void writeProducts(const QList<QPair<QString, QString>> &codesAndCopies,
                       const QString &file = QStringLiteral("produtos.dat")) {
        QList<QByteArray> records;
        for (const auto &[code, copies] : codesAndCopies) records << productRecord(code, copies);
        testing_support::writeFile(path(file), RecordFile::serialize(Products, records));
    }
    // Lists each record's key (slot 0) in the store's current order; savedKeys does the same in
    // file order.
    QStringList keys(const RecordStore &store, RecordKind kind) const {
        QStringList k;
        for (int i = 0; i < store.recordCount(kind); ++i) k << RecordLayout::of(kind).value(store.record(kind, i), 0);
        return k;
    }
    QStringList savedKeys(const QString &file, RecordKind kind) const {
        QStringList k;
        for (const QByteArray &r : RecordFile::read(path(file), kind)) k << RecordLayout::of(kind).value(r, 0);
        return k;
    }

    QTemporaryDir folder;
    plat::ScriptedUserInteraction *user = nullptr;
};

TEST_F(RecordStoreTest, EmptyFolderGivesTwoEmptyDatabasesSavedAsHeadersOnly) {
    RecordStore store;
    EXPECT_EQ(store.recordCount(People), 0);
    EXPECT_EQ(store.recordCount(Products), 0);
    // With no records, both kinds start with a new record pending.
    EXPECT_TRUE(store.newPending(People));
    EXPECT_TRUE(store.newPending(Products));
    EXPECT_FALSE(store.GoFirst(People));
    // Nothing is written until SaveAll, which then writes header-only files.
    EXPECT_TRUE(RecordFile::listFiles().isEmpty());

    store.SaveAll();
    EXPECT_EQ(testing_support::readFile(path("pessoas.dat")), QByteArray("KVPE\0\0", 6));
    EXPECT_EQ(testing_support::readFile(path("produtos.dat")), QByteArray("KVPR2\0", 6));
}

TEST_F(RecordStoreTest, NavigationAnswersWhetherItMoved) {
    writePeople({"Ana", "Bruno", "Carla"});
    RecordStore store;
    EXPECT_TRUE(store.GoFirst(People));
    EXPECT_EQ(store.FieldValue(People, u"nome"), u"Ana");
    EXPECT_FALSE(store.GoPrior(People));
    EXPECT_TRUE(store.GoNext(People));
    EXPECT_TRUE(store.GoNext(People));
    EXPECT_EQ(store.FieldValue(People, u"NOME"), u"Carla");
    EXPECT_FALSE(store.GoNext(People));
    EXPECT_EQ(store.FieldValue(People, u"Nome"), u"Carla");
    // GoLast answers false when already on the last record, but true once GoPrior has moved back
    // to Bruno.
    EXPECT_FALSE(store.GoLast(People));
    EXPECT_TRUE(store.GoPrior(People));
    EXPECT_EQ(store.FieldValue(People, u"Nome"), u"Bruno");
    EXPECT_TRUE(store.GoLast(People));
    EXPECT_EQ(store.currentIndex(People), 2);
    // An empty field and an unknown field both read as an empty string.
    EXPECT_EQ(store.FieldValue(People, u"Telefone"), QString());
    EXPECT_EQ(store.FieldValue(People, u"Inexistente"), QString());

    // Navigating the other kind makes it current.
    EXPECT_FALSE(store.GoFirst(Products));
    EXPECT_EQ(store.kind(), Products);
}

TEST_F(RecordStoreTest, CopiesOfTheCurrentRecord) {
    writeProducts({{"P1", "3"}, {"P2", ""}, {"P3", "abc"}, {"P4", " 12"}, {"P5", "99999999999"}});
    writePeople({"Ana"});
    RecordStore store;
    // Traced: "3"→3; empty→1; "abc"→1; " 12" with its leading space→12; 99999999999, too large→1.
    const int expected[] = {3, 1, 1, 12, 1};
    ASSERT_TRUE(store.GoFirst(Products));
    for (int copies : expected) {
        EXPECT_EQ(store.Copies(Products), copies) << store.FieldValue(Products, u"Codigo").toStdString();
        store.GoNext(Products);
    }
    store.GoFirst(People);
    // People records have no Copias field, so they count 1.
    EXPECT_EQ(store.Copies(People), 1);
}

TEST_F(RecordStoreTest, OpenDatabaseSwitchesKindsAndFiles) {
    writePeople({"Ana"});
    writeProducts({{"P1", "1"}, {"P2", "1"}, {"P3", "1"}});
    writeProducts({{"E1", "5"}}, "Estoque.DAT");
    RecordStore store;
    store.select(Products, 2);

    // The loaded product file only becomes current: nothing is reloaded.
    store.OpenDatabase("PRODUTOS");
    EXPECT_EQ(store.kind(), Products);
    EXPECT_EQ(store.selection(Products), 2);
    EXPECT_EQ(store.caption(), u"produtos");

    // Another product file replaces the loaded one; the file is found whatever the case.
    store.OpenDatabase("estoque");
    // The caption is the file name as it is on disk, without ".dat". The other kind's database is
    // not affected.
    EXPECT_EQ(store.caption(), u"Estoque");
    EXPECT_EQ(keys(store, Products), QStringList{"E1"});
    EXPECT_EQ(keys(store, People), QStringList{"Ana"});
    store.OpenDatabase("pessoas.dat");
    EXPECT_EQ(store.kind(), People);

    // Not a record file: the current files are reloaded and the kind stays.
    testing_support::writeFile(path("texto.dat"), "qualquer coisa");
    store.select(People, -1);
    // A file without a record header reloads both current files: the selection that was -1 comes
    // back as 0, and the kind and the products file stay as they were.
    store.OpenDatabase("texto");
    EXPECT_EQ(store.kind(), People);
    EXPECT_EQ(store.selection(People), 0);
    EXPECT_EQ(store.file(Products), path("Estoque.DAT"));

    try {
        store.OpenDatabase("naoexiste");
        FAIL() << "no error";
    } catch (const plat::Error &e) {
        // ".dat" is added to the name before the file is looked up.
        EXPECT_TRUE(e.message().contains("naoexiste.dat")) << e.what();
    }
}

TEST_F(RecordStoreTest, NamesOutsideTheProgramFolderAreRefused) {
    QTemporaryDir outside;
    testing_support::writeFile(outside.filePath("alvo.dat"), QByteArray("KVPE\0\0", 6));
    const QString relative = QStringLiteral("../") + QDir(folder.path()).relativeFilePath(outside.filePath("alvo"));
    RecordStore store;
    // Names with separators, parent references, absolute paths and the empty name are all refused.
    // Open and Delete throw, while Create shows a message and answers false. The file outside the
    // folder survives and the people file stays the same.
    for (const QString &name : {relative, QString("a/b"), QString("a\\b"), QString(".."), QString("..dat"),
                                outside.filePath("alvo"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(store.OpenDatabase(name), plat::Error);
        EXPECT_THROW(store.DeleteDatabase(name), plat::Error);
        user->shown.clear();
        EXPECT_FALSE(store.CreateDatabase(name));
        EXPECT_EQ(user->messages(),
                  QStringList{QString::fromUtf8("Este nome de cadastro é inválido.\nEste cadastro não pode ser criado.")});
    }
    EXPECT_TRUE(QFile::exists(outside.filePath("alvo.dat")));
    EXPECT_EQ(store.file(People), path("pessoas.dat"));
}

TEST_F(RecordStoreTest, OrderedListsSortByKeyIgnoringCaseAndKeepTheCurrentRecord) {
    // Sorting ignores case and puts "Álvaro" among the a's, right after "alberto".
    writePeople({"bruno", "Álvaro", "Carla", "alberto"});
    RecordStore store;
    EXPECT_EQ(keys(store, People), QStringList({"bruno", "Álvaro", "Carla", "alberto"}));
    ASSERT_TRUE(store.GoNext(People));  // "Álvaro"
    // Edits Cidade (slot 2) of the record shown, which is "Álvaro".
    store.setBoxText(People, 2, "Recife");

    store.setOrderLists(true);
    EXPECT_EQ(keys(store, People), QStringList({"alberto", "Álvaro", "bruno", "Carla"}));
    // After sorting, the current record and the selection still point at "Álvaro", now at index 1.
    EXPECT_EQ(store.currentIndex(People), 1);
    EXPECT_EQ(store.selection(People), 1);

    // The edit reaches the record shown, not whatever took its place.
    store.SaveAll();
    for (const QByteArray &r : RecordFile::read(path("pessoas.dat"), People))
        EXPECT_EQ(RecordLayout::of(People).value(r, 2), RecordLayout::of(People).value(r, 0) == u"Álvaro" ? "Recife" : "");

    // A new record goes to its sorted place; a changed key keeps its place until the next load.
    store.NewRecordFromBoxes();
    store.setBoxText(People, 0, "Beatriz");
    store.NewRecordFromBoxes();
    EXPECT_EQ(keys(store, People), QStringList({"alberto", "Álvaro", "Beatriz", "bruno", "Carla"}));
    store.GoFirst(People);
    // Renaming the first record to "Zuleica" and then moving on does not re-sort; only SaveAll
    // followed by LoadAll puts it last.
    store.setBoxText(People, 0, "Zuleica");
    store.GoNext(People);
    EXPECT_EQ(keys(store, People), QStringList({"Zuleica", "Álvaro", "Beatriz", "bruno", "Carla"}));
    store.SaveAll();
    store.LoadAll();
    EXPECT_EQ(keys(store, People), QStringList({"Álvaro", "Beatriz", "bruno", "Carla", "Zuleica"}));
}

TEST_F(RecordStoreTest, SortingOptionIsRemembered) {
    {
        RecordStore store;
        EXPECT_FALSE(store.orderLists());
        store.setOrderLists(true);
    }
    // The option has been written as 1 under Preferences/OrderDBLists by the time the first store
    // is gone.
    EXPECT_EQ(plat::IniFile(plat::settingsFile("zozedure.ini")).readInteger("Preferences", "OrderDBLists", -1), 1);
    writePeople({"b", "a"});
    RecordStore store;
    EXPECT_TRUE(store.orderLists());
    // A new store reads the option back and sorts the list as it loads.
    EXPECT_EQ(keys(store, People), QStringList({"a", "b"}));
}

TEST_F(RecordStoreTest, UnsortedListsKeepFileAndInsertionOrder) {
    writePeople({"Carla", "Ana"});
    RecordStore store;
    store.setBoxText(People, 5, "(11) 5555-0000");  // edits to the record shown ("Carla")
    // Leaving the record commits the phone number to "Carla". Without sorting, the new record is
    // added at the end.
    store.NewRecordFromBoxes();
    store.setBoxText(People, 0, "Bruno");
    // "Bruno" is still pending in the boxes; SaveAll commits it before writing.
    store.SaveAll();
    EXPECT_EQ(savedKeys("pessoas.dat", People), QStringList({"Carla", "Ana", "Bruno"}));
    EXPECT_EQ(RecordLayout::of(People).value(RecordFile::read(path("pessoas.dat"), People).at(0), 5), u"(11) 5555-0000");
}

TEST_F(RecordStoreTest, NewRecordWithEmptyKeyIsNotAdded) {
    writePeople({"Ana"});
    RecordStore store;
    store.NewRecordFromBoxes();
    store.setBoxText(People, 2, "Natal");
    // The pending record has a city but no key, so it is not added; a new record stays pending and
    // nothing extra is saved.
    store.NewRecordFromBoxes();
    EXPECT_EQ(store.recordCount(People), 1);
    EXPECT_TRUE(store.newPending(People));
    store.SaveAll();
    EXPECT_EQ(savedKeys("pessoas.dat", People), QStringList{"Ana"});
}

TEST_F(RecordStoreTest, ValuesAreCutToTheirSlotsWhenCommitted) {
    RecordStore store;
    store.PrepareNew(People);
    store.setBoxText(People, 0, QString(60, 'N'));
    store.setBoxText(People, 3, "São Paulo");
    store.NewRecordFromBoxes();
    ASSERT_EQ(store.recordCount(People), 1);
    // 60 characters are cut to the 50 that fit before the slot's NUL. In the three-byte Estado
    // slot, "São Paulo" keeps "Sã", since ã takes one Cp1252 byte.
    EXPECT_EQ(RecordLayout::of(People).value(store.record(People, 0), 0), QString(50, 'N'));
    EXPECT_EQ(RecordLayout::of(People).value(store.record(People, 0), 3), u"Sã");
    // The list item shows the full text that was typed, not the stored value.
    EXPECT_EQ(store.itemText(People, 0), QString(60, 'N'));
}

TEST_F(RecordStoreTest, DeletingMakesTheFirstCurrentAndLeavesTheNextIntact) {
    writePeople({"Ana", "Bruno", "Carla", "Davi"});
    RecordStore store;
    store.GoNext(People);
    store.GoNext(People);  // "Carla"
    // After deleting "Carla", the first record becomes current rather than "Davi", and "Davi" is
    // saved unchanged.
    store.DeleteCurrent();
    EXPECT_EQ(store.currentIndex(People), 0);
    EXPECT_EQ(store.FieldValue(People, u"Nome"), u"Ana");
    store.SaveAll();
    EXPECT_EQ(savedKeys("pessoas.dat", People), QStringList({"Ana", "Bruno", "Davi"}));

    for (int i = 0; i < 3; ++i) store.DeleteCurrent();
    EXPECT_EQ(store.recordCount(People), 0);
    EXPECT_TRUE(store.newPending(People));
    // Once every record is deleted, a new record is pending and nothing is current.
    EXPECT_EQ(store.currentIndex(People), -1);
}

TEST_F(RecordStoreTest, PendingNewRecordOfOneKindNeverWipesTheOther) {
    writePeople({"Ana"});
    writeProducts({{"P1", "2"}, {"P2", "4"}});
    RecordStore store;
    store.GoLast(Products);
    // The boxes are cleared for a new product. Switching kinds and saving must neither write empty
    // boxes over P2 nor drop it; P2 still has 4 copies.
    store.NewRecordFromBoxes();  // products: boxes cleared for a new record
    store.SetKind(People);
    store.select(People, 0);
    store.ShowRecord(People);
    store.SaveAll();
    EXPECT_EQ(savedKeys("produtos.dat", Products), QStringList({"P1", "P2"}));
    EXPECT_EQ(RecordLayout::of(Products).value(RecordFile::read(path("produtos.dat"), Products).at(1), 8), u"4");
}

TEST_F(RecordStoreTest, EditsOfTheOtherKindAreSavedWhileANewRecordIsPending) {
    writePeople({"Ana"});
    writeProducts({{"P1", "2"}});
    RecordStore store;
    store.GoFirst(Products);
    // Edits Copias (slot 8) of P1 before switching kinds.
    store.setBoxText(Products, 8, "7");
    store.SetKind(People);
    store.NewRecordFromBoxes();
    store.setBoxText(People, 0, "Bruno");
    store.SaveAll();
    EXPECT_EQ(RecordLayout::of(Products).value(RecordFile::read(path("produtos.dat"), Products).at(0), 8), u"7");
    // Both the product edit and the pending "Bruno" reach their files.
    EXPECT_EQ(savedKeys("pessoas.dat", People), QStringList({"Ana", "Bruno"}));
}

TEST_F(RecordStoreTest, FindByKeyPrefixOrWholeWord) {
    writePeople({"Ana", "Silva", "Silvana"});
    RecordStore store;
    store.BeginSearch();
    // The prefix search ignores case and selects "Silva" at index 1. Repeating FindNext leaves it
    // there, and the current record stays 0 because searching moves only the selection.
    EXPECT_TRUE(store.FindNext("SIL", false));
    EXPECT_EQ(store.selection(People), 1);
    EXPECT_TRUE(store.FindNext("SIL", false));
    EXPECT_EQ(store.selection(People), 1);
    EXPECT_EQ(store.currentIndex(People), 0);  // the boxes follow only a click

    // A whole-word search needs a key equal to the word, ignoring case: "SIL" matches none and the
    // selection stays put, while "silvana" matches "Silvana".
    EXPECT_FALSE(store.Find(true, "SIL", true));
    EXPECT_EQ(store.selection(People), 1);
    EXPECT_TRUE(store.Find(true, "silvana", true));
    EXPECT_EQ(store.selection(People), 2);
}

TEST_F(RecordStoreTest, OlderProductFileIsUpgradedByTheNextSave) {
    QByteArray old("KVPR\0\0", 6);
    // Each record is cut to the older 348 bytes, which drops its Copias value.
    for (int i = 0; i < 3; ++i) old += productRecord(QString("C%1").arg(i), "9").left(348);
    testing_support::writeFile(path("antigo.dat"), old);
    RecordStore store;
    store.OpenDatabase("antigo");
    EXPECT_EQ(keys(store, Products), QStringList({"C0", "C1", "C2"}));
    EXPECT_EQ(store.FieldValue(Products, u"Copias"), QString());
    // The empty Copias slot counts as 1 copy.
    EXPECT_EQ(store.Copies(Products), 1);
    store.SaveAll();
    const QByteArray saved = testing_support::readFile(path("antigo.dat"));
    // Saving upgrades the file to the current header and 359-byte records.
    EXPECT_EQ(saved.size(), 6 + 359 * 3);
    EXPECT_EQ(saved.left(6), QByteArray("KVPR2\0", 6));
}

TEST_F(RecordStoreTest, CreateAndDeleteDatabases) {
    writePeople({"Ana"});
    writeProducts({{"P1", "1"}});
    RecordStore store;
    EXPECT_TRUE(store.CreateDatabase("clientes"));
    EXPECT_TRUE(user->messages().isEmpty());
    // The new database is a header-only people file. It becomes current, is empty and has a new
    // record pending.
    EXPECT_EQ(testing_support::readFile(path("clientes.dat")), QByteArray("KVPE\0\0", 6));
    EXPECT_EQ(store.caption(), u"clientes");
    EXPECT_EQ(store.recordCount(People), 0);
    EXPECT_TRUE(store.newPending(People));

    // An existing database is not emptied, only opened.
    store.setBoxText(People, 0, "Bruno");
    store.SaveAll();
    // "Pessoas" matches the existing pessoas.dat ignoring case: nothing is created, one message is
    // shown and that file is opened, while "Bruno" has already been saved to clientes.dat.
    EXPECT_FALSE(store.CreateDatabase("Pessoas"));
    EXPECT_EQ(user->messages().size(), 1);
    EXPECT_EQ(store.caption(), u"pessoas");
    EXPECT_EQ(keys(store, People), QStringList{"Ana"});
    EXPECT_EQ(savedKeys("clientes.dat", People), QStringList{"Bruno"});

    testing_support::writeFile(path("VIP.DAT"), QByteArray("KVPE\0\0", 6));
    // The menu lists only files of the current kind, sorted; "VIP.DAT" appears as "Vip".
    EXPECT_EQ(store.BuildDatabaseMenu(), QStringList({"clientes", "pessoas", "Vip"}));
    store.SetKind(Products);
    EXPECT_EQ(store.BuildDatabaseMenu(), QStringList{"produtos"});

    user->shown.clear();
    // The two default databases cannot be deleted, which shows a message and leaves the file in
    // place.
    EXPECT_FALSE(store.DeleteDatabase("Produtos"));
    EXPECT_EQ(user->messages(),
              QStringList{QString::fromUtf8("Não é possível criar excluir os arquivos padrão de \"pessoas\" ou \"produtos\".")});
    EXPECT_TRUE(QFile::exists(path("produtos.dat")));
    // Deletion matches the name ignoring case, and a second delete fails because the file is gone.
    EXPECT_TRUE(store.DeleteDatabase("vip"));
    EXPECT_FALSE(QFile::exists(path("VIP.DAT")));
    EXPECT_FALSE(store.DeleteDatabase("vip"));
}

TEST_F(RecordStoreTest, ShippedSamplesLoad) {
    for (const char *name : {"pessoas.dat", "produtos.dat"})
        QFile::copy(testing_support::sourceDir() + "/data/" + name, path(name));
    RecordStore store;
    EXPECT_GE(store.recordCount(People), 30);
    EXPECT_GE(store.recordCount(Products), 30);
    EXPECT_EQ(RecordFile::peek(path("produtos.dat")), RecordHeader::Products);
    EXPECT_TRUE(keys(store, People).contains(QString::fromUtf8("Antônio Ferreira Lima")));
    ASSERT_TRUE(store.GoFirst(Products));
    do {
        const QString code = store.FieldValue(Products, u"Codigo");
        ASSERT_EQ(code.size(), 13);
        int sum = 0;
        // Each product code is checked as an EAN-13: the first 12 digits are weighted 1, 3, 1, 3
        // and so on, and the check digit is (10 - sum % 10) % 10, so a sum of 95 needs a check
        // digit of 5.
        for (int i = 0; i < 12; ++i) sum += code[i].digitValue() * (i % 2 ? 3 : 1);
        EXPECT_EQ((10 - sum % 10) % 10, code[12].digitValue()) << code.toStdString();
        EXPECT_GE(store.Copies(Products), 1);
    } while (store.GoNext(Products));
}

}  // namespace

TEST_F(RecordStoreTest, NewDatabaseNamesAreBareWordsAndNeverReplaceAFile) {
    writePeople({"Ana", "Bruno"}, "clientes.dat");
    const QByteArray before = testing_support::readFile(path("clientes.dat"));
    const struct {
        const char *name;  // UTF-8
        bool created;
    } cases[] = {
        {"novo_1", true},   {"a-b", true},       {"São", true},     {"CLIENTES", false}, {"clientes", false},
        {"a b", false},     {"x.y", false},      {"nome*", false},  {"a;rm", false},     {"tab\t", false},
        {"日本", false},    {"~casa", false},    {"$HOME", false},  {"ab\xc2\xa0", false},
    };
    RecordStore store;
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        user->shown.clear();
        EXPECT_EQ(store.CreateDatabase(name), c.created);
        EXPECT_EQ(user->messages().size(), c.created ? 0 : 1);
        if (c.created) {
            EXPECT_EQ(testing_support::readFile(path(name + ".dat")), QByteArray("KVPE\0\0", 6));
        }
    }
    // The refused names left the existing clientes.dat untouched, and only the accepted names
    // produced files.
    EXPECT_EQ(testing_support::readFile(path("clientes.dat")), before);
    EXPECT_EQ(QDir(folder.path()).entryList({"*.dat"}, QDir::Files, QDir::Name | QDir::IgnoreCase),
              QStringList({"a-b.dat", "clientes.dat", "novo_1.dat", "pessoas.dat", "produtos.dat", "São.dat"}));
}

TEST_F(RecordStoreTest, DeletedDatabaseThatIsLoadedIsNotWrittenBack) {
    writePeople({"Ana"});
    writePeople({"Bruno", "Carla"}, "clientes.dat");
    writeProducts({{"P1", "2"}}, "estoque.dat");
    RecordStore store;
    store.OpenDatabase("estoque");
    // Edits Descricao (slot 1) of the loaded product database.
    store.setBoxText(Products, 1, "editada");
    store.OpenDatabase("clientes");
    ASSERT_EQ(store.recordCount(People), 2);

    // Deleting the loaded people database falls back to pessoas.dat and reloads it, so SaveAll
    // never recreates clientes.dat.
    EXPECT_TRUE(store.DeleteDatabase("clientes"));
    EXPECT_FALSE(QFile::exists(path("clientes.dat")));
    EXPECT_EQ(store.file(People), path("pessoas.dat"));
    EXPECT_EQ(keys(store, People), QStringList{"Ana"});
    store.SaveAll();
    EXPECT_FALSE(QFile::exists(path("clientes.dat")));
    EXPECT_EQ(savedKeys("pessoas.dat", People), QStringList{"Ana"});
    // The other kind kept its database and its edits.
    EXPECT_EQ(store.file(Products), path("estoque.dat"));
    EXPECT_EQ(RecordLayout::of(Products).value(RecordFile::read(path("estoque.dat"), Products).at(0), 1), "editada");
}

TEST_F(RecordStoreTest, AppendedRecordsLandWhereTheNovoStepPutsThem) {
    for (bool ordered : {false, true}) {
        SCOPED_TRACE(ordered);
        writePeople({"Carla", "ana"});
        RecordStore store;
        store.setOrderLists(ordered);
        // Appends a list of value lists; the empty-key entry is dropped, so the two file records
        // plus three new ones make five.
        store.AppendNew({{"bruno", "Rua B"}, {"", "sem nome"}, {"Ana", "Rua A"}, {"Beto"}});

        RecordStore oneByOne;
        oneByOne.setOrderLists(ordered);
        for (const QStringList &values : {QStringList{"bruno", "Rua B"}, QStringList{"", "sem nome"},
                                          QStringList{"Ana", "Rua A"}, QStringList{"Beto"}}) {
            // Each call commits the previous values and clears the boxes; CommitNew then commits
            // the last set.
            oneByOne.NewRecordFromBoxes();
            for (int f = 0; f < values.size(); ++f) oneByOne.setBoxText(People, f, values[f]);
        }
        oneByOne.CommitNew();

        EXPECT_EQ(keys(store, People), keys(oneByOne, People));
        EXPECT_EQ(keys(store, People).size(), 5);
        const int current = store.currentIndex(People);
        ASSERT_GE(current, 0);
        // The last record appended ("Beto") becomes current, and no new record is left pending,
        // whether or not the list is sorted.
        EXPECT_EQ(keys(store, People).at(current), "Beto");
        EXPECT_EQ(store.FieldValue(People, u"Nome"), "Beto");
        EXPECT_FALSE(store.newPending(People));
    }
}
