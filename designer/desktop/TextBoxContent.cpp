#include "designer/desktop/TextBoxContent.h"

#include "designer/model/TObj_Text.h"
#include "platform/CodePage.h"

#include <QFont>
#include <QTextDocument>

namespace veltora {

void loadTextBoxContent(QByteArrayView content, QTextDocument &doc) {
    QFont font(QString::fromLatin1(TObj_Text::TextBoxFontName));
    font.setPointSize(TObj_Text::TextBoxFontSize);
    doc.setDefaultFont(font);
    doc.setPlainText(plat::fromCp1252(content));
}

QByteArray textBoxContent(const QTextDocument &doc) { return plat::toCp1252(doc.toPlainText()); }

}  // namespace veltora
