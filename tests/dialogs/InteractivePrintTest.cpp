// Print runs from the print dialog, as the user starts them, read back from the PDF written.
#include "designer/dialogs/TInteractivePrint.h"
#include "designer/dialogs/TPreviewSheets.h"
#include "designer/dialogs/TSheetPicture.h"
#include "designer/dialogs/TfrmPrintStat.h"
#include "designer/model/TObj_Barcode.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "tests/printing/PrintEngineFixture.h"
#include "tests/dialogs/DialogDriving.h"
#include "tests/dialogs/PrintReadBack.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::child;
using testing_support::onNextModal;

namespace {

using Records = QList<QMap<QString, QString>>;

using namespace print_read_back;
using dialog_driving::get;
using dialog_driving::setText;

class InteractivePrintTest : public PrintEngineTest {
protected:
    // Both settings files are removed so earlier runs leave no options or counters behind. The job
    // title "Etiquetas" reappears as the device job's title. The designer widget is shown so its
    // enabled state during and after a run means something.
    void SetUp() override {
        PrintEngineTest::SetUp();
        QFile::remove(plat::settingsFile(QStringLiteral("zozedure.ini")));
        QFile::remove(plat::settingsFile(QStringLiteral("counters.ini")));
        selectTenLabelSheet(layout);
        engine.SetApplicationTitle(QStringLiteral("Etiquetas"));
        designer.show();
    }

    // The dialog's part: the "PDF" printer, then whatever the test does, then OK.
    // The file the "PDF" printer then asks for is answered with the document's name in its folder.
    void confirmOnPdf(std::function<void(QDialog *)> choose = {}) {
        // The answer is queued before the run and is taken when the "PDF" printer asks where to
        // write.
        QDir().mkpath(printers.fileBackend->folder());
        user->textAnswers.push_back(printers.fileBackend->folder() + QStringLiteral("/etiquetas.pdf"));
        onNextModal([choose](QDialog *d) {
            // The printer is picked by its text, so the test does not depend on the combo's order.
            get<QComboBox>(d, "ComboBox1")->setCurrentIndex(get<QComboBox>(d, "ComboBox1")->findText(QStringLiteral("PDF")));
            if (choose) choose(d);
            QTest::mouseClick(get<QPushButton>(d, "btnOk"), Qt::LeftButton);
        });
    }
    // The designer widget becomes the dialog's parent; the run is started with false.
    TPrintEngine::TResult print() { return TInteractivePrint(engine, document, &designer).Print(false); }
    // Empty when no file has been written.
    QString pdf() const { return printers.fileBackend->lastFile(); }
    QStringList pdfFiles() const {
        return QDir(printers.fileBackend->folder()).entryList(QDir::Files);
    }
    void useCounter(const QByteArray &ini) {
        testing_support::writeFile(plat::settingsFile(QStringLiteral("counters.ini")), ini);
        // The counters object is created only after the file is written. Both the resolver and the
        // engine get the same counters, so printed values and the stored counter agree.
        counters = std::make_unique<TPrintCounters>();
        resolver.SetCounters(counters.get());
        engine.SetCounters(counters.get());
    }

    // A document of the text "Segundo" on the same stock, for the queue; the engine loads it.
    QString saveQueuedDocument() {
        veltora::TObjectManager second;
        // Assigning the layout gives the queued document the same stock and sheet positions.
        second.Layout().Assign(layout);
        veltora::TDragObj *text = second.CreateObject(veltora::okTextBox, QRect(0, 0, 40, 10), QStringLiteral("Segundo"), false);
        text->SetMmBounds(500, 500, 8000, 2000);
        text->SetMmBaseSize(8000, 2000);
        const QString file = printers.pdfFolder.filePath(QStringLiteral("segundo.etq"));
        second.SaveToFile(file, false);
        // Without this hook, the engine has no means to open the file named in the queue.
        engine.LoadDocument = [](veltora::TObjectManager &manager, const QString &name) {
            manager.LoadFromFile(name, false, false, false);
        };
        return file;
    }

    // Parent of the print dialog. The tests expect it disabled while a run goes on and enabled
    // again afterwards.
    QWidget designer;
    // Null until useCounter; kept here so the counters outlive every use by the engine and
    // resolver.
    std::unique_ptr<TPrintCounters> counters;
};

TEST_F(InteractivePrintTest, PagesFromChosenPositionsOfTheFirstSheet) {
    addText(QStringLiteral("Etiqueta"), QRect(500, 500, 4000, 1000));
    confirmOnPdf([this](QDialog *d) {
        get<QTabWidget>(d, "PageControl1")->setCurrentWidget(get<QWidget>(d, "TabSelecao"));
        auto *picture = get<TSheetPicture>(d, "Image1");
        const QRect placed = picture->PictureRect();
        // ForEachPosition walks the 210 x 297 sheet scaled into the picture. Each chosen
        // position's rectangle centre, shifted by the picture's top-left, is clicked: (1,0) is the
        // second column of the first row, and (0,2) is the first column of the third row.
        for (const QPoint chosen : {QPoint(1, 0), QPoint(0, 2)})
            layout.ForEachPosition(placed.width(), placed.height(), 210, 297, false, {},
                                   [&](QPoint p, const QRect &r, bool &) {
                                       if (p == chosen)
                                           QTest::mouseClick(picture, Qt::LeftButton, {}, r.center() + placed.topLeft());
                                   });
        setText(d, "Edit1", QStringLiteral("2"));
    });
    const auto result = print();
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    ASSERT_FALSE(pdf().isEmpty());
    EXPECT_EQ(pageCount(pdf()), 2);
    const QList<Word> found = words(pdf());
    QList<Word> first;
    for (const Word &w : found)
        if (w.page == 1) first << w;
    // Two pages were requested: the first with only the two chosen positions, the second with all
    // ten, so 2 + 10 = 12 words.
    EXPECT_EQ(found.size(), 12);
    ASSERT_EQ(first.size(), 2);
    // The object lies 5 mm into its label, and every label 0,6 mm right of and below its place.
    const QList<QPointF> expected = {QPointF(8 + 96 + 3 + 5.6, 21.5 + 5.6), QPointF(8 + 5.6, 21.5 + 2 * 50.8 + 5.6)};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(first[i].mm.x(), expected[i].x(), 1.5) << i;
        EXPECT_NEAR(first[i].mm.y(), expected[i].y(), 3) << i;
    }
    EXPECT_TRUE(designer.isEnabled());
}

TEST_F(InteractivePrintTest, AllRecordsWithTheirCopies) {
    addText(QStringLiteral("«NOME»"), QRect(500, 500, 4000, 1000));
    veltora::TDragObj *code = document.CreateObject(veltora::okBarcode, QRect(0, 0, 40, 10), QString(), false);
    code->SetMmBounds(500, 1800, 6000, 1800);
    code->SetMmBaseSize(6000, 1800);
    static_cast<veltora::TObj_Barcode *>(code->Data())->SetCode(7, QStringLiteral("«CODIGO»"));
    Records records;
    // The COPIAS values 2, 1 and 3 give six labels in all.
    for (const auto &[name, copies] : {std::pair{"Ana", "2"}, {"Bruno", "1"}, {"Carla", "3"}})
        records.append({{QStringLiteral("NOME"), QString::fromLatin1(name)},
                         {QStringLiteral("CODIGO"), QStringLiteral("C-") + QString::fromLatin1(name).toUpper()},
                         {QStringLiteral("COPIAS"), QString::fromLatin1(copies)}});
    bindRecords(records);
    bool copiesEnabled = true;
    confirmOnPdf([&](QDialog *d) { copiesEnabled = get<QLineEdit>(d, "Edit1")->isEnabled(); });
    const auto result = print();
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    EXPECT_FALSE(copiesEnabled) << "\"Todos\": the copies come from the data source";
    // The filter drops words beginning with C, which removes the "C-…" codes, but keeps "Carla".
    QStringList names = texts(words(pdf())).filter(QRegularExpression(QStringLiteral("^[^C]|^Carla")));
    names.sort();
    EXPECT_EQ(names, (QStringList{"Ana", "Ana", "Bruno", "Carla", "Carla", "Carla"}));
    const QString image = printers.pdfFolder.filePath(QStringLiteral("page"));
    // The page is rendered at 300 dpi in grey to "page.pgm", so the barcodes can be decoded.
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                         QStringLiteral("-singlefile"), pdf(), image});
    QStringList decoded = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), image + QStringLiteral(".pgm")})
                              .split(u'\n', Qt::SkipEmptyParts);
    decoded.removeDuplicates();  // the decoder names a symbol once however often it is printed
    decoded.sort();
    EXPECT_EQ(decoded, (QStringList{"CODE-128:C-ANA", "CODE-128:C-BRUNO", "CODE-128:C-CARLA"}));
}

TEST_F(InteractivePrintTest, TheCurrentRecordWithCopiesAndAMaskedCounter) {
    // The counter starts at 7 with its mask.
    useCounter("[Contadores]\r\nLOTE=7\r\n[Mascaras]\r\nLOTE=L-0000\r\n");
    addText(QStringLiteral("«NOME» «LOTE»"), QRect(500, 500, 6000, 1000));
    bindRecords({{{QStringLiteral("NOME"), QStringLiteral("Ana")}}, {{QStringLiteral("NOME"), QStringLiteral("Bruno")}}});
    // Record 1 is Bruno, so "rbItemCorrente" prints him alone.
    data->current = 1;
    confirmOnPdf([](QDialog *d) {
        QTest::mouseClick(get<QRadioButton>(d, "rbItemCorrente"), Qt::LeftButton);
        setText(d, "Edit1", QStringLiteral("3"));
    });
    const auto result = print();
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    QStringList printed = texts(words(pdf()));
    printed.sort();
    // Three copies take counter values 7, 8 and 9 through the mask.
    EXPECT_EQ(printed, (QStringList{"Bruno", "Bruno", "Bruno", "L-0007", "L-0008", "L-0009"}));
    // Printing the current record moves no record.
    EXPECT_TRUE(data->moves.isEmpty());
    // The stored counter is the next value after the last one used: 7 + 3 = 10.
    EXPECT_EQ(plat::IniFile(plat::settingsFile(QStringLiteral("counters.ini"))).readString(QStringLiteral("Contadores"),
                                                                                            QStringLiteral("LOTE")),
              QStringLiteral("10"));
}

TEST_F(InteractivePrintTest, CancelInTheMiddleOfALongRunLeavesNoFile) {
    addText(QStringLiteral("Etiqueta"));
    bool designerDisabled = false;
    // At item 99 the test records that the designer is disabled, then clicks the progress window's
    // Cancel. The click is queued, so it reaches the run only when the run lets events through.
    events->onItem = [&](const EngineEvents::Item &item) {
        if (item.item != 99) return;
        designerDisabled = !designer.isEnabled();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<TfrmPrintStat *>(w); progress && progress->isVisible())
                // Clicked while the run goes on: it reaches the run when the run lets events through.
                QMetaObject::invokeMethod(child<QPushButton>(progress, QStringLiteral("btnCancelar")), "click",
                                          Qt::QueuedConnection);
    };
    // Answers "Yes" to the question asked on Cancel.
    user->buttonAnswers.push_back(plat::Yes);
    confirmOnPdf([](QDialog *d) {
        QTest::mouseClick(get<QRadioButton>(d, "rbItems"), Qt::LeftButton);
        setText(d, "Edit1", QStringLiteral("5000"));
    });
    const auto result = print();
    EXPECT_TRUE(result.Cancelled);
    EXPECT_FALSE(result.Succeeded);
    EXPECT_TRUE(designerDisabled);
    EXPECT_TRUE(designer.isEnabled());
    EXPECT_EQ(result.Items, 101) << "the click was seen after the next item";
    ASSERT_EQ(user->shown.size(), 2) << "the file of the \"PDF\" printer, then the question";
    EXPECT_EQ(user->shown[0].kind, QStringLiteral("save"));
    EXPECT_EQ(user->shown[1].text, QStringLiteral("Você gostaria realmente de cancelar a impressão?"));
    EXPECT_EQ(user->shown[1].caption, QStringLiteral("Cancelar Impressão"));
    // AfterPrint is called once, with false.
    EXPECT_EQ(events->calls.filter(QStringLiteral("AfterPrint")), QStringList{QStringLiteral("AfterPrint false")});
    EXPECT_EQ(events->calls.first(), QStringLiteral("BeforePrint"));
    // A cancelled run leaves no PDF behind.
    EXPECT_TRUE(pdfFiles().isEmpty()) << pdfFiles().join(u',').toStdString();
    EXPECT_FALSE(engine.Printing());
}

// A queued document prints after this one, on the same sheets and positions.
TEST_F(InteractivePrintTest, AQueuedDocumentFollowsOnTheSameSheet) {
    addText(QStringLiteral("Primeiro"));
    const QString queued = saveQueuedDocument();
    confirmOnPdf([&](QDialog *d) {
        QTest::mouseClick(get<QRadioButton>(d, "rbItems"), Qt::LeftButton);
        setText(d, "Edit1", QStringLiteral("3"));
        dialog_driving::get<QTabWidget>(d, "PageControl1")->setCurrentIndex(1);
        setText(d, "Edit7", queued);
        setText(d, "Edit6", QStringLiteral("1"));
        get<QRadioButton>(d, "rbGradePaginas")->setChecked(true);
        QTest::mouseClick(get<QPushButton>(d, "btnIncluir"), Qt::LeftButton);
    });
    const auto result = print();
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    // Three of this document, then a page's worth (ten labels) of the queued one from the fourth position.
    EXPECT_EQ(result.Items, 13);
    EXPECT_EQ(pageCount(pdf()), 2);
    const QList<Word> found = words(pdf());
    EXPECT_EQ(texts(found).count(QStringLiteral("Primeiro")), 3);
    EXPECT_EQ(texts(found).count(QStringLiteral("Segundo")), 10);
    // The last item reported comes from the queued file, so the queue really ran.
    EXPECT_EQ(events->items.last().document, QStringLiteral("segundo.etq"));
}

// The preview shows the whole run, the queued documents included: as many pages as it prints.
TEST_F(InteractivePrintTest, VisualizarShowsTheQueuedDocumentsToo) {
    addText(QStringLiteral("Primeiro"));
    const QString queued = saveQueuedDocument();
    QString count;
    QDir().mkpath(printers.fileBackend->folder());
    // Answers the file question that follows once the preview's print button starts the run.
    user->textAnswers.push_back(printers.fileBackend->folder() + QStringLiteral("/visto.pdf"));
    onNextModal([&](QDialog *d) {
        get<QComboBox>(d, "ComboBox1")->setCurrentIndex(get<QComboBox>(d, "ComboBox1")->findText(QStringLiteral("PDF")));
        QTest::mouseClick(get<QRadioButton>(d, "rbItems"), Qt::LeftButton);
        setText(d, "Edit1", QStringLiteral("5"));
        get<QTabWidget>(d, "PageControl1")->setCurrentIndex(1);
        setText(d, "Edit7", queued);
        setText(d, "Edit6", QStringLiteral("8"));
        QTest::mouseClick(get<QPushButton>(d, "btnIncluir"), Qt::LeftButton);
        // Registered before "btnVisualizar" is clicked, because the preview is modal. Its print
        // button then goes on with the run.
        onNextModal([&](QDialog *preview) {
            count = get<QLabel>(preview, "PreviewPageCount")->text();
            QTest::mouseClick(get<QPushButton>(preview, "PreviewPrint"), Qt::LeftButton);
        });
        QTest::mouseClick(get<QPushButton>(d, "btnVisualizar"), Qt::LeftButton);
    });
    const auto result = print();
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    EXPECT_EQ(result.Items, 13);
    EXPECT_EQ(pageCount(pdf()), 2);
    // 5 + 8 = 13 labels: ten on page 1 and three on page 2.
    EXPECT_EQ(count, QStringLiteral("de 2")) << "five labels of this document and eight of the queued one";
}

TEST_F(InteractivePrintTest, TheStandardPageEndsWithTheMeasuresMessage) {
    addText(QStringLiteral("Etiqueta"));
    confirmOnPdf([](QDialog *d) {
        auto *sizes = get<QComboBox>(d, "ComboBox4");
        // The last entry of "ComboBox4" is picked.
        sizes->setCurrentIndex(sizes->count() - 1);
    });
    const auto result = print();
    // The run stops on the message: no file is written, and the designer is enabled again.
    EXPECT_FALSE(result.Succeeded);
    EXPECT_EQ(user->messages(),
              QStringList{QStringLiteral("A página selecionada não tem medidas válidas para o documento selecionado.")});
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_TRUE(designer.isEnabled());
}

// The top adjustment feeds a blank page of that length through a device printer first; a
// printer that writes files has no paper to feed.
TEST_F(InteractivePrintTest, TheTopAdjustmentFeedsAPageOnlyThroughADevice) {
    addText(QStringLiteral("Etiqueta"));
    // Shared by both runs below, so only the printer differs between them.
    const auto adjust = [](QDialog *d) {
        get<QCheckBox>(d, "chkAjusteTopo")->setChecked(true);
        setText(d, "Edit4", QStringLiteral("15"));
    };
    // No printer is chosen here, so the dialog's default device printer is used.
    onNextModal([&](QDialog *d) {
        adjust(d);
        QTest::mouseClick(get<QPushButton>(d, "btnOk"), Qt::LeftButton);
    });
    ASSERT_TRUE(print().Succeeded);
    ASSERT_EQ(printers.backend->jobs().size(), 2);
    EXPECT_EQ(printers.backend->jobs()[0].ticket.title, QStringLiteral("Salto de Página"));
    // Ticket heights here are ten times the millimetres: 15 typed gives 150, and the 297 mm sheet
    // gives 2970.
    EXPECT_NEAR(printers.backend->jobs()[0].ticket.paperHeight, 150, 1);
    EXPECT_EQ(printers.backend->jobs()[0].ticket.pageCount, 1);
    EXPECT_EQ(printers.backend->jobs()[1].ticket.title, QStringLiteral("Etiquetas"));
    EXPECT_NEAR(printers.backend->jobs()[1].ticket.paperHeight, 2970, 1) << "the printer's paper is back";

    confirmOnPdf(adjust);
    ASSERT_TRUE(print().Succeeded);
    // On the file printer no feed job is made: one file with one page.
    EXPECT_EQ(pdfFiles(), QStringList{QStringLiteral("etiquetas.pdf")});
    EXPECT_EQ(pageCount(pdf()), 1);
}

TEST_F(InteractivePrintTest, VisualizarShowsThePagesOfTheChoicesDrawnWhenShownAndPrintsThem) {
    addText(QStringLiteral("Etiqueta"), QRect(500, 500, 4000, 1000));
    QString count;
    int lastShown = 0;
    int drawn = 0;
    QDir().mkpath(printers.fileBackend->folder());
    user->textAnswers.push_back(printers.fileBackend->folder() + QStringLiteral("/visto.pdf"));
    onNextModal([&](QDialog *d) {
        get<QComboBox>(d, "ComboBox1")->setCurrentIndex(get<QComboBox>(d, "ComboBox1")->findText(QStringLiteral("PDF")));
        setText(d, "Edit1", QStringLiteral("3"));  // pages
        onNextModal([&](QDialog *preview) {
            count = get<QLabel>(preview, "PreviewPageCount")->text();
            // grab forces a paint. End then moves to page 3, so only pages 1 and 3 get drawn.
            preview->grab();
            QTest::keyClick(preview, Qt::Key_End);
            preview->grab();
            lastShown = get<QSpinBox>(preview, "PreviewPage")->value();
            drawn = preview->findChild<TPreviewSheets *>()->PagesDrawn();
            QTest::mouseClick(get<QPushButton>(preview, "PreviewPrint"), Qt::LeftButton);
        });
        QTest::mouseClick(get<QPushButton>(d, "btnVisualizar"), Qt::LeftButton);
    });
    const auto result = print();
    ASSERT_TRUE(result.Succeeded) << result.Message.toStdString();
    EXPECT_EQ(count, QStringLiteral("de 3"));
    EXPECT_EQ(lastShown, 3);
    EXPECT_EQ(drawn, 2) << "the first page and the last, never the one between";
    EXPECT_EQ(pdfFiles(), QStringList{QStringLiteral("visto.pdf")});
    EXPECT_EQ(pageCount(pdf()), 3);
    // Three pages of ten labels give 30 words.
    EXPECT_EQ(words(pdf()).size(), 30);
}

// Enter in the page box goes to the page typed there; Escape closes the preview, and no run follows.
TEST_F(InteractivePrintTest, EnterInThePreviewsPageBoxGoesToThePageAndEscapeCloses) {
    addText(QStringLiteral("Etiqueta"), QRect(500, 500, 4000, 1000));
    bool openAfterEnter = false;
    int shownAfterEnter = 0;
    bool openAfterEscape = true;
    onNextModal([&](QDialog *d) {
        get<QComboBox>(d, "ComboBox1")->setCurrentIndex(get<QComboBox>(d, "ComboBox1")->findText(QStringLiteral("PDF")));
        setText(d, "Edit1", QStringLiteral("3"));  // pages
        onNextModal([&](QDialog *preview) {
            auto *page = get<QSpinBox>(preview, "PreviewPage");
            page->setFocus();
            page->selectAll();
            // Typing over the selection makes the box read 2.
            QTest::keyClicks(page, QStringLiteral("2"));
            QTest::keyClick(page, Qt::Key_Return);
            openAfterEnter = preview->isVisible();
            // FirstPage counts from zero, so 1 is added.
            shownAfterEnter = preview->findChild<TPreviewSheets *>()->FirstPage() + 1;
            QTest::keyClick(page, Qt::Key_Escape);
            openAfterEscape = preview->isVisible();
        });
        QTest::mouseClick(get<QPushButton>(d, "btnVisualizar"), Qt::LeftButton);
        // Cancel in the print dialog, after the preview closes, means no run starts and no file is
        // written.
        QTest::mouseClick(get<QPushButton>(d, "btnCancelar"), Qt::LeftButton);
    });
    const auto result = print();
    EXPECT_TRUE(openAfterEnter) << "Enter pressed \"Fechar\"";
    EXPECT_EQ(shownAfterEnter, 2);
    EXPECT_FALSE(openAfterEscape);
    EXPECT_FALSE(result.Started);
    EXPECT_TRUE(pdfFiles().isEmpty());
}

}  // namespace
