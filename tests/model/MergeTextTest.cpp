// Placeholders in plain text and in RTF bytes, their replacement, the escaping of values merged into
// RTF, and the scaling of RTF font sizes.
#include "designer/model/FieldMerge.h"
#include "designer/model/RtfFontSizes.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>

using namespace veltora;
using namespace veltora::fieldmerge;

namespace {

// Answers from a table and remembers the names asked for.
struct FieldTable {
    std::map<QString, QString> values;
    QStringList asked;

    FieldValueFn fn() {
        return [this](const QString &name) {
            asked << name;
            const auto it = values.find(name.toUpper());
            return it == values.end() ? QString() : it->second;
        };
    }
};

QString plain(const char *utf8) { return QString::fromUtf8(utf8); }

// Whether the groups of RTF bytes open and close properly: one outermost group, braces escaped by
// an unescaped backslash not counted, no byte outside of 7-bit ASCII.
bool bracesBalance(QByteArrayView rtf) {
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
        if (c == '\\') {
            ++i;  // the escaped character, or the first letter of a control word
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0)
                return false;
            if (depth == 0 && i + 1 != rtf.size())
                return false;
        }
    }
    return depth == 0;
}

}  // namespace

class MergeTextTest : public ::testing::Test {
protected:
    FieldTable fields{{{"NOME", plain("Ana")}, {"CIDADE", plain("Recife")}, {"CNT:LOTE", plain("7")}}, {}};
};

TEST_F(MergeTextTest, PlainTextCases) {
    struct Case {
        QString text;
        QString merged;
    };
    const Case cases[] = {
        {plain("Cliente: «NOME»."), plain("Cliente: Ana.")},
        {plain("«NOME», «CIDADE»"), plain("Ana, Recife")},
        {plain("«NOME»«CIDADE»"), plain("AnaRecife")},
        {plain("sem campos"), plain("sem campos")},
        {plain("7891234") + QChar(0), plain("7891234")},
        {plain("«NOME»") + QChar(0), plain("Ana")},
        {plain("aberto «NOME"), plain("aberto «NOME")},
        {plain("«NOME» e «CIDADE"), plain("Ana e «CIDADE")},
        {plain("» antes «NOME»"), plain("» antes Ana")},
        {plain("«DESCONHECIDO»!"), plain("!")},
        {plain("«»x"), plain("x")},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mergeText(c.text, fields.fn()), c.merged) << c.text.toStdString();
}

TEST_F(MergeTextTest, NamesAreAskedForAsWrittenAndUpperCasedByTheManager) {
    EXPECT_EQ(mergeText(plain("«Nome» «cnt:Lote»"), fields.fn()), plain("Ana 7"));
    EXPECT_EQ(fields.asked, QStringList({"Nome", "cnt:Lote"}));
}

TEST_F(MergeTextTest, PlainTextMergesAtMostOneHundredPlaceholders) {
    QString text;
    for (int i = 0; i < 101; ++i)
        text += plain("«NOME»");
    const QString merged = mergeText(text, fields.fn());
    EXPECT_EQ(merged, QString(plain("Ana")).repeated(100) + plain("«NOME»"));
    EXPECT_EQ(fields.asked.size(), 100);
}

TEST_F(MergeTextTest, PlaceholdersBeyondSixteenBitPositionsStayAsWritten) {
    const QString far = QString(70000, u'x') + plain("«NOME»");
    EXPECT_EQ(mergeText(far, fields.fn()), far);
    const QString longName = plain("«NOME» «") + QString(70000, u'y') + plain("» «NOME»");
    EXPECT_EQ(mergeText(longName, fields.fn()), plain("Ana «") + QString(70000, u'y') + plain("» «NOME»"));
    // The last position that still fits.
    const QString edge = QString(int(MaxPlaceholderStart), u'x') + plain("«NOME»");
    EXPECT_EQ(mergeText(edge, fields.fn()), QString(int(MaxPlaceholderStart), u'x') + plain("Ana"));
}

TEST_F(MergeTextTest, RtfCases) {
    struct Case {
        QByteArray rtf;
        QByteArray merged;
    };
    const Case cases[] = {
        // A control word before the placeholder needs a space to end it; a space already there does.
        {R"({\rtf1\ansi \b\'abNOME\'bb\b0 .})", R"({\rtf1\ansi \b Ana\b0 .})"},
        {R"({\rtf1 Cliente \'abNOME\'bb de \'abCIDADE\'bb.})", R"({\rtf1 Cliente Ana de Recife.})"},
        {R"({\rtf1 \'abNOME\'bb\'abCIDADE\'bb})", R"({\rtf1 AnaRecife})"},
        {R"({\rtf1\fs20\'abNOME\'bb})", R"({\rtf1\fs20 Ana})"},
        {R"({\rtf1\li-5\'abNOME\'bb})", R"({\rtf1\li-5 Ana})"},
        // A character escape or an escaped backslash does not end in a control word: no space,
        // which would show in the text.
        {R"({\rtf1 Ol\'e1\'abNOME\'bb})", R"({\rtf1 Ol\'e1Ana})"},
        {R"({\rtf1 a\\\'abNOME\'bb})", R"({\rtf1 a\\Ana})"},
        {R"({\rtf1 {\'abNOME\'bb}})", R"({\rtf1 {Ana}})"},
        // Names of fewer than three characters are left as written; hex digits in either case.
        {R"({\rtf1 \'abAB\'bb \'ABNOME\'BB})", R"({\rtf1 \'abAB\'bb Ana})"},
        {R"({\rtf1 sem campos})", R"({\rtf1 sem campos})"},
        {R"({\rtf1 aberto \'abNOME})", R"({\rtf1 aberto \'abNOME})"},
        // A final NUL terminator is dropped, nothing else is.
        {QByteArray(R"({\rtf1 \'abNOME\'bb})") + '\0', R"({\rtf1 Ana})"},
        {QByteArray(R"({\rtf1 x})") + '\0', R"({\rtf1 x})"},
        {QByteArray(), QByteArray()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mergeRtf(c.rtf, fields.fn()), c.merged) << c.rtf.toStdString();
}

TEST_F(MergeTextTest, RtfNamesAreDecoded) {
    fields.values[plain("PREÇO")] = plain("9,90");
    EXPECT_EQ(mergeRtf(R"({\rtf1 \'abPRE\'c7O\'bb \'abcnt:Lote\'bb})", fields.fn()), R"({\rtf1 9,90 7})");
    EXPECT_EQ(fields.asked, QStringList({plain("PREÇO"), plain("cnt:Lote")}));
}

TEST_F(MergeTextTest, RtfMergesAtMostOneHundredAndOnePlaceholders) {
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 102; ++i)
        rtf += R"(\'abNOME\'bb )";
    rtf += "}";
    const QByteArray merged = mergeRtf(rtf, fields.fn());
    EXPECT_EQ(merged, "{\\rtf1 " + QByteArray("Ana ").repeated(101) + R"(\'abNOME\'bb })");
    const QByteArray far = "{\\rtf1 " + QByteArray(70000, 'x') + R"(\'abNOME\'bb})";
    EXPECT_EQ(mergeRtf(far, fields.fn()), far);
}

TEST_F(MergeTextTest, ValuesAreEscapedIntoRtf) {
    struct Case {
        QString value;
        QByteArray escaped;
    };
    const Case cases[] = {
        {plain(R"(C:\dados\{x})"), R"(C:\\dados\\\{x\})"},
        {plain("José Conceição"), R"(Jos\'e9 Concei\'e7\'e3o)"},
        {plain("€ 5 – «ok»"), R"(\'80 5 \'96 \'abok\'bb)"},
        {plain("Ωמ"), R"(\u937?\u1502?)"},
        {plain("Ａ"), R"(\u-223?)"},
        {plain("linha 1\r\nlinha 2\nlinha 3\rfim"), R"(linha 1\par linha 2\par linha 3\par fim)"},
        {plain("a\tb") + QChar(0) + QChar(7) + plain("c"), R"(a\tab bc)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(escapeRtf(c.value), c.escaped) << c.value.toStdString();
}

TEST_F(MergeTextTest, MergedRtfWithHostileValuesStaysWellFormed) {
    fields.values[plain("NOME")] = plain("}{\\par} Zoë\n");
    const QByteArray merged = mergeRtf(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\b\'abNOME\'bb\b0 .})", fields.fn());
    EXPECT_EQ(merged, R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\b \}\{\\par\} Zo\'eb\par \b0 .})");
    EXPECT_TRUE(bracesBalance(merged));
    // Without the escaping the group structure would break.
    EXPECT_FALSE(bracesBalance(R"({\rtf1 }{\par} Zoë})"));
}

TEST(MergeRtfFontSizes, ScalesEverySize) {
    struct Case {
        QByteArray rtf;
        double factor;
        QByteArray scaled;
    };
    const Case cases[] = {
        {R"(\fs20\b x})", 2.0, R"(\fs40\b x})"},
        {R"({\f0\fs20 texto\par})", 2.0, R"({\f0\fs40 texto\par})"},
        {R"({\fs24 a}{\fs16 b})", 0.5, R"({\fs12 a}{\fs8 b})"},
        {R"({\fs21 a})", 0.5, R"({\fs10 a})"},  // 10.5 rounds half to even
        {R"({\fs40 a})", 1.0 / 3.0, R"({\fs13 a})"},
        // Not font sizes: an escaped backslash, a longer control word, no number.
        {R"({\\fs20 \fsx \fs a})", 2.0, R"({\\fs20 \fsx \fs a})"},
        {QByteArray(R"({\fs20 a})") + '\0', 2.0, R"({\fs40 a})"},
        {R"({\fs20})", 1.5, R"({\fs30})"},
        {QByteArray(), 2.0, QByteArray()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScaleRtfFontSizes(c.rtf, c.factor), c.scaled) << c.rtf.toStdString();
}
