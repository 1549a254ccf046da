#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace plat {

// Indents in rich text are in twips; the document's units are pixels at 96 dots per inch.
constexpr int TwipsPerUnit = 15;
constexpr int MaxIndentTwips = 31680;  // 22 inches, wider than any page
constexpr double ListIndentUnits = 40;  // how far a list item's text starts in

// Replaces the document's content with the rich text. Text that does not start with "{\rtf" is
// taken as plain code page 1252 text, one paragraph per line, in the document's default font.
// Attributes the rich text leaves open take the document's default font. The width of a list
// indent becomes ListIndentUnits.
void readRtf(QByteArrayView rtf, QTextDocument &doc);

// The document as rich text in the rich-edit style: code page 1252 with \'xx escapes (so the field
// marks « » are \'ab and \'bb), \uN? for characters outside it, sizes in half points, indents
// in twips and list items as bulleted paragraphs.
QByteArray writeRtf(const QTextDocument &doc);

// Multiplies every paragraph's indents and the width of a list indent by factor, for a document
// shown at a zoom or laid out finer than its units.
void scaleIndents(QTextDocument &doc, double factor);

// The text of rich (or plain) text without its formatting; paragraphs and line breaks become '\n'.
QString rtfPlainText(QByteArrayView rtf);

}  // namespace plat
