#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace plat {

// Replaces the document's content with the rich text. Text that does not start with "{\rtf" is
// taken as plain code page 1252 text, one paragraph per line, in the document's default font.
// Attributes the rich text leaves open take the document's default font.
void readRtf(QByteArrayView rtf, QTextDocument &doc);

// The document as rich text in the rich-edit style: code page 1252 with \'xx escapes (so the field
// marks « » are \'ab and \'bb), \uN? for characters outside it, sizes in half points.
QByteArray writeRtf(const QTextDocument &doc);

// The text of rich (or plain) text without its formatting; paragraphs and line breaks become '\n'.
QString rtfPlainText(QByteArrayView rtf);

}  // namespace plat
