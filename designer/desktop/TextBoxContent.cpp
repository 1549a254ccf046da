/*
 * Converts a text box's stored bytes into a QTextDocument and back, through the platform's RTF
 * reader and writer.
 */
#include "designer/desktop/TextBoxContent.h"

#include "designer/model/TObj_Text.h"
#include "platform/rtf/Rtf.h"

#include <QFont>
#include <QTextDocument>

namespace veltora {

void loadTextBoxContent(QByteArrayView content, QTextDocument &doc) {
    QFont font(QString::fromLatin1(TObj_Text::TextBoxFontName));
    font.setPointSize(TObj_Text::TextBoxFontSize);
    // The default font is set before reading, so any text the content does not format takes the
    // text box font.
    doc.setDefaultFont(font);
    plat::readRtf(content, doc);
}

QByteArray textBoxContent(const QTextDocument &doc) { return plat::writeRtf(doc); }

}  // namespace veltora
