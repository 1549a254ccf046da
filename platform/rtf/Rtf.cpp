/*
 * Converts between rich text bytes and a QTextDocument. readRtf parses the bytes with RtfReader
 * into paragraphs of formatted runs, then rebuilds the document block by block, grouping
 * consecutive bulleted paragraphs into one disc list. Input without the RTF prefix is decoded as
 * code page 1252 plain text. writeRtf delegates to RtfWriter, and rtfPlainText joins the parsed
 * runs without formatting.
 */
#include "platform/rtf/Rtf.h"

#include "platform/CodePage.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>

namespace plat {
namespace {

// The check is case-sensitive and only looks at the start, so leading whitespace makes the input
// plain text.
bool isRtf(QByteArrayView bytes) { return bytes.startsWith("{\\rtf"); }

// Plain text with any line ends, as one string of '\n'-separated lines; other control
// characters than tabs have no place in a text box.
QString plainLines(QByteArrayView bytes) {
    QString text = fromCp1252(bytes);
    // CRLF is replaced before lone CRs so that it yields one newline, not two: "a\r\nb\rc" becomes
    // "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.removeIf([](QChar ch) { return ch.unicode() < 0x20 && ch != QLatin1Char('\n') && ch != QLatin1Char('\t'); });
    return text;
}

// An empty family falls back to the document's default family. A colour that is not valid leaves
// the foreground unset.
QTextCharFormat toCharFormat(const RtfCharFormat &f, const QFont &defaultFont) {
    QTextCharFormat format;
    format.setFontFamilies({f.family.isEmpty() ? defaultFont.family() : f.family});
    format.setFontPointSize(f.pointSize);
    format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f.italic);
    format.setFontUnderline(f.underline);
    format.setFontStrikeOut(f.strikeOut);
    if (f.color.isValid()) format.setForeground(f.color);
    return format;
}

// A paragraph's indents in the document's units. A bulleted paragraph's text starts one list indent
// in, so the left indent the text states is taken as the text's position and the margin is what
// lies beyond that indent.
QTextBlockFormat toBlockFormat(const RtfParagraph &p, const QTextDocument &doc) {
    QTextBlockFormat block;
    block.setAlignment(p.alignment);
    const double left = p.indents.left / double(TwipsPerUnit);
    // Example: \li1200 is 1200 / 15 = 80 units; with a list indent of 40, a bulleted paragraph
    // gets a margin of 40 and its text still starts at 80. The margin is never negative.
    block.setLeftMargin(p.bullet ? std::max(0.0, left - doc.indentWidth()) : left);
    block.setTextIndent(p.indents.firstLine / double(TwipsPerUnit));
    block.setRightMargin(p.indents.right / double(TwipsPerUnit));
    return block;
}

double defaultPointSize(const QTextDocument &doc) {
    const double size = doc.defaultFont().pointSizeF();
    // pointSizeF is not positive when the font size is set in pixels, so 12 points is used
    // instead.
    return size > 0 ? size : 12.0;
}

}  // namespace

void readRtf(QByteArrayView rtf, QTextDocument &doc) {
    doc.clear();
    // Set before conversion because toBlockFormat subtracts this width from bulleted indents.
    doc.setIndentWidth(ListIndentUnits);
    if (!isRtf(rtf)) {
        doc.setPlainText(plainLines(rtf));
        return;
    }
    const QList<RtfParagraph> paragraphs = RtfReader(defaultPointSize(doc)).read(rtf);
    const QFont defaultFont = doc.defaultFont();
    QTextCursor cursor(&doc);
    bool first = true;
    QTextList *list = nullptr;  // the bullet list the paragraphs before belong to
    for (const RtfParagraph &p : paragraphs) {
        const QTextBlockFormat block = toBlockFormat(p, doc);
        const QTextCharFormat mark = toCharFormat(p.markFormat, defaultFont);
        // After clear the document already holds one empty block, so the first paragraph is
        // formatted into it instead of inserting a block, which would leave an empty paragraph at
        // the top.
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
            cursor.setCharFormat(mark);
            first = false;
        } else {
            cursor.insertBlock(block, mark);
        }
        // A non-bulleted paragraph ends the current list, so the next bulleted paragraph starts a
        // new one.
        if (!p.bullet) {
            list = nullptr;
        } else if (list) {
            list->add(cursor.block());
        } else {
            QTextListFormat bullets;
            bullets.setStyle(QTextListFormat::ListDisc);
            bullets.setIndent(1);
            list = cursor.createList(bullets);
        }
        for (const RtfRun &run : p.runs) cursor.insertText(run.text, toCharFormat(run.format, defaultFont));
    }
}

QByteArray writeRtf(const QTextDocument &doc) { return RtfWriter(doc).write(); }

void scaleIndents(QTextDocument &doc, double factor) {
    doc.setIndentWidth(doc.indentWidth() * factor);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(format.leftMargin() * factor);
        format.setRightMargin(format.rightMargin() * factor);
        format.setTextIndent(format.textIndent() * factor);
        QTextCursor(block).setBlockFormat(format);
    }
}

// Uses a fixed 12 points because sizes are discarded. Line breaks inside a paragraph also become
// '\n', and tabs are kept.
QString rtfPlainText(QByteArrayView rtf) {
    if (!isRtf(rtf)) return plainLines(rtf);
    QStringList lines;
    for (const RtfParagraph &p : RtfReader(12.0).read(rtf)) {
        QString line;
        for (const RtfRun &run : p.runs) line += run.text;
        lines << line.replace(QChar::LineSeparator, QLatin1Char('\n'));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace plat
