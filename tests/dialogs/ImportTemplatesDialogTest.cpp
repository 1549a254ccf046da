// "Importar modelos de etiqueta": templates chosen in the dialog come into the catalogue, and the
// new-document wizard and the page set-up offer them like the program's own stocks.
#include "designer/dialogs/TInitAssist.h"
#include "designer/dialogs/TfrmCfgEti.h"
#include "designer/dialogs/TfrmImportTemplates.h"
#include "designer/printing/LabelTemplateReader.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "designer/printing/UserStockCatalog.h"
#include "tests/dialogs/DialogDriving.h"
#include "tests/dialogs/DialogTestFixture.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using dialog_driving::get;
using testing_support::onNextModal;

// Three templates of one brand. Two carry a full label rectangle: 28 x 89 mm and 36 x 89 mm. The
// third gives only an "equiv" to part 11353, which this file never defines, so the import reads
// two templates and ignores one for the reason checked below.
const QByteArray kTemplates = R"x(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Dymo" part="99010" size="Other" width="28mm" height="89mm" _description="Address Labels">
    <Label-rectangle id="0" width="28mm" height="89mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Dymo" part="99012" size="Other" width="36mm" height="89mm" _description="Large Address Labels">
    <Label-rectangle id="0" width="36mm" height="89mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Dymo" part="11354" equiv="11353"/>
</Glabels-templates>
)x";

// Fixture for the import tests. Each test writes its template files into the temporary folder, and
// the folder and its files are removed when the fixture is destroyed.
class ImportTemplatesDialogTest : public dialog_test::DialogTest {
protected:
    // Finds a push button by its object name and left-clicks it, as the user would.
    void click(QWidget *dialog, const char *name) {
        QTest::mouseClick(testing_support::child<QPushButton>(dialog, QString::fromLatin1(name)), Qt::LeftButton);
    }
    QTemporaryDir templates;
};

TEST_F(ImportTemplatesDialogTest, ChosenFilesComeIntoTheWizardAndThePageSetUp) {
    const QString file = templates.filePath("dymo.xml");
    testing_support::writeFile(file, kTemplates);
    veltora::TfrmImportTemplates dialog;
    dialog.show();
    auto *sources = get<QListWidget>(&dialog, "lstOrigens");
    // The peer's folder, when it is installed, is proposed: this test imports its own file.
    while (sources->count() > 0) click(&dialog, "btnRemover");
    // Emptying the list loops until the count reaches zero, however many sources were proposed.
    // With no source left, OK stays disabled.
    EXPECT_FALSE(get<QPushButton>(&dialog, "btnOk")->isEnabled());
    // Registered before the click that opens the file chooser. The chooser must allow several
    // existing files; it picks the one written above and accepts, so that file becomes the
    // dialog's only source.
    onNextModal([&](QDialog *d) {
        auto *chooser = qobject_cast<QFileDialog *>(d);
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFiles);
        chooser->selectFile(file);
        d->accept();
    });
    click(&dialog, "btnArquivos");
    // Confirms the queued handler really ran, so the expectations inside it counted.
    ASSERT_TRUE(testing_support::modalActionsDone());
    EXPECT_EQ(dialog.Sources(), QStringList{file});
    click(&dialog, "btnOk");
    // 99010 and 99012 are imported. 11354 is ignored because its equivalent is not among the
    // templates read.
    EXPECT_EQ(get<QLabel>(&dialog, "lblResultado")->text(), QStringLiteral("2 modelos importados, 1 ignorados"));
    auto *reasons = get<QPlainTextEdit>(&dialog, "memMotivos");
    EXPECT_TRUE(reasons->isVisible());
    EXPECT_EQ(reasons->toPlainText(), QStringLiteral("Dymo 11354 (dymo.xml): equivale a 11353, que não está entre os modelos lidos"));
    dialog.close();

    // The wizard is filled with stock families only. The imported brand must appear there exactly
    // once, and choosing it gives choice 1, the same as choosing a family.
    veltora::TInitAssist wizard;
    wizard.Fill(veltora::TInitAssist::kStockFamilies);
    wizard.show();
    auto *families = get<QListWidget>(&wizard, "ListView1");
    const auto found = families->findItems(QStringLiteral("Dymo"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    families->setCurrentItem(found.first());
    QTest::mouseClick(get<QPushButton>(&wizard, "btnOk"), Qt::LeftButton);
    ASSERT_EQ(wizard.FChoice, 1);

    // The handler runs when ConfigureNew opens the set-up dialog for the family chosen in the
    // wizard. Only the two imported models are listed, because the "equiv" entry was ignored.
    veltora::TfrmCfgEti setUp;
    TLayoutManager layout;
    onNextModal([&](QDialog *d) {
        EXPECT_EQ(get<QComboBox>(d, "cbTipo")->currentText(), QStringLiteral("Dymo"));
        auto *models = get<QComboBox>(d, "cbModelo");
        EXPECT_EQ(models->count(), 2);
        models->setCurrentIndex(models->findText(QStringLiteral("99012")));
        // The label as the designer shows it: across the roll.
        EXPECT_EQ(get<QLineEdit>(d, "EditTamHoriz")->text(), QStringLiteral("89"));
        // 99012 is 36 mm wide and 89 mm high in the file; the boxes show the two measures swapped.
        EXPECT_EQ(get<QLineEdit>(d, "EditTamVert")->text(), QStringLiteral("36"));
        testing_support::pressOk(d);
    });
    // OK makes ConfigureNew return true. The page keeps the template's own 36 x 89 mm, while
    // Landscape records the turn the dialog showed.
    ASSERT_TRUE(setUp.ConfigureNew(layout, wizard.FFamilyCode));
    EXPECT_EQ(layout.CatalogName(), QStringLiteral("Dymo"));
    EXPECT_EQ(layout.FieldText(0), QStringLiteral("99012"));
    EXPECT_TRUE(layout.IsRoll());
    EXPECT_EQ(layout.Landscape, 1);
    EXPECT_EQ(layout.PageWidth, 36);
    EXPECT_EQ(layout.PageHeight, 89);
}

// The measure boxes hold six characters; a measure the user leaves alone keeps all its digits.
TEST_F(ImportTemplatesDialogTest, ThePageSetUpKeepsTheStocksWholeMeasures) {
    // These measures have no unit. The expectations below read them as points (pt = 25.4 / 72 mm).
    const QString file = templates.filePath("avery.xml");
    testing_support::writeFile(file, R"x(<Glabels-templates>
  <Template brand="Avery" part="7163" size="A4" _description="Mailing labels">
    <Label-rectangle id="0" width="280.9" height="108" round="5"><Layout nx="2" ny="7" x0="9.5" y0="43" dx="292" dy="108"/></Label-rectangle>
  </Template></Glabels-templates>)x");
    // Imports without the dialog. The family code is then looked up by brand name and stays -1 if
    // "Avery" is not found.
    SaveImport(ReadLabelTemplates({file}));
    int code = -1;
    for (const TDocTypeInfo &family : StockCatalog())
        if (family.Name == QLatin1String("Avery")) code = family.Code;
    veltora::TfrmCfgEti setUp;
    TLayoutManager layout;
    onNextModal([&](QDialog *d) {
        // 280.9 pt is 280.9 × 25.4 / 72 ≈ 99.0953 mm. The box shows it cut to six characters with
        // a decimal comma.
        EXPECT_EQ(get<QLineEdit>(d, "EditTamHoriz")->text(), QStringLiteral("99,095"));
        // Only the top margin is typed in. It comes back in millimetres exactly as entered, while
        // the untouched width keeps 99.0953… rather than the 99.095 the box showed.
        dialog_driving::setText(d, "EditMargSup", QStringLiteral("20,5"));
        testing_support::pressOk(d);
    });
    ASSERT_TRUE(setUp.ConfigureNew(layout, code));
    const double pt = 25.4 / 72;
    EXPECT_DOUBLE_EQ(layout.LabelWidth, 280.9 * pt);
    EXPECT_DOUBLE_EQ(layout.MarginLeft, 9.5 * pt);
    // The gap is the pitch minus the width: 292 − 280.9 = 11.1 pt, about 3.92 mm.
    EXPECT_DOUBLE_EQ(layout.ColumnGap, 292 * pt - 280.9 * pt);
    EXPECT_DOUBLE_EQ(layout.MarginTop, 20.5);
}

// PeerTemplateFolder is empty when nothing is installed. When it is set, it is the only proposed
// source, and OK is enabled exactly when there is a source.
TEST_F(ImportTemplatesDialogTest, ProposesThePeersFolderWhenInstalled) {
    veltora::TfrmImportTemplates dialog;
    const QString peer = PeerTemplateFolder();
    EXPECT_EQ(dialog.Sources(), peer.isEmpty() ? QStringList() : QStringList{peer});
    EXPECT_EQ(get<QPushButton>(&dialog, "btnOk")->isEnabled(), !peer.isEmpty());
}

}  // namespace
