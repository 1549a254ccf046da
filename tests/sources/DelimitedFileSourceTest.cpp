/*
 * Checks how DelimitedFileSource turns text bytes into field names and rows: the separator and
 * header it detects or is given, quoting, line endings, encodings, the refusal of files that are
 * not text, and the copy count of each row. Most checks build the source straight from bytes and a
 * SourceDefinition. The refusal checks instead write a file and let the source read it through the
 * definition's file path, expecting a plat::Error when the content or the kind of file is refused.
 */
#include "host/sources/DelimitedFileSource.h"
#include "platform/Error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// One parameterized case: the input bytes and the definition's header and separator on one side,
// and on the other the separator, names and rows the source must report.
struct Case {
    const char *name;
    QByteArray bytes;
    bool header;
    QString separator;  // "" detected
    // The separator the source reports using; even the empty input reports a comma.
    QChar separatorUsed;
    QStringList fields;
    QList<QStringList> rows;
};

// Without a header, names are Coluna plus the column's position, counted over the widest row, and
// shorter rows are padded with empty values. An empty name, or one repeating an earlier name
// without regard to case (nome after Nome), is renamed the same way, so every column can still be
// asked for by a distinct name.
const Case kCases[] = {
    {"lf", "Nome,Cidade\nAna,Recife\nBia,Natal\n", true, "", u',', {"Nome", "Cidade"}, {{"Ana", "Recife"}, {"Bia", "Natal"}}},
    {"crlf_semicolon", "Nome;Cidade\r\nAna;Recife\r\n", true, "", u';', {"Nome", "Cidade"}, {{"Ana", "Recife"}}},
    {"cr_tab", "Nome\tCidade\rAna\tRecife", true, "", u'\t', {"Nome", "Cidade"}, {{"Ana", "Recife"}}},
    {"bar", "Nome|Preco\nP1|27,90\n", true, "", u'|', {"Nome", "Preco"}, {{"P1", "27,90"}}},
    {"quoted_rfc4180", "a,b\n\"x, \"\"y\"\"\",\"um\r\ndois\"\nz,w\n", true, "", u',', {"a", "b"},
     {{"x, \"y\"", "um\r\ndois"}, {"z", "w"}}},
    {"no_header_names_columns", "Ana;Recife\nBia;Natal;RN\n", false, "", u';', {"Coluna1", "Coluna2", "Coluna3"},
     {{"Ana", "Recife", ""}, {"Bia", "Natal", "RN"}}},
    {"separator_given", "a;b,c\n1;2,3\n", true, ";", u';', {"a", "b,c"}, {{"1", "2,3"}}},
    {"empty_and_repeated_names_stay_reachable", "Nome,,nome\n1,2,3\n", true, "", u',', {"Nome", "Coluna2", "Coluna3"},
     {{"1", "2", "3"}}},
    {"empty_lines_are_no_rows", "\nNome\n\nAna\n\n", true, "", u',', {"Nome"}, {{"Ana"}}},
    {"empty", "", true, "", u',', {}, {}},
};

class DelimitedFile : public ::testing::TestWithParam<Case> {};

TEST_P(DelimitedFile, FieldsAndRows) {
    const Case &k = GetParam();
    SourceDefinition d;
    d.header = k.header;
    d.separator = k.separator;
    // Built from bytes, so no file is read and only the definition's header and separator flags
    // matter here.
    DelimitedFileSource source(k.bytes, d);
    EXPECT_EQ(source.separator(), k.separatorUsed);
    EXPECT_EQ(source.fieldNames(), k.fields);
    QList<QStringList> rows;
    // Rows are collected by index up to rowCount, so a row the source drops (such as a blank line)
    // must also be absent from the count.
    for (qint64 r = 0; r < source.rowCount(); ++r) rows << source.row(r);
    EXPECT_EQ(rows, k.rows);
    // Asking for the row just past the last gives an empty list rather than failing.
    EXPECT_TRUE(source.row(source.rowCount()).isEmpty());
}

// The case name becomes the test's name, e.g. Sources/DelimitedFile.crlf_semicolon, so a failure
// points at its input.
INSTANTIATE_TEST_SUITE_P(Sources, DelimitedFile, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DelimitedFileEncoding, DetectedOrAsChosen) {
    struct EncodingCase {
        QByteArray bytes;
        QString chosen;
        QString value;
    };
    // The first three inputs hold the same word in different encodings and all must read as the
    // same text when nothing is chosen. A chosen encoding is applied even when it misreads the
    // bytes, and bytes invalid in the chosen encoding become the replacement character.
    const EncodingCase cases[] = {
        {"\xEF\xBB\xBFN\nS\xC3\xA3o\n", "", u"São"_qs},
        {"N\nS\xC3\xA3o\n", "", u"São"_qs},
        {"N\nS\xE3o\n", "", u"São"_qs},
        {"N\nS\xC3\xA3o\n", "Windows-1252", u"SÃ£o"_qs},
        {"N\n\x80\n", "UTF-8", QString(QChar::ReplacementCharacter)},
    };
    for (const EncodingCase &c : cases) {
        SourceDefinition d;
        d.encoding = c.chosen;
        DelimitedFileSource source(c.bytes, d);
        // Each input has one line of names and one data row.
        ASSERT_EQ(source.rowCount(), 1) << c.bytes.toStdString();
        EXPECT_EQ(source.row(0).value(0), c.value) << c.bytes.toStdString();
    }
}

TEST(DelimitedFileHeader, DetectedFromHowTheFirstRowDiffersFromTheRest) {
    struct HeaderCase {
        const char *what;
        QByteArray bytes;
        bool header;
    };
    // A first row counts as names only when its values are non-empty, distinct without regard to
    // case, and differ from the rows below in kind or do not come back among them. A lone row of
    // words counts as a header; no bytes at all give no header.
    const HeaderCase cases[] = {
        {"names over numbers", "Codigo;Preco\n7891;2,50\n7892;10\n", true},
        {"names over repeated values", "Nome;Cidade\nAna;Recife\nBia;Recife\n", true},
        {"names over dates", "Nome,Nascimento\nAna,01/02/1990\n", true},
        {"a first row like the rest", "Ana;Recife\nBia;Natal\nCid;Olinda\n", false},
        {"numbers in the first row", "7891;2,50\n7892;10\n7893;10\n", false},
        {"an empty name", "Nome;;Cidade\nAna;1;Recife\nBia;1;Recife\n", false},
        {"a repeated name", "Nome;nome\n1;2\n3;4\n", false},
        {"the first values come again below", "Ana;Recife\nAna;Natal\nBia;Recife\n", false},
        {"a lone row", "Nome;Cidade\n", true},
        {"nothing", "", false},
    };
    for (const HeaderCase &c : cases) {
        DelimitedFileSource source(c.bytes, SourceDefinition{});
        EXPECT_EQ(source.headerDetected(), c.header) << c.what;
    }
}

TEST(DelimitedFileRefusal, WhatIsNoTextIsRefusedByName) {
    QByteArray binary;
    // Bytes cycle through 1 to 251 (i = 0 gives 1, i = 250 gives 251, i = 251 gives 1 again), so
    // the data holds no NUL and must be refused for its other bytes.
    for (int i = 0; i < 4000; ++i) binary += char((i * 37) % 251 + 1);
    QByteArray mostlyText = QByteArray("Nome;Cidade\n").repeated(100);
    // A single control byte among 1200 bytes of text must not make the file count as binary.
    mostlyText[50] = '\x01';
    struct TextCase {
        const char *what;
        QByteArray bytes;
        bool text;
    };
    const TextCase cases[] = {
        {"a NUL byte", QByteArray("Nome\nAna\0\n", 10), false},
        {"binary data", binary, false},
        {"unassigned codes", QByteArray("N\n") + QByteArray("\x81\x8D\x90", 3).repeated(10), false},
        {"one stray control byte", mostlyText, true},
        {"UTF-8 letters whose bytes code page 1252 lacks", "Nome\n\xC3\x81gua\n\xC3\x8Dris\n\xC3\x90\n", true},
        {"code page 1252", "Nome\nS\xE3o Jo\xE3o\n", true},
    };
    QTemporaryDir folder;
    for (const TextCase &c : cases) {
        SourceDefinition d;
        d.name = "lista";
        // The same file serves every case; Truncate removes the previous case's bytes before the
        // new ones are written.
        d.file = folder.filePath("lista.dat");
        QFile out(d.file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        if (c.text) {
            // The constructor taking only the definition reads d.file itself, so refusal shows up
            // as an exception from construction.
            EXPECT_NO_THROW(DelimitedFileSource{d}) << c.what;
            continue;
        }
        try {
            DelimitedFileSource source(d);
            ADD_FAILURE() << c.what << " read as " << source.rowCount() << " rows";
        } catch (const plat::Error &e) {
            // The message names the file by its file name, not its full path.
            EXPECT_TRUE(e.message().contains("O arquivo lista.dat não é um arquivo de texto.")) << e.message().toStdString();
        }
    }
    // A pipe would wait for a writer for ever; a device never ends.
    for (const QString &special : {folder.filePath("fila"), QStringLiteral("/dev/null")}) {
        // mkfifo creates a named pipe in the temporary folder; /dev/null already exists as a
        // character device. Both must be refused with an error instead of blocking or reading on.
        if (special.endsWith("fila")) {
            ASSERT_EQ(mkfifo(special.toLocal8Bit().constData(), 0600), 0);
        }
        SourceDefinition d;
        d.name = "especial";
        d.file = special;
        EXPECT_THROW(DelimitedFileSource{d}, plat::Error) << special.toStdString();
    }
}

TEST(DelimitedFileCopies, ReadAloneAsTheRowsGiveThem) {
    // Column 1 is Copias: Ana gives 3, the quoted "2" gives 2, Cid has no such field and Di has it
    // empty, both giving 1. Column 0 holds names, none a number, so every row gives 1.
    DelimitedFileSource source(QByteArray("Nome;Copias\nAna;3\n\"B;x\";\"2\"\nCid\nDi;;\n"), SourceDefinition{});
    EXPECT_EQ(source.copies(1), (std::vector<int>{3, 2, 1, 1}));
    EXPECT_EQ(source.copies(0), (std::vector<int>{1, 1, 1, 1}));
}

}  // namespace
