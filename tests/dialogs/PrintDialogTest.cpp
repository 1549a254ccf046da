// The print dialog as a unit: what it shows, OK's checks, and what it hands the run.
#include "designer/dialogs/TSheetPicture.h"
#include "designer/dialogs/TfrmPrint.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/printing/PrinterTestPrinters.h"
#include "tests/dialogs/DialogDriving.h"
#include "tests/dialogs/PrintReadBack.h"
#include "tests/support/ModalDialogs.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using testing_support::child;
using testing_support::onNextModal;

namespace {

using dialog_driving::get;
using dialog_driving::setText;

// Clicks OK, which runs OK's checks before the dialog may close.
void clickOk(QDialog *d) { QTest::mouseClick(get<QPushButton>(d, "btnOk"), Qt::LeftButton); }

QStringList comboItems(QComboBox *combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

// Reads the queue grid as "column0|column1" per row, e.g. "3 página(s)|/docs/b.etq"; a cell
// without an item reads as empty.
QStringList queueRows(QDialog *d) {
    auto *grid = get<QTableWidget>(d, "StringGrid1");
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const auto cell = [&](int c) { return grid->item(r, c) ? grid->item(r, c)->text() : QString(); };
        out << cell(0) + u'|' + cell(1);
    }
    return out;
}

// Each test gets a scripted interaction that records messages, a label printer set as default next
// to the backend's PDF printer, a ten-label sheet in the layout, and a fresh print dialog.
class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto ui = std::make_unique<plat::ScriptedUserInteraction>();
        user = ui.get();
        // user stays valid until TearDown sets the interaction to nullptr.
        plat::setUi(std::move(ui));
        printers.addLabelPrinter();
        printers.backend->setDefaultPrinter(QStringLiteral("Etiquetadora"));
        // fresh() never resets the layout, so a change to its fields, such as Continuous, lasts
        // through later cases unless a case sets it again.
        print_read_back::selectTenLabelSheet(layout);
        fresh();
    }
    // A new dialog, with nothing remembered from an earlier one.
    void fresh() {
        // Removing the settings file drops the remembered LastPrint and Registros values, so the
        // new dialog opens on defaults.
        QFile::remove(plat::settingsFile(QStringLiteral("zozedure.ini")));
        dialogPtr = std::make_unique<TfrmPrint>();
        // This path becomes the queue's first row, shown as "1 página(s)|/docs/atual.etq".
        dialogPtr->SetDocumentPath(QStringLiteral("/docs/atual.etq"));
    }
    // The settings file stays in place until the next test's fresh() removes it.
    void TearDown() override { plat::setUi(nullptr); }

    // Runs the dialog with the action; answers whether it was confirmed.
    bool execute(std::function<void(QDialog *)> action) {
        // Registered before Execute so it runs on the dialog once that is shown modally. Each
        // action here ends with a reject or an accepted OK, so the modal run ends.
        onNextModal(std::move(action));
        return dialogPtr->Execute(layout);
    }

    // The centre of a label of the sheet picture, in the picture widget's coordinates.
    QPoint labelCentre(QDialog *d, QPoint position) {
        auto *picture = get<TSheetPicture>(d, "Image1");
        // Where the sheet image sits inside the picture widget.
        const QRect placed = picture->PictureRect();
        QPoint centre;
        // Walks every label position at the picture's size. Each callback gets a position and its
        // rect relative to the image, and the image's top-left shifts that into widget
        // coordinates. A position not on the sheet leaves QPoint(0, 0).
        layout.ForEachPosition(placed.width(), placed.height(), layout.PageWidth, layout.PageHeight, false, {},
                               [&](QPoint p, const QRect &r, bool &) {
                                   if (p == position) centre = r.center() + placed.topLeft();
                               });
        return centre;
    }

    PrinterTestPrinters printers;
    plat::ScriptedUserInteraction *user = nullptr;
    TLayoutManager layout;
    std::unique_ptr<TfrmPrint> dialogPtr;
};

TEST_F(PrintDialogTest, OpensOnTheQueueWithTheDefaultPrinterAndItsLists) {
    QString page, onde;
    QStringList printerNames, papers, sources;
    bool boldDefault = false, pagesChecked = false, itemsVisible = false, selectionVisible = false;
    execute([&](QDialog *d) {
        page = get<QTabWidget>(d, "PageControl1")->currentWidget()->objectName();
        auto *printerList = get<QComboBox>(d, "ComboBox1");
        printerNames = comboItems(printerList);
        // The default printer is marked by a bold font on its list entry.
        boldDefault = printerList->itemData(0, Qt::FontRole).value<QFont>().bold();
        papers = comboItems(get<QComboBox>(d, "ComboBox4"));
        sources = comboItems(get<QComboBox>(d, "ComboBox2"));
        onde = get<QLabel>(d, "lblOnde")->text();
        pagesChecked = get<QRadioButton>(d, "rbPaginas")->isChecked();
        // isHidden reports the widget's own state even while its tab page is not the one shown,
        // where isVisible would be false.
        itemsVisible = !get<QRadioButton>(d, "rbItems")->isHidden();
        auto *tabs = get<QTabWidget>(d, "PageControl1");
        // Whether the selection tab is offered at all, whichever tab is current.
        selectionVisible = tabs->isTabVisible(tabs->indexOf(get<QWidget>(d, "TabSelecao")));
        d->reject();
    });
    EXPECT_EQ(page, QStringLiteral("TabGrade"));
    EXPECT_EQ(printerNames, (QStringList{QStringLiteral("Etiquetadora"), QStringLiteral("PDF")}));
    EXPECT_TRUE(boldDefault);
    EXPECT_EQ(papers.last(), QStringLiteral("Página padrão"));
    EXPECT_EQ(sources.first(), QStringLiteral("Bandeja superior"));
    EXPECT_EQ(onde, QStringLiteral("usb://Etq/1 em Máquina local"));
    EXPECT_TRUE(pagesChecked);
    EXPECT_TRUE(itemsVisible) << "a catalogue stock offers items";
    EXPECT_TRUE(selectionVisible);
}

// Each failing check shows its message; the first five keep the dialog open, the two margins
// only warn.
// The paper and resolution lists show every name of the printer chosen last whole, not only the
// names of the printer the dialog opened with.
TEST_F(PrintDialogTest, PaperListsShowTheNamesOfThePrinterChosenLastWhole) {
    // PDF becomes the default before fresh(), so the dialog opens on it and the test then switches
    // to the label printer.
    printers.backend->setDefaultPrinter(QStringLiteral("PDF"));
    fresh();
    QStringList cut;
    execute([&](QDialog *d) {
        auto *printerList = get<QComboBox>(d, "ComboBox1");
        ASSERT_EQ(printerList->currentText(), QStringLiteral("PDF"));
        printerList->setCurrentIndex(printerList->findText(QStringLiteral("Etiquetadora")));
        // Lets the lists refill and the layout settle after the switch, before anything is
        // measured.
        QApplication::processEvents();
        for (const char *name : {"ComboBox2", "ComboBox4", "ComboBox3"}) {
            auto *combo = get<QComboBox>(d, name);
            QStyleOptionComboBox option;
            option.initFrom(combo);
            // The text area of the closed combo. An item wider than this in the combo's font is
            // counted as cut.
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            for (const QString &item : comboItems(combo))
                if (field.width() < combo->fontMetrics().horizontalAdvance(item))
                    cut << item;
        }
        d->reject();
    });
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u',').toStdString();
}

TEST_F(PrintDialogTest, OkChecksInOrder) {
    const QString copies = QStringLiteral("O Número de Cópias deve ser um número válido maior que 1");
    struct Case {
        const char *what;
        std::function<void(QDialog *)> spoil;
        QString caption, message;
        bool staysOpen;
    };
    // Each case spoils one field of otherwise valid defaults. The first five are refused and keep
    // the dialog open; the two margin cases only warn, and OK goes through.
    const QList<Case> cases = {
        {"force", [](QDialog *d) { setText(d, "txtForce", QStringLiteral("dez")); }, QStringLiteral("Impressão"),
         QStringLiteral("Digite um número válido em \"Forcar Items p/ Página\" ou zero para não forçar"), true},
        {"printer", [](QDialog *d) { get<QComboBox>(d, "ComboBox1")->setCurrentIndex(-1); }, QStringLiteral("Impressão"),
         QStringLiteral("Selecione uma impressora"), true},
        {"tractor", [](QDialog *d) { get<QComboBox>(d, "ComboBox2")->setCurrentIndex(2); }, QStringLiteral("Impressão"),
         QStringLiteral("Documentos para folhas soltas não podem ser impressos com alimentação \"tracionador\". (8)"), true},
        {"copies", [](QDialog *d) { setText(d, "Edit1", QStringLiteral("0")); }, QStringLiteral("Erro"), copies, true},
        {"copies text", [](QDialog *d) { setText(d, "Edit1", QStringLiteral("dois")); }, QStringLiteral("Erro"), copies, true},
        {"bottom margin",
         [](QDialog *d) {
             // The bottom margin is checked only when its box is on.
             get<QCheckBox>(d, "chkMargInferior")->setChecked(true);
             setText(d, "Edit5", QStringLiteral("1,5"));
         },
         QStringLiteral("Erro"), QStringLiteral("Digite um valor numérico válido para Margem Inferior"), false},
        {"top adjust",
         [](QDialog *d) {
             get<QCheckBox>(d, "chkAjusteTopo")->setChecked(true);
             setText(d, "Edit4", QStringLiteral("x"));
         },
         QStringLiteral("Erro"), QStringLiteral("Digite um valor numérico válido para Ajuste Topo"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        user->shown.clear();
        // A new dialog per case, so an earlier spoiled field does not carry over.
        fresh();
        bool open = false;
        QString focused;
        const bool confirmed = execute([&](QDialog *d) {
            c.spoil(d);
            clickOk(d);
            // Read right after the click, while the action still runs inside the modal run.
            open = d->isVisible();
            // The dialog's own focus: whether its window is active yet is the window system's
            // business, and under load it may not be.
            if (QWidget *widget = d->focusWidget()) focused = widget->objectName();
            // Closes a refused dialog so Execute returns false.
            if (open) d->reject();
        });
        EXPECT_EQ(confirmed, !c.staysOpen);
        EXPECT_EQ(open, c.staysOpen);
        ASSERT_EQ(user->shown.size(), 1);
        EXPECT_EQ(user->shown[0].caption, c.caption);
        EXPECT_EQ(user->shown[0].text, c.message);
        // Refusals and warnings alike use the information icon.
        EXPECT_EQ(user->shown[0].icon, plat::MsgIcon::Information);
        if (c.message == copies) {
            // A copies refusal leaves the focus in the copies edit.
            EXPECT_EQ(focused, QStringLiteral("Edit1"));
        }
        if (confirmed) {
            // A margin that only drew a warning is handed on as 0.
            EXPECT_EQ(dialogPtr->BottomMargin(), 0) << "a margin that is not a number is none";
            EXPECT_EQ(dialogPtr->TopAdjust(), 0);
        }
    }
}

// Tractor paper feeds only from the tractor; a roll of labels from whatever source the printer
// has (the printer's default here is its manual feed).
TEST_F(PrintDialogTest, ContinuousPaperFromTheTractorARollOfLabelsFromAnySource) {
    struct Case {
        quint8 continuous;
        QStringList messages;
    };
    const QList<Case> cases = {
        {1, {QStringLiteral("Documentos para impressoras matriciais só podem ser impressos com alimentação "
                            "\"tracionador\". (4)")}},
        {TLayoutManager::RollOfLabels, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.continuous));
        user->shown.clear();
        fresh();
        // Set after fresh() on the shared layout. Value 1 is refused with message (4); a roll of
        // labels is accepted from the manual feed.
        layout.Continuous = c.continuous;
        QString source;
        const bool confirmed = execute([&](QDialog *d) {
            source = get<QComboBox>(d, "ComboBox2")->currentText();
            clickOk(d);
            if (d->isVisible()) d->reject();
        });
        // Read before OK: the source shown is the printer's default, not the tractor.
        EXPECT_EQ(source, QStringLiteral("Alimentação manual"));
        // Confirmed exactly when no message was shown.
        EXPECT_EQ(confirmed, c.messages.isEmpty());
        QStringList shown;
        for (const auto &m : user->shown) shown << m.text;
        EXPECT_EQ(shown, c.messages);
    }
}

TEST_F(PrintDialogTest, OkHandsTheRunPagesPositionsAndTheChosenPaper) {
    QStringList listed;
    // Set before Execute; ForceItems reads it back as 10.
    dialogPtr->SetForcedItems(QStringLiteral("10"));
    const bool confirmed = execute([&](QDialog *d) {
        get<QTabWidget>(d, "PageControl1")->setCurrentWidget(get<QWidget>(d, "TabSelecao"));
        auto *picture = get<TSheetPicture>(d, "Image1");
        // Copy of the image before any click, for the pixel comparisons below.
        const QImage before = picture->Picture();
        // Selects (1,0), (0,2) and (1,4). The clicks below take back (1,4) and (1,0) and select
        // (1,0) again, so the selection ends as (0,2) then (1,0), as the list shows.
        for (const QPoint p : {QPoint(1, 0), QPoint(0, 2), QPoint(1, 4)})
            QTest::mouseClick(picture, Qt::LeftButton, {}, labelCentre(d, p));
        // A second click on a label takes it back, and the picture with it.
        QTest::mouseClick(picture, Qt::LeftButton, {}, labelCentre(d, QPoint(1, 4)));
        QTest::mouseClick(picture, Qt::LeftButton, {}, labelCentre(d, QPoint(1, 0)));
        QTest::mouseClick(picture, Qt::LeftButton, {}, labelCentre(d, QPoint(1, 0)));
        const QImage after = picture->Picture();
        // (0,2) stays selected, so its pixel has changed, while (1,4) was taken back, so its pixel
        // is as before. Subtracting the top-left turns widget coordinates back into image
        // coordinates.
        EXPECT_NE(after.pixel(labelCentre(d, QPoint(0, 2)) - picture->PictureRect().topLeft()),
                  before.pixel(labelCentre(d, QPoint(0, 2)) - picture->PictureRect().topLeft()));
        EXPECT_EQ(after.pixel(labelCentre(d, QPoint(1, 4)) - picture->PictureRect().topLeft()),
                  before.pixel(labelCentre(d, QPoint(1, 4)) - picture->PictureRect().topLeft()));
        auto *list = get<QListWidget>(d, "ListBox1");
        // The list is read before OK closes the dialog.
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        get<QCheckBox>(d, "ApplySelectionToFirst")->setChecked(false);
        setText(d, "Edit1", QStringLiteral("3"));
        get<QComboBox>(d, "ComboBox4")->setCurrentIndex(2);  // A5
        get<QComboBox>(d, "ComboBox3")->setCurrentIndex(0);  // 203 dpi
        get<QCheckBox>(d, "chkAjusteTopo")->setChecked(true);
        setText(d, "Edit4", QStringLiteral("12"));
        clickOk(d);
    });
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("(0,2)"), QStringLiteral("(1,0)")}));
    // Each position has its second coordinate in the high 16 bits and its first in the low bits:
    // (0,2) is 2 << 16 | 0 and (1,0) is 0 << 16 | 1.
    EXPECT_EQ(dialogPtr->Selection(), (QList<quint32>{2u << 16 | 0, 0u << 16 | 1}));
    EXPECT_FALSE(dialogPtr->SelectionFirstOnly());
    EXPECT_EQ(dialogPtr->Mode(), TPrintMode::Pages);
    EXPECT_EQ(dialogPtr->Copies(), 3);
    EXPECT_EQ(dialogPtr->ForceItems(), 10);
    EXPECT_EQ(dialogPtr->TopAdjust(), 12);
    // The paper went into the printer's settings and the run's layout.
    const plat::PrinterSettings settings = plat::printer().settings();
    // The printer stayed the one the dialog opened with.
    EXPECT_EQ(plat::printer().printerName(), QStringLiteral("Etiquetadora"));
    EXPECT_EQ(settings.paperCode, 11);
    EXPECT_EQ(settings.resolutionX, 203);
    EXPECT_EQ(settings.binCode, 4) << "the printer's own source";
    // A5's 148 by 210 replaces the sheet's page size in the layout.
    EXPECT_DOUBLE_EQ(layout.PageWidth, 148);
    EXPECT_DOUBLE_EQ(layout.PageHeight, 210);
    TPrintOptions options;
    dialogPtr->FillOptions(options);
    // Index 0 is Etiquetadora, the first entry in the printer list.
    EXPECT_EQ(options.PrinterIndex, 0);
    EXPECT_EQ(options.Selection, dialogPtr->Selection());
    EXPECT_EQ(options.TopAdjust, 12);
    EXPECT_TRUE(options.Grid.isEmpty());
}

TEST_F(PrintDialogTest, TheQueueKeepsItsFirstRowForThisDocument) {
    QStringList afterFirst, afterRefused, afterAll, afterExclude;
    QList<QPair<QString, quint32>> grid;
    execute([&](QDialog *d) {
        auto *include = get<QPushButton>(d, "btnIncluir");
        // The queue page is open from the start: nothing filled the first row yet.
        setText(d, "Edit7", QStringLiteral("/docs/b.etq"));
        setText(d, "Edit6", QStringLiteral("3"));
        get<QRadioButton>(d, "rbGradePaginas")->setChecked(true);
        QTest::mouseClick(include, Qt::LeftButton);
        afterFirst = queueRows(d);
        setText(d, "Edit6", QStringLiteral("65536"));  // more than the run can carry
        QTest::mouseClick(include, Qt::LeftButton);
        afterRefused = queueRows(d);
        // A document with a data source: the count shows "*" and is locked, and its row reads
        // "(banco de dados)".
        dialogPtr->SetQueueDocument(QStringLiteral("/docs/c.etq"), true);
        EXPECT_EQ(get<QLineEdit>(d, "Edit6")->text(), QStringLiteral("*"));
        EXPECT_FALSE(get<QLineEdit>(d, "Edit6")->isEnabled());
        QTest::mouseClick(include, Qt::LeftButton);
        // Back to a document without data, now counted in items.
        dialogPtr->SetQueueDocument(QStringLiteral("/docs/d.etq"), false);
        get<QRadioButton>(d, "rbGradeItems")->setChecked(true);
        QTest::mouseClick(include, Qt::LeftButton);
        afterAll = queueRows(d);
        grid = dialogPtr->GridList();
        auto *table = get<QTableWidget>(d, "StringGrid1");
        // Row 2 is c.etq, the data-source row.
        table->selectRow(2);
        QTest::mouseClick(get<QPushButton>(d, "btnExcluir"), Qt::LeftButton);
        afterExclude = queueRows(d);
        d->reject();
    });
    // The current document's row stays first in every state checked.
    const QString current = QStringLiteral("1 página(s)|/docs/atual.etq");
    EXPECT_EQ(afterFirst, (QStringList{current, QStringLiteral("3 página(s)|/docs/b.etq")}));
    EXPECT_EQ(afterRefused, afterFirst);
    // Refusing 65536 shows the copies message.
    EXPECT_EQ(user->messages(), QStringList{QStringLiteral("O Número de Cópias deve ser um número válido maior que 1")});
    EXPECT_EQ(afterAll, (QStringList{current, QStringLiteral("3 página(s)|/docs/b.etq"),
                                     QStringLiteral("(banco de dados)|/docs/c.etq"), QStringLiteral("1 item(s)|/docs/d.etq")}));
    // GridList puts the count in the high 16 bits and 1 for pages or 0 for items in the low bits;
    // a data-source row is 0. So "3 página(s)" is 3 << 16 | 1 and "1 item(s)" is 1 << 16, and
    // 65536, one more than 16 bits hold, has no place.
    EXPECT_EQ(grid, (QList<QPair<QString, quint32>>{{QStringLiteral("/docs/atual.etq"), 1u << 16 | 1},
                                                   {QStringLiteral("/docs/b.etq"), 3u << 16 | 1},
                                                   {QStringLiteral("/docs/c.etq"), 0},
                                                   {QStringLiteral("/docs/d.etq"), 1u << 16}}));
    EXPECT_EQ(afterExclude, (QStringList{current, QStringLiteral("3 página(s)|/docs/b.etq"),
                                         QStringLiteral("1 item(s)|/docs/d.etq")}));
}

TEST_F(PrintDialogTest, LastPrintIsRememberedOnlyOnOk) {
    const auto remembered = [] {
        return plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini"))).sectionValues(QStringLiteral("LastPrint"));
    };
    // Picks PDF at index 1, turns the bottom margin on at 7 and clears first-only.
    const auto change = [](QDialog *d) {
        get<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
        get<QCheckBox>(d, "chkMargInferior")->setChecked(true);
        setText(d, "Edit5", QStringLiteral("7"));
        get<QCheckBox>(d, "ApplySelectionToFirst")->setChecked(false);
    };
    // A rejected run leaves LastPrint empty.
    execute([&](QDialog *d) {
        change(d);
        d->reject();
    });
    EXPECT_TRUE(remembered().isEmpty());
    ASSERT_TRUE(execute([&](QDialog *d) {
        change(d);
        clickOk(d);
    }));
    EXPECT_EQ(dialogPtr->BottomMargin(), 7);
    using Pairs = QList<QPair<QString, QString>>;
    // Six keys in this order, with the unchanged top adjust written as 0 and unchecked.
    EXPECT_EQ(remembered(), (Pairs{{QStringLiteral("PrinterName"), QStringLiteral("PDF")},
                                   {QStringLiteral("Selection"), QStringLiteral("0")},
                                   {QStringLiteral("MargInfCheck"), QStringLiteral("1")},
                                   {QStringLiteral("AjusTopCheck"), QStringLiteral("0")},
                                   {QStringLiteral("AjusTop"), QStringLiteral("0")},
                                   {QStringLiteral("MargInf"), QStringLiteral("7")}}));
    // The next dialog opens with them.
    TfrmPrint next;
    QString printer;
    bool marginOn = false, marginBoxOn = false, firstOnly = true;
    // next is a separate dialog that reads the settings written by the accepted run.
    onNextModal([&](QDialog *d) {
        printer = get<QComboBox>(d, "ComboBox1")->currentText();
        marginOn = get<QCheckBox>(d, "chkMargInferior")->isChecked();
        // The margin edit is enabled along with its box.
        marginBoxOn = get<QLineEdit>(d, "Edit5")->isEnabled();
        firstOnly = get<QCheckBox>(d, "ApplySelectionToFirst")->isChecked();
        d->reject();
    });
    next.Execute(layout);
    EXPECT_EQ(printer, QStringLiteral("PDF"));
    EXPECT_TRUE(marginOn);
    EXPECT_TRUE(marginBoxOn);
    EXPECT_FALSE(firstOnly);
}

// The copies box shows its visible radio buttons from its top, beside "Número", whichever are
// hidden.
TEST_F(PrintDialogTest, HiddenRadioButtonsLeaveNoGap) {
    // Both with and without a data source, since each hides different radio buttons.
    for (const bool data : {false, true}) {
        SCOPED_TRACE(data ? "with a data source" : "without");
        TfrmPrint dialog;
        // Set before Execute so the right buttons are hidden when the dialog shows.
        dialog.SetHasDataSource(data);
        int firstTop = -1, labelTop = -2;
        onNextModal([&](QDialog *d) {
            auto *tabs = get<QTabWidget>(d, "PageControl1");
            tabs->setCurrentWidget(get<QWidget>(d, "TabConfiguracao"));
            // Lets the tab's layout run before positions are read.
            QApplication::processEvents();
            // The first visible button is rbItemCorrente with data and rbPaginas without.
            firstTop = get<QRadioButton>(d, data ? "rbItemCorrente" : "rbPaginas")->y();
            labelTop = get<QLabel>(d, "lblNumero")->y();
            d->reject();
        });
        dialog.Execute(layout);
        // The first visible button's top must be within 4 pixels of the label's.
        EXPECT_NEAR(firstTop, labelTop, 4);
    }
}

// "Registros: de ... até ...": only with a data source, checked by OK, handed to the run and
// remembered in a section of its own.
TEST_F(PrintDialogTest, ARecordRangeForEveryRecordOfADataSource) {
    bool shownWithout = true;
    execute([&](QDialog *d) {
        shownWithout = !get<QWidget>(d, "RecordRange")->isHidden();
        // OK on defaults for a document without data.
        clickOk(d);
    });
    EXPECT_FALSE(shownWithout) << "a document without data shows the page as before";
    TPrintOptions options;
    dialogPtr->FillOptions(options);
    // The defaults are record 1 and 0, meaning every record from the first, as the first case
    // below also marks.
    EXPECT_EQ(options.FirstRecord, 1);
    EXPECT_EQ(options.LastRecord, 0);
    const auto remembered = [] {
        return plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini"))).sectionValues(QStringLiteral("Registros"));
    };
    // Without a data source, nothing is written to Registros.
    EXPECT_TRUE(remembered().isEmpty());

    struct RangeCase {
        const char *from, *to;
        bool accepted;
        int first, last;
    };
    // Accepted: "1" with no end, a range, and a single record. Refused: 0, a start that is not a
    // number, a start after the end, and an end that is not a number.
    const RangeCase cases[] = {
        {"1", "", true, 1, 0},   // the default: every record
        {"3", "7", true, 3, 7},
        {"4", "4", true, 4, 4},
        {"0", "", false, 0, 0},
        {"x", "", false, 0, 0},
        {"5", "4", false, 0, 0},
        {"2", "y", false, 0, 0},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        // A new dialog per case, so no remembered range leaks between cases; the data source is
        // set before Execute.
        fresh();
        dialogPtr->SetHasDataSource(true);
        user->shown.clear();
        bool shown = false, stayedOpen = false;
        const bool confirmed = execute([&](QDialog *d) {
            shown = !get<QWidget>(d, "RecordRange")->isHidden();
            setText(d, "RecordsFrom", QString::fromLatin1(c.from));
            setText(d, "RecordsTo", QString::fromLatin1(c.to));
            clickOk(d);
            stayedOpen = d->isVisible();
            if (stayedOpen) d->reject();
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(confirmed, c.accepted);
        EXPECT_EQ(stayedOpen, !c.accepted);
        // A refused range shows exactly one message; the texts are joined into the failure output.
        EXPECT_EQ(user->messages().size(), c.accepted ? 0 : 1) << user->messages().join(u'|').toStdString();
        // Only accepted ranges are handed to the run.
        if (!c.accepted) continue;
        TPrintOptions chosen;
        dialogPtr->FillOptions(chosen);
        EXPECT_EQ(chosen.FirstRecord, c.first);
        EXPECT_EQ(chosen.LastRecord, c.last);
    }

    // The last range confirmed opens the next dialog; the current record has no range.
    fresh();
    dialogPtr->SetHasDataSource(true);
    // Confirmed so that 3 to 7 is remembered.
    ASSERT_TRUE(execute([&](QDialog *d) {
        setText(d, "RecordsFrom", QStringLiteral("3"));
        setText(d, "RecordsTo", QStringLiteral("7"));
        clickOk(d);
    }));
    using Pairs = QList<QPair<QString, QString>>;
    // Written as De and Ate under their own Registros section.
    EXPECT_EQ(remembered(), (Pairs{{QStringLiteral("De"), QStringLiteral("3")}, {QStringLiteral("Ate"), QStringLiteral("7")}}));
    TfrmPrint next;
    next.SetHasDataSource(true);
    QString from, to;
    bool enabledForCurrent = true;
    onNextModal([&](QDialog *d) {
        from = get<QLineEdit>(d, "RecordsFrom")->text();
        to = get<QLineEdit>(d, "RecordsTo")->text();
        // Choosing the current record disables the range, and FillOptions then gives 1 and 0 even
        // though 3 to 7 is shown.
        QTest::mouseClick(get<QRadioButton>(d, "rbItemCorrente"), Qt::LeftButton);
        enabledForCurrent = get<QWidget>(d, "RecordRange")->isEnabled();
        clickOk(d);
    });
    ASSERT_TRUE(next.Execute(layout));
    EXPECT_EQ(from, QStringLiteral("3"));
    EXPECT_EQ(to, QStringLiteral("7"));
    EXPECT_FALSE(enabledForCurrent);
    TPrintOptions current;
    next.FillOptions(current);
    EXPECT_EQ(current.FirstRecord, 1);
    EXPECT_EQ(current.LastRecord, 0);
}

TEST_F(PrintDialogTest, RadioRulesWithAndWithoutDataOrStock) {
    // A data source: the current record or all of them, copies of each from the source.
    dialogPtr->SetHasDataSource(true);
    execute([&](QDialog *d) {
        auto *tabs = get<QTabWidget>(d, "PageControl1");
        // The queue tab's index, read once for the visibility checks.
        const int queue = tabs->indexOf(get<QWidget>(d, "TabGrade"));
        EXPECT_TRUE(get<QRadioButton>(d, "rbPaginas")->isHidden());
        EXPECT_TRUE(get<QRadioButton>(d, "rbItems")->isHidden());
        // All records is the choice when the dialog opens.
        EXPECT_TRUE(get<QRadioButton>(d, "rbTodos")->isChecked());
        // With all records chosen, the copies edit is locked.
        EXPECT_FALSE(get<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_EQ(get<QLabel>(d, "lblNumero")->text(), QStringLiteral("Cópias"));
        QTest::mouseClick(get<QRadioButton>(d, "rbItemCorrente"), Qt::LeftButton);
        EXPECT_TRUE(get<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_FALSE(tabs->isTabVisible(queue)) << "the current record prints no queue";
        QTest::mouseClick(get<QRadioButton>(d, "rbTodos"), Qt::LeftButton);
        EXPECT_TRUE(tabs->isTabVisible(queue));
        tabs->setCurrentIndex(0);
        // The queue's first row now reads "(banco de dados)" for the current document.
        EXPECT_EQ(queueRows(d).first(), QStringLiteral("(banco de dados)|/docs/atual.etq"));
        QTest::mouseClick(get<QRadioButton>(d, "rbItemCorrente"), Qt::LeftButton);
        // OK in current-record mode.
        clickOk(d);
    });
    EXPECT_EQ(dialogPtr->Mode(), TPrintMode::CurrentItem);
    EXPECT_EQ(dialogPtr->GridList().size(), 1) << "cut to the first row";

    // A page with no catalogue stock: pages only, no positions to choose.
    TLayoutManager blank;
    // A layout with no catalogue stock, sized 210 by 297.
    blank.PageKind = 1;
    blank.PageWidth = 210;
    blank.PageHeight = 297;
    // A separate dialog, run on this blank layout rather than the fixture's.
    TfrmPrint plain;
    onNextModal([&](QDialog *d) {
        auto *tabs = get<QTabWidget>(d, "PageControl1");
        EXPECT_TRUE(get<QRadioButton>(d, "rbPaginas")->isChecked());
        EXPECT_TRUE(get<QRadioButton>(d, "rbItems")->isHidden());
        EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(get<QWidget>(d, "TabSelecao"))));
        d->reject();
    });
    plain.Execute(blank);
}

}  // namespace
