/*
 * Checks how CsvTable::parse reads raw bytes: which separator it picks, which encoding it decides
 * on, which header names it keeps and what each row's cells are. It also checks column lookup by
 * name and how cells outside the table read. Each ParseCase is one named entry of a parameterized
 * suite, and rowsOf flattens a table into string lists so a whole case compares at once. The last
 * test checks that CsvTable::read on a missing file throws plat::Error with the file name in its
 * message.
 */
#include "host/records/CsvTable.h"
#include "platform/Error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Rows = QList<QStringList>;

// Reads exactly columnCount cells per row, so padded or cut rows show up exactly as the table
// holds them.
Rows rowsOf(const CsvTable &t) {
    Rows rows;
    for (qsizetype r = 0; r < t.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < t.columnCount(); ++c) row << t.cell(r, c).toString();
        rows << row;
    }
    return rows;
}

struct ParseCase {
    const char *name;
    QByteArray bytes;
    QChar separator;
    CsvTable::Encoding encoding;
    QStringList fields;
    Rows rows;
};

// Named in test output (gtest would otherwise dump the case's bytes, padding included).
void PrintTo(const ParseCase &k, std::ostream *out) {
    *out << k.name;
}

// Expected encodings: valid UTF-8 throughout, with or without a BOM, gives Utf8, and so does a BOM
// before pure ASCII. Plain ASCII without a BOM gives Cp1252. One invalid sequence anywhere,
// including a multi-byte sequence cut off at the end, makes the whole file Cp1252, so "JoÃ£o"
// decodes byte by byte.
constexpr auto Utf8 = CsvTable::Encoding::Utf8;
constexpr auto Cp1252 = CsvTable::Encoding::Cp1252;

class CsvDataParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvDataParse, ReadsFieldsAndRows) {
    const ParseCase &k = GetParam();
    const CsvTable t = CsvTable::parse(k.bytes);
    EXPECT_EQ(t.separator(), k.separator);
    EXPECT_EQ(t.encoding(), k.encoding);
    EXPECT_EQ(t.fieldNames(), k.fields);
    EXPECT_EQ(rowsOf(t), k.rows);
}

// The separator is judged outside quotes, and comma wins a tie. Short rows are padded with empty
// cells and long ones are cut to the header's column count. Names are trimmed, and empty or
// case-insensitively repeated names are left out of fieldNames. The columns under those names are
// still kept, which is why one row has four cells under two names.
const ParseCase kCases[] = {
    {"comma_crlf", "Nome,Cidade\r\nAna,Recife\r\nBruno,Natal\r\n", u',', Cp1252, {"Nome", "Cidade"},
     {{"Ana", "Recife"}, {"Bruno", "Natal"}}},
    {"semicolon_keeps_decimal_commas", "Codigo;Preco\nP1;27,90\nP2;8,49", u';', Cp1252, {"Codigo", "Preco"},
     {{"P1", "27,90"}, {"P2", "8,49"}}},
    {"quoted_commas_do_not_count_for_the_separator", "\"Nome, completo\";Cidade\nAna;\"Rio, RJ\"\n", u';', Cp1252,
     {"Nome, completo", "Cidade"}, {{"Ana", "Rio, RJ"}}},
    {"tie_is_comma", "a;b,c\n1;2,3\n", u',', Cp1252, {"a;b", "c"}, {{"1;2", "3"}}},
    {"doubled_quotes", "a,b\n\"x, \"\"y\"\"\",\"\"\"\"\n", u',', Cp1252, {"a", "b"}, {{"x, \"y\"", "\""}}},
    {"line_breaks_inside_quotes", "a,b\n\"um\ndois\",\"tres\r\nquatro\"\nx,y\n", u',', Cp1252, {"a", "b"},
     {{"um\ndois", "tres\r\nquatro"}, {"x", "y"}}},
    {"text_after_closing_quote_and_stray_quotes", "a,b\n\"ab\"cd,e\"f\n", u',', Cp1252, {"a", "b"}, {{"abcd", "e\"f"}}},
    {"unclosed_quote_takes_the_rest", "a,b\n1,\"dois\ntres", u',', Cp1252, {"a", "b"}, {{"1", "dois\ntres"}}},
    {"blank_lines_skipped", "\n\nNome;Cidade\n\nAna;Recife\n\n\nBruno;Natal\n\n", u';', Cp1252, {"Nome", "Cidade"},
     {{"Ana", "Recife"}, {"Bruno", "Natal"}}},
    {"bare_cr_line_ends", "a,b\r1,2\r3,4\r", u',', Cp1252, {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
    {"ragged_rows_padded_and_cut", "a,b,c\n1\n1,2,3,4,5\n,\n", u',', Cp1252, {"a", "b", "c"},
     {{"1", "", ""}, {"1", "2", "3"}, {"", "", ""}}},
    {"names_trimmed_empty_and_repeated_left_out", " Nome ,,NOME,Copias\n1,2,3,4\n", u',', Cp1252, {"Nome", "Copias"},
     {{"1", "2", "3", "4"}}},
    {"header_only", "Nome;Cidade\r\n", u';', Cp1252, {"Nome", "Cidade"}, {}},
    {"empty", "", u',', Cp1252, {}, {}},
    {"bom_is_utf8_and_not_part_of_the_first_name", "\xEF\xBB\xBFNome,Cidade\nJo\xC3\xA3o,S\xC3\xA3o Paulo\n", u',', Utf8,
     {"Nome", "Cidade"}, {{u"João"_qs, u"São Paulo"_qs}}},
    {"bom_with_ascii_only", "\xEF\xBB\xBFNome\nAna\n", u',', Utf8, {"Nome"}, {{"Ana"}}},
    {"valid_utf8_without_bom", "Descri\xC3\xA7\xC3\xA3o\n\xE2\x82\xAC 5\n", u',', Utf8, {u"Descrição"_qs}, {{u"€ 5"_qs}}},
    {"cp1252", "Descri\xE7\xE3o\n\x80 5\n", u',', Cp1252, {u"Descrição"_qs}, {{u"€ 5"_qs}}},
    {"invalid_utf8_anywhere_makes_it_cp1252", "Nome\nJo\xC3\xA3o\nS\xE3o\n", u',', Cp1252, {"Nome"},
     {{u"JoÃ£o"_qs}, {u"São"_qs}}},
    {"utf8_cut_at_the_end_is_cp1252", "Nome\nJo\xC3", u',', Cp1252, {"Nome"}, {{u"JoÃ"_qs}}},
};

// The case name becomes the test name, so each name must be unique and made only of letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(CsvData, CsvDataParse, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CsvDataTable, ColumnsByNameIgnoringCaseAndCellsOutsideAreEmpty) {
    const CsvTable t = CsvTable::parse("Nome,copias,Cidade\nAna,3,Recife\n");
    // Column lookup ignores case; unknown and empty names give -1.
    EXPECT_EQ(t.column(u"NOME"), 0);
    EXPECT_EQ(t.column(u"Copias"), 1);
    EXPECT_EQ(t.column(u"cidade"), 2);
    EXPECT_EQ(t.column(u"Estado"), -1);
    EXPECT_EQ(t.column(u""), -1);
    EXPECT_EQ(t.cell(0, 2), u"Recife");
    // Cells outside the table, by row or column and in either direction, read as empty instead of
    // failing.
    EXPECT_TRUE(t.cell(0, -1).isEmpty());
    EXPECT_TRUE(t.cell(0, 3).isEmpty());
    EXPECT_TRUE(t.cell(1, 0).isEmpty());
    EXPECT_TRUE(t.cell(-1, 0).isEmpty());
}

TEST(CsvDataTable, UnreadableFileFailsWithTheFileError) {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("sumido.csv"));
    // Reaching ADD_FAILURE means read returned; the message must name the file that could not be
    // read.
    try {
        CsvTable::read(missing);
        ADD_FAILURE() << "no error";
    } catch (const plat::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("sumido.csv"))) << e.what();
    }
}

}  // namespace
