// Binding, browsing and printing through the designer window: the merge toolbar, the "Banco de
// Dados" menu, "Imprimir" from the menu and from the automation object.
#include "tests/support/DesignerFixture.h"
#include "host/records/TSimpleCadDs.h"
#include "host/sources/NamedSources.h"
#include "platform/Folders.h"
#include "platform/com/ErrorInfo.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace testing_support;

namespace {

class MergeAndPrintTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        FData->sources = FakeDataConnection::peopleAndProducts();
        rebind();  // a window made now lists these sources under "Gerenciar Dados"
        QDir(homeFolder() + QStringLiteral("PDF")).removeRecursively();
        QDir().mkpath(homeFolder() + QStringLiteral("PDF"));
    }
    // A new blank page bound to the source the host names.
    void newDocument(const QString &source) {
        FEvents->newFileSource = source;
        onNextModal([](QDialog *dialog) { pressOk(dialog); });
        plat::VARIANT_BOOL created = 0;
        ASSERT_EQ(app()->NewNamed(plat::Bstr(tempFile(QStringLiteral("n.etq"))).get(), &created), plat::S_OK);
        ASSERT_TRUE(created);
    }
    QToolButton *sourceButton() const { return desktop()->findChild<QToolButton *>(QStringLiteral("SourceDropDown")); }
    // The source drop-down's entries, asked of the host as the user opens it.
    QList<QAction *> openSources() const {
        QMenu *menu = desktop()->findChild<QMenu *>(QStringLiteral("SourceMenu"));
        emit menu->aboutToShow();
        return menu->actions();
    }
    QStringList pdfFiles() const { return QDir(homeFolder() + QStringLiteral("PDF")).entryList(QDir::Files); }
    // The dialog's part of a print: the "PDF" printer, then OK.
    static void confirmOnPdf(QDialog *d) {
        auto *printers = child<QComboBox>(d, QStringLiteral("ComboBox1"));
        printers->setCurrentIndex(printers->findText(QStringLiteral("PDF")));
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btnOk")), Qt::LeftButton);
    }
};

TEST_F(MergeAndPrintTest, BindBrowseAndInsertAFieldFromTheToolbarAndMenu) {
    newDocument(QString());
    EXPECT_EQ(sourceButton()->text(), QStringLiteral("(nenhum)"));
    // Unbound: "Incluir Campo..." explains instead of opening the dialog.
    trigger(QStringLiteral("IncluirCampo1"));
    EXPECT_EQ(ui().shown.last().caption, QStringLiteral("Incluir Campo"));

    QList<QAction *> sources = openSources();
    QStringList captions;
    for (QAction *a : sources) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"(nenhum)", "Pessoas", "Produtos"}));
    FData->sources.removeLast();
    EXPECT_EQ(openSources().size(), 2) << "the list is asked anew at each opening";
    ui().buttonAnswers.push_back(plat::Yes);
    openSources()[1]->trigger();
    EXPECT_EQ(ui().shown.last().text, QStringLiteral("Deseja associar o arquivo de dados Pessoas ?"));
    EXPECT_EQ(sourceButton()->text(), QStringLiteral("Pessoas"));

    // The record buttons work only while merge display is on.
    EXPECT_FALSE(action(QStringLiteral("NextRecord"))->isEnabled());
    trigger(QStringLiteral("MergeSwitch"));
    EXPECT_TRUE(action(QStringLiteral("MergeSwitch"))->isChecked());
    EXPECT_TRUE(action(QStringLiteral("NextRecord"))->isEnabled());
    FData->calls.clear();
    trigger(QStringLiteral("NextRecord"));
    EXPECT_EQ(FData->calls.value(0), QStringLiteral("DataFetch(Pessoas,,2)"));
    EXPECT_EQ(FData->sources[0].current, 1);

    // The field dialog lists the source's fields.
    QStringList listed;
    onNextModal([&listed](QDialog *d) {
        auto *list = child<QTreeWidget>(d, QStringLiteral("ListView1"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) listed << list->topLevelItem(i)->text(0);
        list->setCurrentItem(list->topLevelItem(1));
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btnIncluir")), Qt::LeftButton);
    });
    trigger(QStringLiteral("IncluirCampo1"));
    EXPECT_EQ(listed, (QStringList{"Nome", "Cidade"}));
    EXPECT_TRUE(modalActionsDone());

    // Unbinding asks, then merge display is off and the record buttons with it.
    ui().buttonAnswers.push_back(plat::Yes);
    openSources()[0]->trigger();
    EXPECT_EQ(sourceButton()->text(), QStringLiteral("(nenhum)"));
    EXPECT_FALSE(action(QStringLiteral("MergeSwitch"))->isChecked());
    EXPECT_FALSE(action(QStringLiteral("NextRecord"))->isEnabled());
}

TEST_F(MergeAndPrintTest, ManageDataMenuIsRebuiltAfterTheHostCreatedASource) {
    newDocument(QStringLiteral("Pessoas"));
    QMenu *manage = desktop()->findChild<QMenu *>(QStringLiteral("GerenciarDados1"));
    const auto entries = [manage] {
        QStringList out;
        for (QAction *a : manage->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    EXPECT_EQ(entries(), (QStringList{"Criar fonte de dados...", "Conectar fonte externa...", "Excluir fonte de dados...", "-",
                                      "Pessoas", "Produtos"}));
    FData->sources.append({QStringLiteral("Clientes"), {}, {}});
    manage->actions()[0]->trigger();  // refused by the host: nothing changes
    EXPECT_EQ(entries().size(), 6);
    FData->manageAnswer = 1;
    manage->actions()[0]->trigger();
    EXPECT_EQ(entries().last(), QStringLiteral("Clientes"));
    EXPECT_EQ(FData->calls.filter(QStringLiteral("Manage")),
              (QStringList{"Manage(--insert--)", "Manage(--insert--)"}));
}

TEST_F(MergeAndPrintTest, ImprimirPrintsThroughTheDialogAndTheProgressWindow) {
    newDocument(QStringLiteral("Pessoas"));
    ui().textAnswers.push_back(homeFolder() + QStringLiteral("PDF/pessoas.pdf"));
    onNextModal(confirmOnPdf);
    trigger(QStringLiteral("Print"));
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("BeforePrint")).size(), 1);
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("PrintingItem")).size(), 2) << "one label for each record";
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("AfterPrint")), QStringList{QStringLiteral("AfterPrint(true)")});
    EXPECT_EQ(pdfFiles(), QStringList{QStringLiteral("pessoas.pdf")});
    EXPECT_TRUE(desktop()->isEnabled());
    // The "PDF" printer asked for the file, and the designer says where it went.
    const auto saved = std::find_if(ui().shown.begin(), ui().shown.end(),
                                    [](const auto &s) { return s.kind == QStringLiteral("save"); });
    ASSERT_NE(saved, ui().shown.end());
    EXPECT_EQ(saved->caption, QStringLiteral("Salvar PDF"));
    const QString where = QDir::toNativeSeparators(homeFolder() + QStringLiteral("PDF/pessoas.pdf"));
    EXPECT_EQ(desktop()->statusBar()->currentMessage(), QStringLiteral("PDF gravado em ") + where);
    EXPECT_TRUE(ui().messages().last().contains(where)) << "and offers to open it";

    // The automation object's Print(False) opens the same dialog; cancelled, nothing starts.
    onNextModal([](QDialog *d) { QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btnCancelar")), Qt::LeftButton); });
    EXPECT_EQ(app()->Print(plat::VARIANT_FALSE), plat::S_OK);
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("BeforePrint")).size(), 1);
}

// While a run lasts the designer is disabled, the host cannot close it or start another run;
// a confirmed cancel leaves no file and one AfterPrint(false).
TEST_F(MergeAndPrintTest, ALongRunCancelledFromTheProgressWindow) {
    newDocument(QString());
    bool disabled = false;
    plat::HRESULT secondPrint = plat::S_OK;
    plat::VARIANT_BOOL mayClose = plat::VARIANT_TRUE;
    QTimer user;
    user.setInterval(1);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget *progress = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frmPrintStat") && w->isVisible()) progress = w;
        if (!progress || QApplication::activeModalWidget()) return;
        user.stop();
        disabled = !desktop()->isEnabled();
        secondPrint = app()->Print(plat::VARIANT_TRUE);
        app()->CloseQuery(&mayClose);
        child<QPushButton>(progress, QStringLiteral("btnCancelar"))->click();
    });
    user.start();
    ui().buttonAnswers.push_back(plat::Yes);
    ui().textAnswers.push_back(homeFolder() + QStringLiteral("PDF/cancelada.pdf"));
    onNextModal([](QDialog *d) {
        QLineEdit *number = child<QLineEdit>(d, QStringLiteral("Edit1"));
        number->setText(QStringLiteral("100000"));
        confirmOnPdf(d);
    });
    trigger(QStringLiteral("Print"));
    EXPECT_TRUE(disabled);
    EXPECT_NE(secondPrint, plat::S_OK);
    EXPECT_FALSE(mayClose);
    EXPECT_LT(FEvents->callsNamed(QStringLiteral("PrintingItem")).size(), 100000);
    EXPECT_EQ(ui().messages().filter(QStringLiteral("cancelar")),
              QStringList{QStringLiteral("Você gostaria realmente de cancelar a impressão?")});
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("AfterPrint")), QStringList{QStringLiteral("AfterPrint(false)")});
    EXPECT_TRUE(pdfFiles().isEmpty()) << pdfFiles().join(u',').toStdString();
    EXPECT_TRUE(desktop()->isEnabled());
}

// Mended: a source that failed in the middle of a run let it finish with the records read so
// far, and the designer offered to open the cut file.
TEST_F(MergeAndPrintTest, ASourceThatFailsDuringARunFailsItAndOffersNoFile) {
    newDocument(QStringLiteral("Pessoas"));
    const QString lost = QStringLiteral("Não foi possível ler a fonte de dados Pessoas:\nconexão perdida");
    int moves = 0;
    bool failed = false;
    FData->onCall = [&](const QString &call) {
        // The move past the second record, once, as a host whose server went away answers it.
        if (call != QStringLiteral("DataFetch(Pessoas,,%1)").arg(int(daNext)) || ++moves != 2) return;
        failed = true;
        plat::setErrorInfo(lost);
    };
    ui().textAnswers.push_back(homeFolder() + QStringLiteral("PDF/cortada.pdf"));
    onNextModal(confirmOnPdf);
    trigger(QStringLiteral("Print"));
    EXPECT_TRUE(failed);
    EXPECT_EQ(ui().messages().filter(QStringLiteral("conexão perdida")), QStringList{lost}) << "shown once";
    EXPECT_TRUE(ui().messages().filter(QStringLiteral("Deseja abri-lo agora?")).isEmpty());
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("AfterPrint")), QStringList{QStringLiteral("AfterPrint(false)")});
    EXPECT_TRUE(pdfFiles().isEmpty()) << pdfFiles().join(u',').toStdString();
    EXPECT_TRUE(desktop()->isEnabled());
}

// The host's own data connection, for a named source that cannot be opened when a run starts.
class UnreadableSourceTest : public MergeAndPrintTest {
protected:
    void TearDown() override {
        releaseApp();
        QFile::remove(NamedSources::path());
        MergeAndPrintTest::TearDown();
    }
    plat::ComPtr<TSimpleCadDs> FConnection = TSimpleCadDs::create();
};

// Mended: a source that could not be opened when the run started was shown, and then the run
// added that there was no record to print.
TEST_F(UnreadableSourceTest, ASourceThatCannotBeOpenedFailsTheRunWithItsOwnMessageOnce) {
    const struct {
        const char *what;
        SourceDefinition::Kind kind;
        QString file;
        QByteArray bytes;
    } cases[] = {
        {"text file deleted", SourceDefinition::Kind::Delimited, QStringLiteral("lista.csv"), "Nome\nAna\nBia\n"},
        {"database file deleted", SourceDefinition::Kind::SQLite, QStringLiteral("lista.sqlite"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SourceDefinition source;
        source.name = QStringLiteral("lista");
        source.kind = c.kind;
        source.file = tempFile(c.file);
        source.table = QStringLiteral("t");
        writeFile(source.file, c.bytes);
        NamedSources::save(source);
        rebind(FConnection.get());
        FConnection->External().reload();
        newDocument(source.name);
        ASSERT_TRUE(QFile::remove(source.file));
        ui().shown.clear();
        FEvents->calls.clear();

        ui().textAnswers.push_back(homeFolder() + QStringLiteral("PDF/lista.pdf"));
        onNextModal(confirmOnPdf);
        trigger(QStringLiteral("Print"));
        const QStringList shown = ui().messages();
        ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("lista")) && shown[0].contains(c.file)) << shown[0].toStdString();
        EXPECT_EQ(FEvents->callsNamed(QStringLiteral("AfterPrint")), QStringList{QStringLiteral("AfterPrint(false)")});
        EXPECT_TRUE(pdfFiles().isEmpty()) << pdfFiles().join(u',').toStdString();
        EXPECT_TRUE(desktop()->isEnabled());
        ui().buttonAnswers.push_back(plat::No);  // the next new document's save question
    }
}

TEST_F(MergeAndPrintTest, VisualizarImpressaoBesideImprimirShowsThePagesAndPrintsThem) {
    newDocument(QStringLiteral("Pessoas"));
    QMenu *file = desktop()->findChild<QMenu *>(QStringLiteral("Arquivo1"));
    const QList<QAction *> items = file->actions();
    const auto at = [&](const QList<QAction *> &list, const QString &stem) {
        return std::find_if(list.begin(), list.end(), [&](QAction *a) { return a->objectName() == stem; }) - list.begin();
    };
    EXPECT_EQ(at(items, QStringLiteral("PrintPreview")) + 1, at(items, QStringLiteral("Print")));
    EXPECT_EQ(items[at(items, QStringLiteral("PrintPreview"))]->text(), QStringLiteral("Visualizar Impressão"));
    const QList<QAction *> tools = desktop()->findChild<QToolBar *>(QStringLiteral("Toolbar971"))->actions();
    EXPECT_EQ(at(tools, QStringLiteral("Print")) + 1, at(tools, QStringLiteral("PrintPreview")));

    // The print dialog's choices as they stand: the "PDF" printer remembered from the last print.
    testing_support::writeFile(plat::settingsFile(QStringLiteral("zozedure.ini")), "[LastPrint]\r\nPrinterName=PDF\r\n");
    QString count;
    int shownAfterEnd = 0;
    onNextModal([&](QDialog *preview) {
        count = child<QLabel>(preview, QStringLiteral("PreviewPageCount"))->text();
        QTest::keyClick(preview, Qt::Key_End);
        shownAfterEnd = child<QSpinBox>(preview, QStringLiteral("PreviewPage"))->value();
        QTest::mouseClick(child<QPushButton>(preview, QStringLiteral("PreviewPrint")), Qt::LeftButton);
    });
    ui().textAnswers.push_back(homeFolder() + QStringLiteral("PDF/visto.pdf"));
    trigger(QStringLiteral("PrintPreview"));
    EXPECT_EQ(count, QStringLiteral("de 2")) << "one page for each record";
    EXPECT_EQ(shownAfterEnd, 2);
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("PrintingItem")).size(), 2);
    EXPECT_EQ(pdfFiles(), QStringList{QStringLiteral("visto.pdf")});
    EXPECT_TRUE(desktop()->isEnabled());
}

// The records the print dialog last chose are those the preview shows and the run prints.
TEST_F(MergeAndPrintTest, TheChosenRecordsAreThoseThePreviewShowsAndTheRunPrints) {
    newDocument(QStringLiteral("Pessoas"));
    testing_support::writeFile(plat::settingsFile(QStringLiteral("zozedure.ini")),
                               "[LastPrint]\r\nPrinterName=PDF\r\n[Registros]\r\nDe=2\r\nAte=\r\n");
    QString count;
    onNextModal([&](QDialog *preview) {
        count = child<QLabel>(preview, QStringLiteral("PreviewPageCount"))->text();
        QTest::mouseClick(child<QPushButton>(preview, QStringLiteral("PreviewPrint")), Qt::LeftButton);
    });
    ui().textAnswers.push_back(homeFolder() + QStringLiteral("PDF/segundo.pdf"));
    trigger(QStringLiteral("PrintPreview"));
    EXPECT_EQ(count, QStringLiteral("de 1")) << "the second record alone";
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("PrintingItem")).size(), 1);
    EXPECT_EQ(pdfFiles(), QStringList{QStringLiteral("segundo.pdf")});
}

}  // namespace
