#include "host/sources/DelimitedFileSource.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    QByteArray bytes;
    bool header;
    QString separator;  // "" detected
    QChar separatorUsed;
    QStringList fields;
    QList<QStringList> rows;
};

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
    DelimitedFileSource source(k.bytes, d);
    EXPECT_EQ(source.separator(), k.separatorUsed);
    EXPECT_EQ(source.fieldNames(), k.fields);
    QList<QStringList> rows;
    for (qint64 r = 0; r < source.rowCount(); ++r) rows << source.row(r);
    EXPECT_EQ(rows, k.rows);
    EXPECT_TRUE(source.row(source.rowCount()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sources, DelimitedFile, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DelimitedFileEncoding, DetectedOrAsChosen) {
    struct EncodingCase {
        QByteArray bytes;
        QString chosen;
        QString value;
    };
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
        ASSERT_EQ(source.rowCount(), 1) << c.bytes.toStdString();
        EXPECT_EQ(source.row(0).value(0), c.value) << c.bytes.toStdString();
    }
}

}  // namespace
