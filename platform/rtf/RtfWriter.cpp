/*
 * Turns a text document into rich text bytes in one pass over its blocks. The body is built first,
 * because the font and colour tables only grow as runs are met, and the tables are put ahead of it
 * at the end. For each block, paragraphOf works out the paragraph settings, and startParagraph
 * writes them only when they change. attributesOf maps each fragment's format to font and colour
 * indexes, and changeTo writes only what differs from FCurrent. word, group, literal and text
 * share FNeedDelimiter, which tells literal whether a space is needed to end the last control
 * word.
 */
#include "platform/rtf/RtfWriter.h"

#include "platform/CodePage.h"
#include "platform/rtf/Rtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <cmath>

namespace plat {

namespace {

// A family name as the font table holds it: code page 1252, escaped, without the characters that
// would end the entry, and without the blanks around what is left (no-break spaces too), which
// reading drops.
QByteArray tableName(const QString &family) {
    // First pass: drop each character whose code page byte would end or break the table entry,
    // before the blanks are trimmed.
    QString kept;
    for (const QChar ch : family) {
        const char byte = toCp1252(ch);
        if (byte != ';' && byte != '{' && byte != '}' && byte != '\\' && uchar(byte) >= 0x20) kept += ch;
    }
    QByteArray name;
    for (const QChar ch : kept.trimmed()) {
        const char byte = toCp1252(ch);
        // Bytes from 0x80 up are written as hex escapes: a byte 0xE9 becomes \'e9.
        if (uchar(byte) >= 0x80)
            name += "\\'" + QByteArray::number(uchar(byte), 16).rightJustified(2, '0');
        else
            name += byte;
    }
    return name;
}

}  // namespace

RtfWriter::RtfWriter(const QTextDocument &doc) : FDoc(doc) {
    // Font 0 is the document's default font, the one \deff0 names.
    FFonts << tableName(doc.defaultFont().family());
}

QByteArray RtfWriter::write() {
    word("viewkind", 4);
    word("uc", 1);
    Paragraph paragraph;
    // first forces a \pard for the first block, even when its settings equal a default Paragraph.
    bool first = true;
    for (QTextBlock block = FDoc.begin(); block.isValid(); block = block.next()) {
        const Paragraph next = paragraphOf(block);
        // Consecutive blocks with equal settings share one \pard, so the settings carry on to the
        // next block.
        if (first || !(next == paragraph)) {
            startParagraph(next);
            paragraph = next;
            first = false;
        }
        // The bullet as text, for readers that do not number paragraphs.
        if (next.bullet) group("{\\pntext\\'b7\\tab}");
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            changeTo(attributesOf(fragment.charFormat()));
            text(fragment.text());
            empty = false;
        }
        // An empty block takes the block's character format, so its paragraph mark still carries
        // the size and font.
        if (empty) changeTo(attributesOf(block.charFormat()));
        word("par");
        // The line break is not text to a reader, and \par is already ended by it, so no space is
        // needed after it.
        FBody += "\r\n";
        FNeedDelimiter = false;
    }
    // The tables are complete only now that every run has been seen, so the header is built after
    // the body.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046" + fontTable() + "\r\n";
    // The colour table is written only when some run named a colour; cf0 means the automatic
    // colour.
    if (FColors.size() > 0) out += colorTable() + "\r\n";
    out += FBody + "}\r\n";
    return out;
}

// A list item's text starts its list's indent in from the margin; the left indent written is
// where the text starts, as for any other paragraph.
RtfWriter::Paragraph RtfWriter::paragraphOf(const QTextBlock &block) const {
    const QTextBlockFormat format = block.blockFormat();
    const QTextList *list = block.textList();
    // Indent levels of the block and of its list add up. For example, block indent 1 plus list
    // indent 1 at an indent width of 40 gives 80 units more of left indent.
    const int levels = format.indent() + (list ? list->format().indent() : 0);
    const auto twips = [](double units) {
        // The rounded value is clamped as a long before it is narrowed to int, so huge margins end
        // at ±MaxIndentTwips.
        return int(std::clamp<long>(std::lround(units * TwipsPerUnit), -MaxIndentTwips, MaxIndentTwips));
    };
    Paragraph p;
    // Only the horizontal bits are kept, so vertical flags never make two otherwise equal
    // paragraphs compare different.
    p.alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    p.firstLine = twips(format.textIndent());
    p.left = twips(format.leftMargin() + levels * FDoc.indentWidth());
    p.right = twips(format.rightMargin());
    p.bullet = list != nullptr;
    return p;
}

void RtfWriter::startParagraph(const Paragraph &next) {
    word("pard");
    // The numbering group is starred, so readers that do not know it skip it; the \pntext group
    // written per block covers them.
    if (next.bullet) group("{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}");
    // Left alignment writes nothing, because \pard has just reset it. Center is tested first.
    if (next.alignment & Qt::AlignHCenter) word("qc");
    else if (next.alignment & Qt::AlignRight) word("qr");
    else if (next.alignment & Qt::AlignJustify) word("qj");
    // Zero indents are left out, because \pard resets them to zero.
    if (next.firstLine != 0) word("fi", next.firstLine);
    if (next.left != 0) word("li", next.left);
    if (next.right != 0) word("ri", next.right);
}

void RtfWriter::group(const char *raw) {
    // Raw groups end with '}', which delimits the last control word inside them, so no space is
    // owed.
    FBody += raw;
    FNeedDelimiter = false;
}

RtfWriter::Attributes RtfWriter::attributesOf(const QTextCharFormat &format) {
    // Properties the format leaves unset take the document's default font.
    const QFont font = format.font().resolve(FDoc.defaultFont());
    Attributes a;
    a.font = fontIndex(font.family());
    // A size that is not positive, as for a font set in pixels, falls back to 12 points.
    // Half-points are at least 1: 10.5 pt gives 21.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    a.halfPoints = std::max(1, int(std::lround(points * 2)));
    a.bold = font.bold();
    a.italic = font.italic();
    a.underline = font.underline();
    a.strikeOut = font.strikeOut();
    a.color = colorIndex(format);
    return a;
}

int RtfWriter::fontIndex(const QString &family) {
    const QByteArray name = tableName(family);
    if (name.isEmpty()) return 0;  // a name the table cannot hold: the default font
    // The list position is the \fN number, found by a linear search; the third distinct family
    // gets 2.
    const int at = int(FFonts.indexOf(name));
    if (at >= 0) return at;
    FFonts << name;
    return int(FFonts.size()) - 1;
}

int RtfWriter::colorIndex(const QTextCharFormat &format) {
    if (format.foreground().style() == Qt::NoBrush) return 0;  // the automatic colour
    const QColor color = format.foreground().color().toRgb();
    // Alpha is dropped because the table holds only red, green and blue, so colours that differ
    // only in alpha share one entry.
    const QColor opaque(color.red(), color.green(), color.blue());
    const int at = int(FColors.indexOf(opaque));
    // Table entry 0 is the empty automatic entry, so list position i is written as cf i+1.
    if (at >= 0) return at + 1;
    FColors << opaque;
    return int(FColors.size());
}

void RtfWriter::changeTo(const Attributes &next) {
    // FCurrent starts with font and size at -1, so the first run always writes \fs and \f. Its
    // colour starts at 0, so the automatic colour is never written first.
    if (next.color != FCurrent.color) word("cf", next.color);
    if (next.bold != FCurrent.bold) next.bold ? word("b") : word("b", 0);
    if (next.italic != FCurrent.italic) next.italic ? word("i") : word("i", 0);
    if (next.underline != FCurrent.underline) next.underline ? word("ul") : word("ulnone");
    if (next.strikeOut != FCurrent.strikeOut) next.strikeOut ? word("strike") : word("strike", 0);
    // A size is always followed by the font's control word, so that whoever rescales the
    // sizes in the text finds each \fs number ended by a backslash.
    if (next.halfPoints != FCurrent.halfPoints) {
        word("fs", next.halfPoints);
        word("f", next.font);
    } else if (next.font != FCurrent.font) {
        word("f", next.font);
    }
    FCurrent = next;
}

void RtfWriter::word(const char *controlWord, int param) {
    FBody += '\\';
    FBody += controlWord;
    FBody += QByteArray::number(param);
    // A letter or digit written next would extend this control word, so literal must first add a
    // space.
    FNeedDelimiter = true;
}

void RtfWriter::word(const char *controlWord) {
    FBody += '\\';
    FBody += controlWord;
    FNeedDelimiter = true;
}

void RtfWriter::literal(char c) {
    // Readers consume this space as the word's delimiter, not as text.
    if (FNeedDelimiter) FBody += ' ';
    FBody += c;
    FNeedDelimiter = false;
}

void RtfWriter::text(const QString &text) {
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // These three would start a control word or a group, so each gets a backslash.
        if (u == '\\' || u == '{' || u == '}') {
            FBody += '\\';
            FBody += char(u);
            FNeedDelimiter = false;
        } else if (u == '\t') {
            word("tab");
        } else if (u == QChar::LineSeparator || u == QChar::ParagraphSeparator || u == '\n') {
            word("line");
        } else if (u >= 0x20 && u < 0x7F) {
            literal(char(u));
        } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
            continue;  // control characters and embedded objects have no text form
        } else if (const char byte = toCp1252(ch); byte != '?') {
            FBody += "\\'" + QByteArray::number(uchar(byte), 16).rightJustified(2, '0');
            FNeedDelimiter = false;
        } else {
            FBody += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
            FNeedDelimiter = false;
        }
    }
}

QByteArray RtfWriter::fontTable() const {
    QByteArray table = "{\\fonttbl";
    for (int i = 0; i < FFonts.size(); ++i)
        table += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + FFonts.at(i) + ";}";
    return table + "}";
}

QByteArray RtfWriter::colorTable() const {
    // The leading ';' is the empty entry 0, the automatic colour that colorIndex counts from.
    QByteArray table = "{\\colortbl ;";
    for (const QColor &c : FColors)
        table += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                 QByteArray::number(c.blue()) + ';';
    return table + "}";
}

}  // namespace plat
