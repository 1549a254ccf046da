/*
 * Tests TfrmCfgEti, which fills a TLayoutManager's page and label measures from one of three
 * sources: a printer's standard paper (PageKind 1), a custom size (PageKind 2) or a stock
 * catalogue family and model (PageKind 0). Some tests call ApplyToLayout directly on the dialog's
 * own Layout(). Others run Configure, ConfigureNew or ApplyDefaultPage, which open the dialog
 * modally; for those, onNextModal scripts the dialog before the call and has to end it with OK or
 * Cancel. Measures are shown and read with a decimal comma. A refused value throws plat::Error
 * before the layout changes, and is reported through the fixture's scripted user with kInvalid.
 */
#include "designer/dialogs/TfrmCfgEti.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Error.h"
#include "platform/printer/Printer.h"
#include "tests/dialogs/DialogTestFixture.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using dialog_test::DialogTest;
using testing_support::child;
using testing_support::onNextModal;

// Every refused measure uses this one text, whether it comes from OK or from leaving a box; test
// 581 shows it goes out with the Information icon under the caption "Erro".
const QString kInvalid = QStringLiteral("Os valores não estão preenchidos corretamente.\nCorrija e tente novamente");

class CfgEtiTest : public DialogTest {
protected:
    template <typename T>
    T *get(QWidget *dialog, const char *name) {
        // Names come in as Latin-1 C strings so the case tables below can hold them as plain
        // literals.
        return child<T>(dialog, QString::fromLatin1(name));
    }
    void setText(QWidget *dialog, const char *box, const QString &text) { get<QLineEdit>(dialog, box)->setText(text); }
    // A real mouse click is sent rather than calling click(), so the button handlers run,
    // including the handling of focus leaving a box.
    void click(QWidget *dialog, const char *button) { QTest::mouseClick(get<QAbstractButton>(dialog, button), Qt::LeftButton); }
    // A document layout as a previous configuration left it.
    static void documentPage(TLayoutManager &layout, int kind, double width, double height, int landscape) {
        // Code -1 selects no catalogue, so the layout reads as a document page, and the fields
        // below are set as a saved configuration would hold them.
        layout.SelectCatalogByCode(-1);
        layout.PageKind = quint8(kind);
        layout.LabelWidth = width;
        layout.LabelHeight = height;
        layout.Columns = 1;
        layout.Landscape = landscape;
    }
};

TEST_F(CfgEtiTest, DefaultPageTakesThePrintersPaperWithoutADialog) {
    veltora::TfrmCfgEti dialog;
    TLayoutManager layout;
    // No modal is scripted and the call still returns true: the default printer's A4 sheet, 210 x
    // 297, becomes both label and page, with PageKind 1 and one column.
    EXPECT_TRUE(dialog.ApplyDefaultPage(layout));
    EXPECT_EQ(layout.CatalogIndex(), -1);
    EXPECT_EQ(layout.PageKind, 1);
    EXPECT_EQ(layout.LabelWidth, 210);
    EXPECT_EQ(layout.LabelHeight, 297);
    EXPECT_EQ(layout.PageWidth, 210);
    EXPECT_EQ(layout.PageHeight, 297);
    EXPECT_EQ(layout.Columns, 1);
    EXPECT_EQ(layout.Landscape, 0);
    EXPECT_TRUE(user->shown.isEmpty());
}

TEST_F(CfgEtiTest, NewStockDocumentStartsOnTheFamilysFirstModel) {
    veltora::TfrmCfgEti dialog;
    TLayoutManager layout;
    bool checked = false;
    // The callback runs inside the modal loop that ConfigureNew starts. It must close the dialog,
    // or exec would keep waiting.
    onNextModal([&](QDialog *d) {
        // Tab 1 holds the stock measures and tab 0 the document page, as tests 692 and 753 also
        // show.
        EXPECT_EQ(get<QTabWidget>(d, "PageControl1")->currentIndex(), 1);
        EXPECT_EQ(get<QComboBox>(d, "cbTipo")->currentText(), QStringLiteral("Folha"));
        EXPECT_EQ(get<QComboBox>(d, "cbModelo")->count(), 4);
        EXPECT_EQ(get<QComboBox>(d, "cbModelo")->currentText(), QStringLiteral("Folha A4"));
        // Catalogue decimals are shown with the comma.
        EXPECT_EQ(get<QLineEdit>(d, "EditMargEsq")->text(), QStringLiteral("7,5"));
        EXPECT_EQ(get<QLineEdit>(d, "EditTamVert")->text(), QStringLiteral("38,1"));
        EXPECT_EQ(get<QLineEdit>(d, "EditNumCol")->text(), QStringLiteral("3"));
        EXPECT_FALSE(get<QPushButton>(d, "btnMedidasOriginais")->isHidden());
        // Only the width is changed, so on OK the layout keeps the model's other measures: 38.1
        // high, margin 7.5, gap 2.5, 3 columns, and 60,25 is read back as 60.25.
        setText(d, "EditTamHoriz", QStringLiteral("60,25"));
        click(d, "btnOk");
        checked = true;
    });
    ASSERT_TRUE(dialog.ConfigureNew(layout, dialog_test::kSheetFamily));
    EXPECT_TRUE(checked);
    EXPECT_EQ(layout.CatalogName(), QStringLiteral("Folha"));
    EXPECT_EQ(layout.RecordIndex, 0);
    EXPECT_EQ(layout.PageKind, 0);
    EXPECT_EQ(layout.LabelWidth, 60.25);
    EXPECT_EQ(layout.LabelHeight, 38.1);
    EXPECT_EQ(layout.MarginLeft, 7.5);
    EXPECT_EQ(layout.ColumnGap, 2.5);
    EXPECT_EQ(layout.Columns, 3);
    // The A4 sheet comes from the model's page code, not from the printer (see
    // SheetSizeFollowsTheModelsPageCode).
    EXPECT_EQ(layout.PageWidth, 210);
    EXPECT_EQ(layout.PageHeight, 297);
}

TEST_F(CfgEtiTest, NewStockDocumentIgnoresTheEditsOfThePreviousUse) {
    veltora::TfrmCfgEti dialog;
    TLayoutManager first, second;
    onNextModal([&](QDialog *d) {
        get<QComboBox>(d, "cbModelo")->setCurrentIndex(2);
        setText(d, "EditMargSup", QStringLiteral("30"));
        click(d, "btnOk");
    });
    // The same dialog object is reused. The second ConfigureNew goes back to the family's first
    // model, record 0 with top margin 12, instead of keeping index 2 and the 30 typed in the first
    // use.
    ASSERT_TRUE(dialog.ConfigureNew(first, dialog_test::kSheetFamily));
    EXPECT_EQ(first.RecordIndex, 2);
    EXPECT_EQ(first.MarginTop, 30);
    onNextModal([&](QDialog *d) { click(d, "btnOk"); });
    ASSERT_TRUE(dialog.ConfigureNew(second, dialog_test::kSheetFamily));
    EXPECT_EQ(second.RecordIndex, 0);
    EXPECT_EQ(second.MarginTop, 12);
}

// Configure on a layout that already has a stock model shows the layout's own measures (20,5), not
// the catalogue's, until btnMedidasOriginais reloads the model's 7,5.
TEST_F(CfgEtiTest, ReconfiguringKeepsTheDocumentsMeasuresUntilOriginalMeasures) {
    TLayoutManager layout;
    layout.SelectCatalogByCode(dialog_test::kSheetFamily);
    layout.SelectModel(QStringLiteral("Folha A5"));
    layout.MarginLeft = 20.5;
    veltora::TfrmCfgEti dialog;
    onNextModal([&](QDialog *d) {
        EXPECT_EQ(get<QComboBox>(d, "cbModelo")->currentText(), QStringLiteral("Folha A5"));
        EXPECT_EQ(get<QLineEdit>(d, "EditMargEsq")->text(), QStringLiteral("20,5"));
        click(d, "btnMedidasOriginais");
        EXPECT_EQ(get<QLineEdit>(d, "EditMargEsq")->text(), QStringLiteral("7,5"));
        click(d, "btnOk");
    });
    ASSERT_TRUE(dialog.Configure(layout));
    EXPECT_EQ(layout.RecordIndex, 2);
    EXPECT_EQ(layout.MarginLeft, 7.5);
    // The page of 148 x 210 comes from the selected A5 model.
    EXPECT_EQ(layout.PageWidth, 148);
    EXPECT_EQ(layout.PageHeight, 210);
}

TEST_F(CfgEtiTest, CancelLeavesTheLayoutAlone) {
    TLayoutManager layout;
    documentPage(layout, 2, 80, 40, 0);
    veltora::TfrmCfgEti dialog;
    onNextModal([&](QDialog *d) {
        // A change of page source made inside the dialog is dropped by Cancel: Configure returns
        // false, and PageKind 2 and width 80 remain.
        get<QRadioButton>(d, "rbPadrao")->setChecked(true);
        click(d, "btnCancelar");
    });
    EXPECT_FALSE(dialog.Configure(layout));
    EXPECT_EQ(layout.PageKind, 2);
    EXPECT_EQ(layout.LabelWidth, 80);
}

// Each measure's caption stands clear of its box, with room between them.
TEST_F(CfgEtiTest, MeasureCaptionsStandApartFromTheirBoxes) {
    TLayoutManager layout;
    documentPage(layout, 2, 80, 40, 0);
    veltora::TfrmCfgEti dialog;
    onNextModal([&](QDialog *d) {
        auto *tabs = d->findChild<QTabWidget *>();
        ASSERT_TRUE(tabs);
        // The tab holding the boxes is made current and events are processed, so the layout gives
        // the boxes and captions their real geometry before it is measured.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(get<QLineEdit>(d, "EditMargEsq"))) tabs->setCurrentIndex(i);
        QApplication::processEvents();
        for (const char *name : {"EditMargEsq", "EditMargSup", "EditTamHoriz", "EditTamVert", "EditEspEntrCol",
                                 "EditEspEntrLin", "EditNumCol"}) {
            SCOPED_TRACE(name);
            auto *box = get<QLineEdit>(d, name);
            QLabel *caption = nullptr;
            for (QLabel *label : d->findChildren<QLabel *>())
                if (label->buddy() == box) caption = label;
            ASSERT_TRUE(caption);
            // textRight minus the caption's left is just the advance of the caption text. The
            // check at 530 therefore requires the box to start at least 8 pixels after the end of
            // the text, with both positions mapped into dialog coordinates.
            const int textRight = caption->geometry().left() + caption->fontMetrics().horizontalAdvance(caption->text());
            EXPECT_GE(box->mapTo(d, QPoint(0, 0)).x() - caption->mapTo(d, QPoint(0, 0)).x() - (textRight - caption->geometry().left()), 8);
        }
        click(d, "btnCancelar");
    });
    EXPECT_FALSE(dialog.Configure(layout));
}

// Every stock box as the user may type it; a refused set leaves the dialog's layout untouched.
TEST_F(CfgEtiTest, StockMeasuresAreCheckedBeforeTheyReachTheLayout) {
    struct Case {
        const char *box;
        const char *text;
        bool accepted;
    };
    // Decimals need the comma ("1.5" is refused) and surrounding spaces are tolerated. A gap of -2
    // is accepted, while -63,5 and -38,1 are refused; these are the model's label width and height
    // negated. 100001 is refused as too large.
    const Case cases[] = {
        {"EditTamHoriz", "62,5", true},   {"EditTamHoriz", "0", false},   {"EditTamVert", "-5", false},
        {"EditNumCol", "0", false},       {"EditNumCol", "-1", false},    {"EditNumCol", "2,5", false},
        {"EditEspEntrCol", "-63,5", false}, {"EditEspEntrLin", "-38,1", false}, {"EditEspEntrCol", "-2", true},
        {"EditMargEsq", "abc", false},    {"EditMargEsq", "", false},     {"EditTamHoriz", "1.5", false},
        {"EditTamHoriz", "100001", false}, {"EditMargSup", " 3,25 ", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = '" + c.text + "'");
        // A fresh dialog for each case starts from the sheet family's first model, so only the one
        // box differs from valid values.
        veltora::TfrmCfgEti dialog;
        dialog.Layout().SelectCatalogByCode(dialog_test::kSheetFamily);
        setText(&dialog, c.box, QString::fromUtf8(c.text));
        if (c.accepted) {
            EXPECT_NO_THROW(dialog.ApplyToLayout());
        } else {
            EXPECT_THROW(dialog.ApplyToLayout(), plat::Error);
            // The model's width 63.5 and 3 columns are checked even when another box was refused,
            // showing that no part of the set reached the layout.
            EXPECT_EQ(dialog.Layout().LabelWidth, 63.5);
            EXPECT_EQ(dialog.Layout().Columns, 3);
        }
    }
}

TEST_F(CfgEtiTest, OkWithARefusedValueShowsTheMessageAndStaysOpen) {
    veltora::TfrmCfgEti dialog;
    TLayoutManager layout;
    bool stayed = false;
    onNextModal([&](QDialog *d) {
        setText(d, "EditNumCol", QStringLiteral("0"));
        click(d, "btnOk");
        // The visibility is read before Cancel, to show that the refused OK left the dialog open.
        stayed = d->isVisible();
        click(d, "btnCancelar");
    });
    EXPECT_FALSE(dialog.ConfigureNew(layout, dialog_test::kSheetFamily));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(user->shown.size(), 1);
    EXPECT_EQ(user->shown[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(user->shown[0].text, kInvalid);
    EXPECT_EQ(user->shown[0].icon, plat::MsgIcon::Information);
}

TEST_F(CfgEtiTest, LeavingABadBoxReportsAndKeepsTheFocusThere) {
    veltora::TfrmCfgEti dialog;
    TLayoutManager layout;
    onNextModal([&](QDialog *d) {
        QLineEdit *box = get<QLineEdit>(d, "EditTamVert");
        // Focus moves only inside the active window.
        QApplication::setActiveWindow(d);
        box->setFocus();
        // The focus change arrives through the event loop, so it is waited for before typing.
        ASSERT_TRUE(testing_support::waitUntil([box] { return box->hasFocus(); }));
        box->setText(QStringLiteral("x"));
        // Leaving the bad box by Tab shows kInvalid once and puts the focus back on the box.
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(user->messages(), QStringList{kInvalid});
        EXPECT_TRUE(box->hasFocus());
        click(d, "btnCancelar");
    });
    EXPECT_FALSE(dialog.ConfigureNew(layout, dialog_test::kSheetFamily));
}

// A wrong value is reported once when its box is left, and not when the box is left for
// "Cancelar" or "Medidas Originais": their click goes through.
TEST_F(CfgEtiTest, ABadValueIsReportedOnceAndCancelarGoesThrough) {
    veltora::TfrmCfgEti dialog;
    TLayoutManager layout;
    bool stillOpen = true;
    onNextModal([&](QDialog *d) {
        QLineEdit *box = get<QLineEdit>(d, "EditTamVert");
        QApplication::setActiveWindow(d);
        box->setFocus();
        ASSERT_TRUE(testing_support::waitUntil([box] { return box->hasFocus(); }));
        box->setText(QStringLiteral("x"));
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_TRUE(box->hasFocus());
        // Leaving the box a second time without editing it gives no second message.
        QTest::keyClick(box, Qt::Key_Tab);  // left again unchanged
        EXPECT_EQ(user->messages(), QStringList{kInvalid});
        box->setFocus();
        box->setText(QStringLiteral("y"));
        // With a new bad value "y", leaving the box for Cancelar neither reports nor blocks: the
        // click closes the dialog.
        QTest::mouseClick(get<QAbstractButton>(d, "btnCancelar"), Qt::LeftButton);
        stillOpen = d->isVisible();
        // If the dialog is still open, it is rejected here so that ConfigureNew can return and the
        // test fails on the expectation instead of hanging.
        if (stillOpen) d->reject();
    });
    EXPECT_FALSE(dialog.ConfigureNew(layout, dialog_test::kSheetFamily));
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(user->messages(), QStringList{kInvalid});
}

// The sheet of a document page is the label rounded up to whole millimetres.
TEST_F(CfgEtiTest, CustomPageSizesAndTheirSheets) {
    struct Case {
        const char *width, *height;
        bool landscape;
        double labelWidth, labelHeight, pageWidth, pageHeight;
    };
    // Each sheet side is the label side rounded up to a whole millimetre: 100,4 to 101, 150,6 to
    // 151, 100,5 to 101, 99,5 to 100. Landscape swaps 100 x 150 to a 150 x 100 label.
    const Case cases[] = {
        {"100", "150", false, 100, 150, 100, 150},
        {"100,4", "150,6", false, 100.4, 150.6, 101, 151},
        {"100,5", "99,5", false, 100.5, 99.5, 101, 100},
        {"100", "150", true, 150, 100, 150, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height + (c.landscape ? " landscape" : ""));
        veltora::TfrmCfgEti dialog;
        get<QRadioButton>(&dialog, "rbPersonalizado")->setChecked(true);
        (c.landscape ? get<QRadioButton>(&dialog, "rbPaisagem") : get<QRadioButton>(&dialog, "rbRetrato"))
            ->setChecked(true);
        setText(&dialog, "EditLargura", QString::fromUtf8(c.width));
        setText(&dialog, "EditAltura", QString::fromUtf8(c.height));
        dialog.ApplyToLayout();
        const TLayoutManager &l = dialog.Layout();
        EXPECT_EQ(l.PageKind, 2);
        EXPECT_EQ(l.Landscape, c.landscape ? 1 : 0);
        EXPECT_EQ(l.LabelWidth, c.labelWidth);
        EXPECT_EQ(l.LabelHeight, c.labelHeight);
        EXPECT_EQ(l.PageWidth, c.pageWidth);
        EXPECT_EQ(l.PageHeight, c.pageHeight);
    }
}

TEST_F(CfgEtiTest, LandscapeStandardPaperTurnsTheLabel) {
    veltora::TfrmCfgEti dialog;
    auto *papers = get<QComboBox>(&dialog, "ComboBox1");
    papers->setCurrentIndex(papers->findText(QStringLiteral("A5")));
    // The size label shows the paper upright (148 x 210). Landscape then turns the label to 210 x
    // 148 while keeping PageKind 1.
    EXPECT_EQ(get<QLabel>(&dialog, "lblTamanho")->text(), QStringLiteral("(148 x 210 mm )"));
    get<QRadioButton>(&dialog, "rbPaisagem")->setChecked(true);
    dialog.ApplyToLayout();
    EXPECT_EQ(dialog.Layout().PageKind, 1);
    EXPECT_EQ(dialog.Layout().LabelWidth, 210);
    EXPECT_EQ(dialog.Layout().LabelHeight, 148);
}

// Reopening a document page shows it as it was saved, so OK without a change keeps it; the paper
// is found again by its sizes as the user reads them.
TEST_F(CfgEtiTest, ReopenedDocumentPagesComeBackUnchanged) {
    struct Case {
        int kind;
        double width, height;
        int landscape;
        const char *paper;  // expected paper for standard pages
    };
    // A standard paper is found again from its sizes; 210 x 148 with landscape set matches A5
    // turned, and 215.9 x 279.4 matches "Carta". Custom pages come back with rbPersonalizado
    // checked.
    const Case cases[] = {
        {1, 210, 297, 0, "A4"},      {1, 148, 210, 0, "A5"},   {1, 210, 148, 1, "A5"},
        {1, 215.9, 279.4, 0, "Carta"}, {2, 150, 100, 1, nullptr}, {2, 80.5, 40, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 x %3 landscape %4").arg(c.kind).arg(c.width).arg(c.height).arg(c.landscape).toStdString());
        TLayoutManager layout;
        documentPage(layout, c.kind, c.width, c.height, c.landscape);
        veltora::TfrmCfgEti dialog;
        onNextModal([&](QDialog *d) {
            EXPECT_EQ(get<QTabWidget>(d, "PageControl1")->currentIndex(), 0);
            EXPECT_TRUE(get<QPushButton>(d, "btnMedidasOriginais")->isHidden());
            EXPECT_EQ(get<QRadioButton>(d, "rbPaisagem")->isChecked(), c.landscape == 1);
            if (c.paper) EXPECT_EQ(get<QComboBox>(d, "ComboBox1")->currentText(), QString::fromUtf8(c.paper));
            else EXPECT_TRUE(get<QRadioButton>(d, "rbPersonalizado")->isChecked());
            click(d, "btnOk");
        });
        // OK with no edits must give back exactly the saved kind, orientation and label sides.
        ASSERT_TRUE(dialog.Configure(layout));
        EXPECT_EQ(layout.PageKind, c.kind);
        EXPECT_EQ(layout.Landscape, c.landscape);
        EXPECT_EQ(layout.LabelWidth, c.width);
        EXPECT_EQ(layout.LabelHeight, c.height);
    }
}

TEST_F(CfgEtiTest, UnknownPaperSizeKeepsTheCurrentPaper) {
    TLayoutManager layout;
    // 123 x 45 matches no listed paper, so the paper combo stays on A4, the paper it already
    // showed.
    documentPage(layout, 1, 123, 45, 0);
    veltora::TfrmCfgEti dialog;
    onNextModal([&](QDialog *d) {
        EXPECT_EQ(get<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("A4"));
        click(d, "btnCancelar");
    });
    EXPECT_FALSE(dialog.Configure(layout));
}

// The model's "Pagina" code gives the sheet; a record layout without the key reads as code 0.
TEST_F(CfgEtiTest, SheetSizeFollowsTheModelsPageCode) {
    struct Case {
        int family;
        int model;
        double width, height;
    };
    const Case cases[] = {
        {dialog_test::kSheetFamily, 0, 210, 297}, {dialog_test::kSheetFamily, 1, 215, 279},
        {dialog_test::kSheetFamily, 2, 148, 210}, {dialog_test::kSheetFamily, 3, 148, 210},  // code 7 keeps A5's sheet
        {dialog_test::kCardFamily, 0, 215, 279},
    };
    veltora::TfrmCfgEti dialog;
    // One dialog serves every case, and the catalogue is reselected only when the family changes.
    // Moving between models of a family is then done only by changing the model combo.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.family << " model " << c.model);
        if (dialog.Layout().Code() != c.family) dialog.Layout().SelectCatalogByCode(c.family);
        get<QComboBox>(&dialog, "cbModelo")->setCurrentIndex(c.model);
        EXPECT_EQ(dialog.Layout().PageWidth, c.width);
        EXPECT_EQ(dialog.Layout().PageHeight, c.height);
    }
}

TEST_F(CfgEtiTest, ChoosingAFamilyListsItsModels) {
    veltora::TfrmCfgEti dialog;
    dialog.Layout().SelectCatalogByCode(dialog_test::kSheetFamily);
    auto *families = get<QComboBox>(&dialog, "cbTipo");
    // Choosing a family in the combo refills the model list with that family's models, loads the
    // first model's measures (width 90) and switches the layout's catalogue.
    families->setCurrentIndex(families->findText(QStringLiteral("Cartoes")));
    EXPECT_EQ(get<QComboBox>(&dialog, "cbModelo")->currentText(), QStringLiteral("Cartao 90x50"));
    EXPECT_EQ(get<QLineEdit>(&dialog, "EditTamHoriz")->text(), QStringLiteral("90"));
    EXPECT_EQ(dialog.Layout().CatalogName(), QStringLiteral("Cartoes"));
}

TEST_F(CfgEtiTest, StockPageOfADocumentPageWaitsForAFamily) {
    veltora::TfrmCfgEti dialog;
    // With no catalogue selected, the stock tab has no family chosen (index -1), and applying
    // throws until a family is picked; picking one selects its first model and gives PageKind 0.
    dialog.Layout().SelectCatalogByCode(-1);
    get<QTabWidget>(&dialog, "PageControl1")->setCurrentIndex(1);
    EXPECT_FALSE(get<QPushButton>(&dialog, "btnMedidasOriginais")->isHidden());
    auto *families = get<QComboBox>(&dialog, "cbTipo");
    EXPECT_EQ(families->currentIndex(), -1);
    EXPECT_THROW(dialog.ApplyToLayout(), plat::Error);
    families->setCurrentIndex(0);
    EXPECT_EQ(get<QComboBox>(&dialog, "cbModelo")->currentIndex(), 0);
    dialog.ApplyToLayout();
    EXPECT_EQ(dialog.Layout().CatalogName(), families->itemText(0));
    EXPECT_EQ(dialog.Layout().PageKind, 0);
}

TEST_F(CfgEtiTest, PrinterWithoutPapersFallsBackToA4) {
    plat::PrinterDevice device;
    device.printerName = QStringLiteral("Sem Papel");
    device.portName = QStringLiteral("lpd://servidor/fila");
    // A printer with empty capabilities is added and the list refreshed, so the new dialog lists
    // it and has no paper size for it.
    printers.backend->addPrinter(device, plat::PrinterCapabilities{});
    plat::printer().refreshPrinters();
    veltora::TfrmCfgEti dialog;
    auto *list = get<QListWidget>(&dialog, "ListBox1");
    const auto found = list->findItems(QStringLiteral("Sem Papel"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
    // The location label joins the port with " em Máquina local"; with no papers the size falls
    // back to A4, 210 x 297, which ApplyToLayout then copies into the label.
    EXPECT_EQ(get<QLabel>(&dialog, "lblOnde")->text(), QStringLiteral("lpd://servidor/fila em Máquina local"));
    EXPECT_EQ(get<QLabel>(&dialog, "lblTamanho")->text(), QStringLiteral("(210 x 297 mm )"));
    dialog.ApplyToLayout();
    EXPECT_EQ(dialog.Layout().LabelWidth, 210);
    EXPECT_EQ(dialog.Layout().LabelHeight, 297);
}

TEST_F(CfgEtiTest, DefaultPrinterIsListedInBoldAndChosen) {
    veltora::TfrmCfgEti dialog;
    auto *list = get<QListWidget>(&dialog, "ListBox1");
    ASSERT_GE(list->count(), 2);
    // The default printer starts as the current item and is the only one shown in bold; item 1 is
    // checked as a non-default example.
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Etiquetadora"));
    EXPECT_TRUE(list->currentItem()->font().bold());
    EXPECT_FALSE(list->item(1)->font().bold());
    EXPECT_EQ(get<QLabel>(&dialog, "lblOnde")->text(), QStringLiteral("usb://Etq/1 em Máquina local"));
}

}  // namespace
