/*
 * Tests the import that turns a delimited or fixed-width text file into a people or products
 * record file. Each test runs in a program-folder fixture that provides path(), folder and a
 * scripted user whose shown messages and button answers are checked. source() writes the input as
 * origem.txt. run() makes the calls in the order an import needs: check() first, showing any
 * problem, then prepareDestination(), which can ask about an existing file or refuse a file of
 * another kind, then importInto(). Expected files are built byte for byte from a six-byte header
 * and records placed by hand.
 */
#include "host/records/RecordFile.h"
#include "host/records/RecordStore.h"
#include "host/records/TextImport.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

constexpr RecordKind People = RecordKind::People;
constexpr RecordKind Products = RecordKind::Products;

// A person record written by hand: each value at its offset, every other byte zero.
QByteArray person(std::initializer_list<std::pair<int, QByteArray>> valuesAtOffsets) {
    // A people record is 361 bytes here; each value is copied at its offset with no terminator,
    // and the zero bytes around it pad it.
    QByteArray r(361, '\0');
    for (const auto &[offset, value] : valuesAtOffsets) r.replace(offset, value.size(), value);
    return r;
}

// The length is given so the embedded zeros stay part of the header.
const QByteArray kPeopleHeader("KVPE\0\0", 6);

class TextImportTest : public testing_support::ProgramFolderTest {
protected:
    QString source(const QByteArray &bytes) {
        // Every call rewrites origem.txt, so it replaces the input of an earlier call.
        testing_support::writeFile(path("origem.txt"), bytes);
        return path("origem.txt");
    }
    // Nome from column 0, Endereco from 1, Cidade from 2, into "dados".
    TextImport delimitedPeople(const QByteArray &bytes, const QString &delimiter = ";") {
        // destinationKind keeps its default, which these tests expect to be people.
        TextImport import;
        import.sourceType = TextImport::Delimited;
        import.sourceFile = source(bytes);
        import.delimiter = delimiter;
        import.destination = "dados";
        import.scheme = {{"0"}, {"1"}, {"2"}};
        return import;
    }
    // What "Importar" does: every check, then the destination, then the records.
    bool run(TextImport &import, RecordStore &store) {
        // check(true) answers an optional problem; only its message reaches the user here.
        if (const auto problem = import.check(true)) {
            plat::ui().showError(problem->message);
            return false;
        }
        // When prepareDestination answers false, the run ends before any record is written.
        if (!import.prepareDestination(store)) return false;
        import.importInto(store);
        return true;
    }
    QByteArray written(const QString &name = "dados.dat") { return testing_support::readFile(path(name)); }

};

TEST_F(TextImportTest, DelimitedLinesBecomePeopleByteForByte) {
    TextImport import = delimitedPeople("Silva;Rua A;Recife\r\nSouza;Rua B;Natal");
    RecordStore store;
    ASSERT_TRUE(run(import, store));
    // Values sit at offsets 0, 51 and 102, padded with zeros; records follow one another with no
    // separator, and the last line, with no line end, is still imported.
    EXPECT_EQ(written(), kPeopleHeader + person({{0, "Silva"}, {51, "Rua A"}, {102, "Recife"}}) +
                             person({{0, "Souza"}, {51, "Rua B"}, {102, "Natal"}}));
    // The destination is the editor's current database.
    EXPECT_EQ(store.kind(), People);
    EXPECT_EQ(store.caption(), "dados");
    EXPECT_TRUE(user->messages().isEmpty());
}

TEST_F(TextImportTest, FixedWidthRecordsKeepEveryByteAndDropATrailingPartOne) {
    TextImport import;
    import.sourceFile = source("Ana Maria           Recife    "
                               "Bruno               Natal     "
                               "Carla               Belém     "
                               "abcde");
    import.recordSize = "30";
    import.destination = "dados";
    import.scheme = {{"0", "20"}, {}, {"20", "10"}};
    RecordStore store;
    ASSERT_TRUE(run(import, store));
    // Empty cells of a fixed-width scheme were read as 0.
    EXPECT_EQ(import.scheme.at(1), QStringList({"0", "0"}));
    // Spaces are kept as read, é is written as a single byte, and the trailing "abcde", shorter
    // than 30, is dropped.
    EXPECT_EQ(written(), kPeopleHeader + person({{0, "Ana Maria           "}, {102, "Recife    "}}) +
                             person({{0, "Bruno               "}, {102, "Natal     "}}) +
                             person({{0, "Carla               "}, {102, "Bel\xe9m     "}}));
}

TEST_F(TextImportTest, ValuesLongerThanTheirSlotAreCut) {
    const QByteArray name60(60, 'N');
    TextImport import = delimitedPeople(name60 + ";Rua;" + QByteArray(30, 'C'));
    RecordStore store;
    ASSERT_TRUE(run(import, store));
    // The Nome slot holds 50 bytes and Cidade 25, so 60 N become 50 and 30 C become 25.
    EXPECT_EQ(written(), kPeopleHeader + person({{0, QByteArray(50, 'N')}, {51, "Rua"}, {102, QByteArray(25, 'C')}}));
}

TEST_F(TextImportTest, ReadingRules) {
    struct Case {
        const char *what;
        TextImport::SourceType type;
        QByteArray text;
        QString delimiterOrLength;
        QList<QStringList> scheme;
        QList<QStringList> records;  // Nome, Endereco, Cidade of each
    };
    // Records are read from decoded text alone, with no file and no check; among these rules, the
    // "\n\r" between c and d counts as two line ends and so makes an empty record, fixed-width
    // text splits at each line end before cutting by length, and columns 101 and -1 map to
    // nothing.
    const QList<Case> cases = {
        {"line feeds end records", TextImport::Delimited, "a;b\nc;d\n", ";", {{"0"}, {"1"}},
         {{"a", "b", ""}, {"c", "d", ""}}},
        {"line ends mixed, an empty line between", TextImport::Delimited, "a;b\r\nc\n\rd", ";", {{"0"}, {"1"}},
         {{"a", "b", ""}, {"c", "", ""}, {"", "", ""}, {"d", "", ""}}},
        {"fixed width: one record a line, whatever the line end", TextImport::FixedWidth,
         "Ana  Recife\nBia  Natal\r\nCid  Belo Horizonte\rDan", "11", {{"0", "5"}, {}, {"5", "6"}},
         {{"Ana  ", "", "Recife"}, {"Bia  ", "", "Natal"}, {"Cid  ", "", "Belo H"}, {"Dan", "", ""}}},
        {"carriage returns alone end records", TextImport::Delimited, "a;b\rc;d\r", ";", {{"0"}, {"1"}},
         {{"a", "b", ""}, {"c", "d", ""}}},
        {"quoted delimiters", TextImport::Delimited, "\"a,b\",c", ",", {{"0"}, {"1"}, {"2"}}, {{"a,b", "c", ""}}},
        {"quoted quotes and line breaks", TextImport::Delimited, "\"x \"\"y\"\"\";\"um\r\ndois\"\nz", ";", {{"0"}, {"1"}},
         {{"x \"y\"", "um\r\ndois", ""}, {"z", "", ""}}},
        {"tab", TextImport::Delimited, "a\tb;c", "(tab)", {{"1"}, {"0"}}, {{"b;c", "a", ""}}},
        {"unmapped and repeated columns", TextImport::Delimited, "x;y;z", ";", {{"2"}, {"2"}, {""}},
         {{"", "z", ""}}},
        {"columns beyond 100 are ignored", TextImport::Delimited, "a;b", ";", {{"101"}, {"-1"}, {"1"}},
         {{"", "", "b"}}},
        {"empty lines are records with nothing", TextImport::Delimited, "a\r\n\r\nb", ";", {{"0"}},
         {{"a", "", ""}, {"", "", ""}, {"b", "", ""}}},
        {"fields past the record's end take what is left", TextImport::FixedWidth, "abcdefghij", "5",
         {{"3", "9"}, {"-2", "2"}, {"5", "1"}}, {{"de", "", ""}, {"ij", "", ""}}},
        {"a record longer than any buffer", TextImport::FixedWidth, QByteArray(3000, 'x') + "yz", "3002",
         {{"3000", "2"}}, {{"yz", "", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextImport import;
        import.sourceType = c.type;
        (c.type == TextImport::Delimited ? import.delimiter : import.recordSize) = c.delimiterOrLength;
        import.scheme = c.scheme;
        QList<QStringList> got;
        // mid(0, 3) keeps Nome, Endereco and Cidade, so fields past the third are not compared.
        for (const QStringList &r : import.records(TextImport::decode(c.text))) got << r.mid(0, 3);
        EXPECT_EQ(got, c.records);
    }
}

TEST_F(TextImportTest, AHeaderRowIsSkippedAndMatchesColumnsToFieldsByName) {
    struct Case {
        RecordKind kind;
        QStringList header;
        QStringList columns;  // the matched column of each field, in field order
    };
    // Matching ignores letter case and the spaces around " Telefone "; when "Nome" and "nome" both
    // appear, the first column, 3, is matched; unmatched fields get an empty cell.
    const Case cases[] = {
        {People, {"CIDADE", "nome", "Endereço", "x"}, {"1", "2", "0", "", "", "", "", "", "", ""}},
        {People, {" Telefone ", "CEP", "Campo 4", "Nome", "nome"}, {"3", "", "", "", "1", "0", "", "", "", "2"}},
        {Products, {"Código", "Descrição", "sub familia", "CÓPIAS"}, {"0", "1", "", "", "2", "", "", "", "3"}},
        {Products, {}, {"", "", "", "", "", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header.join(',').toStdString());
        QStringList got;
        // value(0) is the matched column, or an empty string for an empty cell.
        for (const QStringList &cell : TextImport::matchColumns(c.header, c.kind)) got << cell.value(0);
        EXPECT_EQ(got, c.columns);
    }
    // Read from the file, the first line is the header and no record.
    TextImport import = delimitedPeople("Cidade,\"Nome, completo\",Nome\nRecife,\"Silva, Ana\",Ana\n", ",");
    import.headerRow = true;
    import.scheme = import.matchedScheme();
    EXPECT_EQ(import.scheme.mid(0, 3), (QList<QStringList>{{"2"}, {""}, {"0"}}));
    RecordStore store;
    ASSERT_TRUE(run(import, store));
    // The header line becomes no record, and Endereco stays zero.
    EXPECT_EQ(written(), kPeopleHeader + person({{0, "Ana"}, {102, "Recife"}}));
}

TEST_F(TextImportTest, TheDelimiterIsDetectedFromTheFirstLine) {
    const struct {
        QByteArray text;
        QString delimiter;
    } cases[] = {
        {"a,b,c\n1;2", ","}, {"a;b;c,d\n", ";"}, {"a\tb\n", "(tab)"}, {"a|b|c\n", "|"}, {"\"a;b;c\",d\n", ","},
    };
    for (const auto &c : cases) EXPECT_EQ(TextImport::detectedDelimiter(source(c.text)), c.delimiter) << c.text.toStdString();
    // A file that does not exist gives an empty string.
    EXPECT_EQ(TextImport::detectedDelimiter(path("nao-existe.csv")), QString());
}

TEST_F(TextImportTest, PreviewShowsAtMostTenRecords) {
    QByteArray lines;
    // 25 lines, P0 to P24.
    for (int i = 0; i < 25; ++i) lines += "P" + QByteArray::number(i) + "\r\n";
    TextImport import = delimitedPeople(lines);
    const QList<QStringList> shown = import.preview();
    // The preview stops at PreviewRecords, so the last one shown is P9.
    ASSERT_EQ(shown.size(), TextImport::PreviewRecords);
    EXPECT_EQ(shown.last().at(0), "P9");
    // With fewer records than the limit, all of them are shown.
    EXPECT_EQ(delimitedPeople("a;b;c").preview().size(), 1);
}

// Every check that can fail runs before the destination is touched.
TEST_F(TextImportTest, FailedChecksNeverTouchAnExistingDestination) {
    const QByteArray existing = kPeopleHeader + person({{0, "Antigo"}});
    struct Case {
        const char *what;
        std::function<void(TextImport &)> spoil;
        QString message;
        int row = -1;
        int cell = -1;
    };
    // Each spoil breaks one input; row and cell locate a scheme problem, the field and then 0 for
    // the index or 1 for the size, and stay -1 for any other problem.
    const QList<Case> cases = {
        {"missing source", [](TextImport &i) { i.sourceFile += "x"; }, "O arquivo origem não é um arquivo válido"},
        {"folder as source", [&](TextImport &i) { i.sourceFile = folder.path(); },
         "O arquivo origem não é um arquivo válido"},
        {"destination with a folder", [](TextImport &i) { i.destination = "../dados"; },
         "O nome do arquivo destino é inválido"},
        {"destination with a dot", [](TextImport &i) { i.destination = "da.dos"; }, "O nome do arquivo destino é inválido"},
        {"empty destination", [](TextImport &i) { i.destination.clear(); }, "O nome do arquivo destino é inválido"},
        {"two-character delimiter", [](TextImport &i) { i.delimiter = ";;"; }, "O Delimitador digitado é inválido"},
        {"empty delimiter", [](TextImport &i) { i.delimiter.clear(); }, "O Delimitador digitado é inválido"},
        {"zero length", [](TextImport &i) { i.sourceType = TextImport::FixedWidth; i.recordSize = "0"; },
         "Digite um número válido para o tamanho do registro"},
        {"negative length", [](TextImport &i) { i.sourceType = TextImport::FixedWidth; i.recordSize = "-30"; },
         "Digite um número válido para o tamanho do registro"},
        {"length in words", [](TextImport &i) { i.sourceType = TextImport::FixedWidth; i.recordSize = "trinta"; },
         "Digite um número válido para o tamanho do registro"},
        {"decimal index", [](TextImport &i) { i.scheme[2] = {"1,5"}; }, "Os valores devem ser numéricos e inteiros", 2, 0},
        {"text in a size",
         [](TextImport &i) { i.sourceType = TextImport::FixedWidth; i.recordSize = "10"; i.scheme = {{"0", "x"}}; },
         "Os valores devem ser numéricos e inteiros", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // dados.dat is rewritten for each case, so a write from an earlier case can't hide a later
        // one.
        testing_support::writeFile(path("dados.dat"), existing);
        TextImport import = delimitedPeople("Novo;Rua;Cidade");
        c.spoil(import);
        RecordStore store;
        // Only this case's messages are compared.
        user->shown.clear();
        EXPECT_FALSE(run(import, store));
        EXPECT_EQ(user->messages(), QStringList{c.message});
        // check(true) is called again to read row and cell, which run() only shows as a message.
        const auto problem = import.check(true);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->row, c.row);
        EXPECT_EQ(problem->cell, c.cell);
        EXPECT_EQ(written(), existing);
        // The dotted name must not produce da.dos.dat either.
        EXPECT_FALSE(QFile::exists(path("da.dos.dat")));
    }
}

TEST_F(TextImportTest, ExistingDestinationIsEmptiedAppendedToOrRefused) {
    const QByteArray existing = kPeopleHeader + person({{0, "Antigo"}, {102, "Olinda"}});
    const QByteArray novo = person({{0, "Novo"}, {51, "Rua"}, {102, "Natal"}});
    const QString question = "O arquivo origem já existe, deseja apagá-lo antes da importação?";

    testing_support::writeFile(path("dados.dat"), existing);
    TextImport import = delimitedPeople("Novo;Rua;Natal");
    {
        RecordStore store;
        // Answering No appends the new record after the old one.
        user->buttonAnswers = {plat::No};
        ASSERT_TRUE(run(import, store));
        EXPECT_EQ(written(), existing + novo);
        EXPECT_EQ(user->messages(), QStringList{question});
    }
    {
        // The destination is loaded in the editor: emptying it must not bring the old records back.
        RecordStore store;
        // With dados open in the store, answering Yes empties the file, and the SaveAll below must
        // not write the loaded old record back.
        store.OpenDatabase("dados");
        user->buttonAnswers = {plat::Yes};
        ASSERT_TRUE(run(import, store));
        EXPECT_EQ(written(), kPeopleHeader + novo);
        store.SaveAll();
        EXPECT_EQ(written(), kPeopleHeader + novo);
    }
    {
        user->shown.clear();
        import.destinationKind = Products;
        import.scheme = {{"0"}};
        RecordStore store;
        user->buttonAnswers = {plat::No};
        EXPECT_FALSE(run(import, store));
        EXPECT_EQ(user->messages(), QStringList({question, "O arquivo destino não é do tipo esperado"}));
        EXPECT_EQ(written(), kPeopleHeader + novo);
    }
    {
        // The default people file never becomes a product file.
        user->shown.clear();
        import.destination = "pessoas";
        RecordStore store;
        // SaveAll on a fresh store leaves a pessoas.dat to compare.
        store.SaveAll();
        const QByteArray people = written("pessoas.dat");
        EXPECT_FALSE(run(import, store));
        // Here no question is asked before the refusal.
        EXPECT_EQ(user->messages(), QStringList{"O arquivo destino não é do tipo esperado"});
        EXPECT_EQ(written("pessoas.dat"), people);
    }
}

TEST_F(TextImportTest, ProductsGoToTheirFieldsWithTheCurrentHeader) {
    TextImport import;
    import.sourceType = TextImport::Delimited;
    import.sourceFile = source("7891;Caneta azul;;;;;;;12\r\n");
    import.delimiter = ";";
    import.destination = "canetas";
    import.destinationKind = Products;
    import.scheme = {{"0"}, {"1"}, {}, {}, {}, {}, {}, {}, {"8"}};
    RecordStore store;
    ASSERT_TRUE(run(import, store));
    // A products record is 359 bytes, with field 0 at offset 0, field 1 at 31 and the copies, as
    // text, at 348.
    QByteArray product(359, '\0');
    product.replace(0, 4, "7891");
    product.replace(31, 11, "Caneta azul");
    product.replace(348, 2, "12");
    EXPECT_EQ(written("canetas.dat"), QByteArray("KVPR2\0", 6) + product);
    EXPECT_EQ(store.kind(), Products);
    // Copies reads the current product's copies field as the number 12.
    EXPECT_EQ(store.Copies(Products), 12);
}

TEST_F(TextImportTest, CodePageAndUtf8SourcesGiveTheSameBytes) {
    const QString text = QString::fromUtf8("João;Av. São José;Maceió\r\nÇá €;Praça;Goiânia");
    QByteArray expected;
    // The same text as code page 1252, as UTF-8, and as UTF-8 with a byte-order mark.
    for (const QByteArray &source : {plat::toCp1252(text), text.toUtf8(), "\xef\xbb\xbf" + text.toUtf8()}) {
        TextImport import = delimitedPeople(source);
        RecordStore store;
        // Answering Yes empties dados.dat before each import, so the three results compare alone.
        user->buttonAnswers = {plat::Yes};
        ASSERT_TRUE(run(import, store));
        if (expected.isEmpty()) {
            expected = written();
            // Each accented letter and the euro sign are written as one byte, and Nome is padded
            // with zeros.
            EXPECT_EQ(expected.mid(6, 5), QByteArray("Jo\xe3o\0", 5));
            EXPECT_EQ(expected.mid(6 + 361, 4), QByteArray("\xc7\xe1 \x80"));
        }
        EXPECT_EQ(written(), expected);
    }
    // Bytes that are not UTF-8 are the code page's, whatever their mix.
    EXPECT_EQ(TextImport::decode("\xc3\xa3\xe9"), QString::fromUtf8("Ã£é"));
}

}  // namespace
