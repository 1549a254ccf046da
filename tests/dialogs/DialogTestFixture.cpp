/*
 * Builds, for each dialog test, a program folder of its own: Layout.ini describes two record
 * layouts, folhas.inf holds four sheet models and cartoes.inf one card, and the folder is then
 * reloaded. The constructor also makes the fake label printer the system default and installs a
 * scripted user. The destructor puts a fresh scripted user in its place. writeTemplate and
 * sheetRecord let tests add templates and more sheet records.
 */
#include "tests/dialogs/DialogTestFixture.h"

#include "designer/model/TObjectManager.h"
#include "designer/printing/TLayoutManager.h"

#include <QDir>

namespace dialog_test {

using layout_test::fields;
using layout_test::header;

DialogTest::DialogTest() {
    // Only the "Folhas" layout has a "Pagina" field, so sheet records carry a size code after the
    // common fields and card records do not.
    folder.write(QStringLiteral("Layout.ini"),
                 "[Folhas]\r\nFileCode=0\r\n"
                 "Nome=30\r\nMargEsq=6\r\nMargSup=6\r\nTamHoriz=7\r\nTamVert=7\r\n"
                 "EspEntrCol=6\r\nEspEntrLin=6\r\nNumCol=5\r\nPaisa=1\r\nMatri=1\r\nPagina=2\r\n"
                 "[Cartoes]\r\nFileCode=3\r\n"
                 "Nome=30\r\nMargEsq=6\r\nMargSup=6\r\nTamHoriz=7\r\nTamVert=7\r\n"
                 "EspEntrCol=6\r\nEspEntrLin=6\r\nNumCol=5\r\nPaisa=1\r\nMatri=1\r\n");
    // The four sheets carry the size codes 1, 0, 2 and 7, each record ended by CRLF after the
    // header line.
    folder.write(QStringLiteral("folhas.inf"),
                 header("10", "0", "Folha") + sheetRecord("Folha A4", "1") + "\r\n" +
                     sheetRecord("Folha Carta", "0") + "\r\n" + sheetRecord("Folha A5", "2") + "\r\n" +
                     sheetRecord("Folha Outra", "7") + "\r\n");
    folder.write(QStringLiteral("cartoes.inf"),
                 header("11", "3", "Cartoes") +
                     layout_test::record("Cartao 90x50", "10", "11", "90", "50", "5", "4", "2") + "\r\n");
    layout_test::ProgramFolder::reload();

    printers.addLabelPrinter();
    printers.backend->setDefaultPrinter(QStringLiteral("Etiquetadora"));
    // The fixture keeps a raw pointer while setUi takes ownership, so user stays valid until the
    // destructor replaces the ui.
    user = new plat::ScriptedUserInteraction;
    plat::setUi(std::unique_ptr<plat::UserInteraction>(user));
}

// A new scripted user is installed rather than none, so code that runs after the fixture still
// finds a ui.
DialogTest::~DialogTest() { plat::setUi(std::make_unique<plat::ScriptedUserInteraction>()); }

void DialogTest::writeTemplate(const QString &name, double width, double height) {
    QDir(folder.path(QString())).mkpath(QStringLiteral("modelos"));
    veltora::TObjectManager document;
    TLayoutManager &layout = document.Layout();
    // Page and label are the same size with one column, so the template is a single label per
    // page, e.g. 90 x 40 mm.
    layout.PageKind = 2;
    layout.LabelWidth = layout.PageWidth = width;
    layout.LabelHeight = layout.PageHeight = height;
    layout.Columns = 1;
    document.SaveToFile(folder.path(QStringLiteral("modelos/") + name), false);
}

QByteArray DialogTest::sheetRecord(const QByteArray &name, const QByteArray &pageCode) {
    return layout_test::record(name, "7,5", "12", "63,5", "38,1", "2,5", "0", "3") + fields({{pageCode, 2}});
}

}  // namespace dialog_test
