#pragma once
#include <QByteArray>
#include <QByteArrayView>

class QTextDocument;

namespace veltora {

// A text box's stored content (rich text or plain text, code page 1252 bytes) into an editable
// document in the text box's default font, and back as rich text.
void loadTextBoxContent(QByteArrayView content, QTextDocument &doc);
QByteArray textBoxContent(const QTextDocument &doc);

}  // namespace veltora
