#pragma once
#include <QByteArray>
#include <QByteArrayView>

class QTextDocument;

namespace veltora {

// A text box's stored content (code page 1252 bytes) into an editable document and back. For now
// the content is taken and given as plain text in the text box's default font; the rich-text
// reader and writer replace these two bodies.
void loadTextBoxContent(QByteArrayView content, QTextDocument &doc);
QByteArray textBoxContent(const QTextDocument &doc);

}  // namespace veltora
