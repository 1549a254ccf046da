/*
 * Tests the RTF reader and writer against QTextDocument. describe flattens a document into
 * paragraphs of attribute runs, merging neighbouring fragments that share attributes, so two
 * documents can be compared field by field and printed on failure. The tests round-trip a styled
 * document, read text as a rich-edit control writes it, and extract plain text from normal and
 * malformed inputs. They also check defaults, deep nesting and every truncation, and compare
 * paragraph indents and bullets after reading and after writing again.
 */
#include "platform/CodePage.h"
#include "platform/rtf/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

// One run of equal attributes, in a form that compares and prints well.
struct Run {
    std::string text;
    std::string family;
    double points;
    bool bold, italic, underline, strike;
    std::string color;  // "" for the automatic colour
    // The defaulted comparison includes text, unlike sameAttributes.
    bool operator==(const Run &) const = default;
};

// Lets gtest print runs readably when a comparison fails; each flag appears only when it is set.
std::ostream &operator<<(std::ostream &os, const Run &r) {
    return os << '"' << r.text << "\" " << r.family << ' ' << r.points << (r.bold ? " b" : "") << (r.italic ? " i" : "")
              << (r.underline ? " u" : "") << (r.strike ? " s" : "") << ' ' << r.color;
}

struct Paragraph {
    // Holds only the horizontal alignment bits.
    Qt::Alignment alignment;
    std::vector<Run> runs;
    bool operator==(const Paragraph &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Paragraph &p) {
    os << "[align " << int(p.alignment) << ':';
    for (const Run &r : p.runs) os << " {" << r << '}';
    return os << ']';
}

// Compares every field except text, so runs that differ only in their text can be merged.
bool sameAttributes(const Run &a, const Run &b) {
    return std::tie(a.family, a.points, a.bold, a.italic, a.underline, a.strike, a.color) ==
           std::tie(b.family, b.points, b.bold, b.italic, b.underline, b.strike, b.color);
}

std::vector<Paragraph> describe(const QTextDocument &doc) {
    std::vector<Paragraph> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        Paragraph p{b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, {}};
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Resolving against the document's default font fills in the family and size a
            // fragment leaves unset, so text without an explicit font reads as Arial 10.
            const QFont font = f.font().resolve(doc.defaultFont());
            // A foreground with NoBrush means no colour was set; it maps to "" so that it equals
            // the reader's automatic colour.
            Run r{it.fragment().text().toStdString(), font.family().toStdString(), font.pointSizeF(), font.bold(),
                  font.italic(), font.underline(), font.strikeOut(),
                  f.foreground().style() == Qt::NoBrush ? "" : f.foreground().color().name().toStdString()};
            // Text of one format can lie in several fragments; merging them keeps the description
            // independent of where fragments are split.
            if (!p.runs.empty() && sameAttributes(p.runs.back(), r))
                p.runs.back().text += r.text;
            else
                p.runs.push_back(r);
        }
        out.push_back(p);
    }
    return out;
}

// The default, invalid colour leaves the foreground unset, which describe reports as "".
QTextCharFormat format(const char *family, double points, bool bold = false, bool italic = false,
                       bool underline = false, bool strike = false, QColor color = {}) {
    QTextCharFormat f;
    f.setFontFamilies({QString::fromLatin1(family)});
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    f.setFontStrikeOut(strike);
    if (color.isValid()) f.setForeground(color);
    return f;
}

// The caller owns the returned document; the tests hold it in unique_ptr. Unstyled text resolves
// to its default font.
QTextDocument *newDocument() {
    auto *doc = new QTextDocument;
    doc->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    return doc;
}

// A text box of the kind the designer edits: fields, accents, every attribute, alignment and tabs.
void fillStyled(QTextDocument &doc) {
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    c.insertText(QString::fromUtf8("Título: "), format("Arial", 14, true));
    c.insertText(QString::fromUtf8("«NOME»"), format("Arial", 14, true, false, false, false, Qt::red));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right);
    c.insertText(QString::fromUtf8("Ação\tçãõ éêí"), format("Times New Roman", 9, false, true, true));
    c.insertText(QString::fromUtf8(" riscado"), format("Times New Roman", 9, false, false, false, true, Qt::blue));
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    c.insertBlock(justified);
    // Braces and the backslash must be escaped, and U+2028 becomes \line. Ω, the emoji and €
    // exercise the other character forms checked below, and 20.5 points is not a whole size.
    c.insertText(QString::fromUtf8("chaves {} e \\barra\u2028Ω 😀 € fim"), format("Courier New", 20.5));
    c.insertBlock(QTextBlockFormat());
    // Two empty paragraphs before the last one keep repeated paragraph marks in play.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("12"), format("Arial", 10));
}

TEST(Rtf, StyledTextSurvivesARoundTrip) {
    std::unique_ptr<QTextDocument> doc(newDocument());
    fillStyled(*doc);
    const QByteArray rtf = plat::writeRtf(*doc);

    // The header names code page 1252, and the first font table entry is the first family used.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"))
        << rtf.constData();
    // The colour table has an empty first entry for the automatic colour, then the colours in
    // order of first use: red, then blue.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}")) << rtf.constData();
    // « and » are bytes 0xAB and 0xBB in code page 1252 and are written as hex escapes.
    EXPECT_TRUE(rtf.contains("\\'abNOME\\'bb")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("A\\'e7\\'e3o\\tab\\'e7")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\u937? \\u-10179?\\u-8704? \\'80 fim")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\qc")) << rtf.constData();
    // Sizes are in half-points: 14 pt is \fs28 and 20.5 pt is \fs41.
    EXPECT_TRUE(rtf.contains("\\fs28\\f0")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\fs41")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\{\\} e \\\\barra\\line")) << rtf.constData();
    // Every non-ASCII character must have been escaped.
    for (const char c : rtf) EXPECT_LT(uchar(c), 0x80u) << "raw byte in the rich text";

    std::unique_ptr<QTextDocument> back(newDocument());
    plat::readRtf(rtf, *back);
    // Reading must restore the attributes and the raw text, including U+2028. Writing the reread
    // document must give the same bytes again.
    EXPECT_EQ(describe(*back), describe(*doc));
    EXPECT_EQ(back->toRawText(), doc->toRawText());
    EXPECT_EQ(plat::writeRtf(*back), rtf);
}

// As the rich-edit control writes it, with a generator stamp, a bullet and a second font table entry.
const char *const kRichEdit =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\lang1046\\b\\f0\\fs28 T\\'edtulo\\b0\\par\r\n"
    "\\pard\\cf1\\i\\f1\\fs20 Cliente: \\cf2\\ul\\'abNOME\\'bb\\ulnone\\i0\\cf0 \\tab fim\\line quebra\\par\r\n"
    "{\\stylesheet{\\s1 Heading;}}{\\info{\\title Nada}}{\\pict\\wmetafile8 0123abcd}"
    "\\pard\\qr\\strike riscado\\strike0  \\u8364? euro {\\b neg{\\i rito}} normal\\par\r\n"
    "}\r\n";

TEST(Rtf, ReadsRichEditText) {
    std::unique_ptr<QTextDocument> doc(newDocument());
    plat::readRtf(kRichEdit, *doc);
    const std::vector<Paragraph> expected = {
        {Qt::AlignHCenter, {{"Título", "Arial", 14, true, false, false, false, ""}}},
        {Qt::AlignLeft,
         {{"Cliente: ", "Times New Roman", 10, false, true, false, false, "#ff0000"},
          {"«NOME»", "Times New Roman", 10, false, true, true, false, "#0000ff"},
          {"\tfim\u2028quebra", "Times New Roman", 10, false, false, false, false, ""}}},
        {Qt::AlignRight,
         {{"riscado", "Times New Roman", 10, false, false, false, true, ""},
          {" € euro ", "Times New Roman", 10, false, false, false, false, ""},
          {"neg", "Times New Roman", 10, true, false, false, false, ""},
          {"rito", "Times New Roman", 10, true, true, false, false, ""},
          {" normal", "Times New Roman", 10, false, false, false, false, ""}}},
    };
    EXPECT_EQ(describe(*doc), expected);
    EXPECT_EQ(plat::rtfPlainText(kRichEdit),
              QString::fromUtf8("Título\nCliente: «NOME»\tfim\nquebra\nriscado € euro negrito normal"));
}

// plain is the expected text in UTF-8, used for both rtfPlainText and the read document.
struct TextCase {
    const char *name;
    QByteArray input;
    const char *plain;  // UTF-8
};

class RtfText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfText, PlainTextOfTheInput) {
    const TextCase &c = GetParam();
    EXPECT_EQ(plat::rtfPlainText(c.input), QString::fromUtf8(c.plain));
    std::unique_ptr<QTextDocument> doc(newDocument());
    plat::readRtf(c.input, *doc);
    // The document's plain text shows line breaks and no-break spaces as the editor would.
    const QString shown = QString::fromUtf8(c.plain).replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar(0xA0), QLatin1Char(' '));
    EXPECT_EQ(doc->toPlainText(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfText,
    ::testing::Values(
        TextCase{"PlainLines", plat::toCp1252(QString::fromUtf8("Linha 1\r\nLinha «2»\rLinha 3\n")),
                 "Linha 1\nLinha «2»\nLinha 3\n"},
        TextCase{"PlainTextThatMentionsRtf", " {\\rtf1 x}", " {\\rtf1 x}"},
        TextCase{"UnicodeSkipCount", "{\\rtf1 a\\uc2\\u8364XYb\\uc0\\u8364 c}", "a€b€c"},
        TextCase{"FallbackAsHexEscape", "{\\rtf1 \\u8364\\'80!}", "€!"},
        TextCase{"NegativeUnicode", "{\\rtf1 \\u-4064?}", "\uf020"},
        TextCase{"SkipCountEndsAtGroup", "{\\rtf1\\uc3 {\\u937}a}", "Ωa"},
        TextCase{"EscapedSymbols", "{\\rtf1 \\{x\\}\\\\y\\~z\\-w\\_v}", "{x}\\y\u00a0zw\u2011v"},
        TextCase{"IgnorableDestination", "{\\rtf1 a{\\*\\unknown b{c}}d}", "ad"},
        TextCase{"BinaryData", "{\\rtf1 a{\\bin3 }}}b}", "ab"},
        TextCase{"BinaryLongerThanInput", "{\\rtf1 a\\bin99999999 xyz", "a"},
        TextCase{"TrailingParagraphMarks", "{\\rtf1 a\\par\\par}", "a\n"},
        TextCase{"TextAfterTheLastBrace", "{\\rtf1 a}b", "a"},
        TextCase{"Truncated", "{\\rtf1{\\fonttbl{\\f0 Ari", ""},
        TextCase{"TruncatedEscape", "{\\rtf1 ab\\'e", "ab"},
        TextCase{"BackslashAtEnd", "{\\rtf1 ab\\", "ab"},
        TextCase{"HugeNumbers", "{\\rtf1\\fs99999999999999\\cf-99999999999\\u99999999999?x\\f-5 y}", "xy"},
        TextCase{"BadHex", "{\\rtf1 a\\'zzb}", "azzb"},
        TextCase{"ControlCharactersDropped", QByteArray("{\\rtf1 a\x01\x1f\\u65532?b\0}", 21), "ab"}),
    [](const auto &info) { return std::string(info.param.name); });

// With no font table, the document's default font applies. In the second input \deff3 picks
// Courier New and \fs30 is 15 pt. \cf9 names no colour table entry and stays automatic. \plain
// sets size and bold back to 10 pt and normal while the default font stays. The second read
// replaces the first text.
TEST(Rtf, DefaultsComeFromTheDocument) {
    std::unique_ptr<QTextDocument> doc(newDocument());
    plat::readRtf("{\\rtf1 sem fonte}", *doc);
    EXPECT_EQ(describe(*doc), (std::vector<Paragraph>{{Qt::AlignLeft, {{"sem fonte", "Arial", 10, false, false, false,
                                                                          false, ""}}}}));
    plat::readRtf("{\\rtf1{\\fonttbl{\\f3 Courier New;}}\\deff3\\fs30\\b\\cf9 x\\plain y}", *doc);
    EXPECT_EQ(describe(*doc), (std::vector<Paragraph>{{Qt::AlignLeft,
                                                       {{"x", "Courier New", 15, true, false, false, false, ""},
                                                        {"y", "Courier New", 10, false, false, false, false, ""}}}}));
}

TEST(Rtf, HostileNestingNeitherCrashesNorLosesText) {
    const int depth = 200000;
    // The bold group sits 200000 levels deep, and both the plain-text path and the document reader
    // must still return all three letters.
    const QByteArray deep = "{\\rtf1 a" + QByteArray(depth, '{') + "\\b b" + QByteArray(depth, '}') + "c}";
    EXPECT_EQ(plat::rtfPlainText(deep), u"abc");
    std::unique_ptr<QTextDocument> doc(newDocument());
    plat::readRtf(deep, *doc);
    EXPECT_EQ(doc->toPlainText(), u"abc");

    // Braces closing more groups than were opened end the text.
    EXPECT_EQ(plat::rtfPlainText("{\\rtf1 a}}}}b"), u"a");
}

TEST(Rtf, EveryTruncationOfAWrittenTextReads) {
    std::unique_ptr<QTextDocument> doc(newDocument());
    fillStyled(*doc);
    const QByteArray rtf = plat::writeRtf(*doc);
    const QString full = plat::rtfPlainText(rtf);
    // Every prefix length is tried, from empty to the full text. Each cut is also read into a
    // document, which only has to finish.
    for (qsizetype n = 0; n <= rtf.size(); ++n) {
        const QByteArray cut = rtf.left(n);
        std::unique_ptr<QTextDocument> part(newDocument());
        plat::readRtf(cut, *part);
        const QString plain = plat::rtfPlainText(cut);
        // What was read is the beginning of the text, but for its last character when the cut
        // falls inside a \uN number.
        if (n >= 5) {
            // Cuts shorter than the five bytes of "{\rtf" are not checked, and an empty result is
            // always an accepted start.
            ASSERT_TRUE(full.startsWith(plain.chopped(plain.isEmpty() ? 0 : 1))) << n;
        }
    }
}

// A paragraph's layout: first-line, text and right indents in the document's units, the bullet
// and how many paragraphs its list holds.
std::string layoutOf(const QTextDocument &doc) {
    std::string out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const QTextList *list = b.textList();
        // Values are multiplied by 10 and rounded, so 48 document units print as 480. For a block
        // in a list, the document's indentWidth is added to the left margin.
        out += '[' + b.text().toStdString() + ' ' + std::to_string(std::lround(f.textIndent() * 10)) + ' ' +
               std::to_string(std::lround((f.leftMargin() + (list ? doc.indentWidth() : 0)) * 10)) + ' ' +
               std::to_string(std::lround(f.rightMargin() * 10)) +
               (list ? " bullet of " + std::to_string(list->count()) : "") + ']';
    }
    return out;
}

TEST(Rtf, IndentsAndBulletsReadAsTheRichEditWritesThemAndWriteBack) {
    // Twips convert at 15 per document unit: \li300 reads as 20 and prints as 200, \fi150 as 100,
    // \li-90 as -60 and \ri30 as 20. In the first case \fi-360 gives -240 and \ri144 gives 96. The
    // last case is limited to -2112 and 2112 units.
    const std::pair<QByteArray, const char *> cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\\viewkind4\\uc1"
         "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720\\ri144 um\\par"
         "{\\pntext\\f1\\'B7\\tab}dois\\par\\pard tr\\'eas\\par}",
         "[um -240 480 96 bullet of 2][dois -240 480 96 bullet of 2][três 0 0 0]"},
        {"{\\rtf1\\pard\\li300\\fi150 a\\par\\pard b\\par\\li-90\\ri30 c}", "[a 100 200 0][b 0 0 0][c 0 -60 20]"},
        // The old form without \*, a bullet text too narrow for a list, unknown optional words.
        {"{\\rtf1{\\pn\\pnlvlblt{\\pntxtb x}}\\li120 a\\par{\\*\\pnseclvl1 y}b\\par\\pard{\\*\\pnx{\\pn}}c}",
         "[a 0 400 0 bullet of 2][b 0 400 0 bullet of 2][c 0 0 0]"},
        {"{\\rtf1\\li99999999\\fi-99999999 a}", "[a -21120 21120 0]"},
    };
    // Each input must read to its layout, keep that layout through a write and reread, write
    // identical bytes the second time, and keep the same plain text.
    for (const auto &[input, layout] : cases) {
        std::unique_ptr<QTextDocument> doc(newDocument());
        plat::readRtf(input, *doc);
        EXPECT_EQ(layoutOf(*doc), layout) << input.constData();

        const QByteArray written = plat::writeRtf(*doc);
        std::unique_ptr<QTextDocument> back(newDocument());
        plat::readRtf(written, *back);
        EXPECT_EQ(layoutOf(*back), layout) << written.constData();
        EXPECT_EQ(plat::writeRtf(*back), written);
        EXPECT_EQ(plat::rtfPlainText(written), plat::rtfPlainText(input)) << written.constData();
    }

    std::unique_ptr<QTextDocument> doc(newDocument());
    plat::readRtf(cases[0].first, *doc);
    const QByteArray written = plat::writeRtf(*doc);
    // The writer puts the \pn definition before the indents and the \pntext after them, with
    // lowercase hex.
    EXPECT_TRUE(written.contains("\\pard{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720\\ri144"
                                 "{\\pntext\\'b7\\tab}"))
        << written.constData();
}

}  // namespace
