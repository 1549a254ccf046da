// Binding, browsing and printing through the designer window: the merge toolbar, the "Banco de
// Dados" menu, "Imprimir" from the menu and from the automation object.
#include "tests/support/DesignerFixture.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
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
        m_data->sources = {{QStringLiteral("Pessoas"), {QStringLiteral("Nome"), QStringLiteral("Cidade")},
                            {{QStringLiteral("Ana"), QStringLiteral("Recife")}, {QStringLiteral("Bruno"), QStringLiteral("Natal")}}},
                           {QStringLiteral("Produtos"), {QStringLiteral("Descricao")}, {{QStringLiteral("Parafuso")}}}};
        rebind();  // a window made now lists these sources under "Gerenciar Dados"
        QDir(homeFolder() + QStringLiteral("PDF")).removeRecursively();
        QDir().mkpath(homeFolder() + QStringLiteral("PDF"));
    }
    // A new blank page bound to the source the host names.
    void newDocument(const QString &source) {
        m_events->newFileSource = source;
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
    m_data->sources.removeLast();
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
    m_data->calls.clear();
    trigger(QStringLiteral("NextRecord"));
    EXPECT_EQ(m_data->calls.value(0), QStringLiteral("DataFetch(Pessoas,,2)"));
    EXPECT_EQ(m_data->sources[0].current, 1);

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
    EXPECT_EQ(entries(), (QStringList{"Criar fonte de dados...", "Excluir fonte de dados...", "-", "Pessoas", "Produtos"}));
    m_data->sources.append({QStringLiteral("Clientes"), {}, {}});
    manage->actions()[0]->trigger();  // refused by the host: nothing changes
    EXPECT_EQ(entries().size(), 5);
    m_data->manageAnswer = 1;
    manage->actions()[0]->trigger();
    EXPECT_EQ(entries().last(), QStringLiteral("Clientes"));
    EXPECT_EQ(m_data->calls.filter(QStringLiteral("Manage")),
              (QStringList{"Manage(--insert--)", "Manage(--insert--)"}));
}

TEST_F(MergeAndPrintTest, ImprimirPrintsThroughTheDialogAndTheProgressWindow) {
    newDocument(QStringLiteral("Pessoas"));
    onNextModal(confirmOnPdf);
    trigger(QStringLiteral("Print"));
    EXPECT_EQ(m_events->callsNamed(QStringLiteral("BeforePrint")).size(), 1);
    EXPECT_EQ(m_events->callsNamed(QStringLiteral("PrintingItem")).size(), 2) << "one label for each record";
    EXPECT_EQ(m_events->callsNamed(QStringLiteral("AfterPrint")), QStringList{QStringLiteral("AfterPrint(true)")});
    EXPECT_EQ(pdfFiles().size(), 1);
    EXPECT_TRUE(desktop()->isEnabled());

    // The automation object's Print(False) opens the same dialog; cancelled, nothing starts.
    onNextModal([](QDialog *d) { QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btnCancelar")), Qt::LeftButton); });
    EXPECT_EQ(app()->Print(plat::VARIANT_FALSE), plat::S_OK);
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(m_events->callsNamed(QStringLiteral("BeforePrint")).size(), 1);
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
    onNextModal([](QDialog *d) {
        QLineEdit *number = child<QLineEdit>(d, QStringLiteral("Edit1"));
        number->setText(QStringLiteral("100000"));
        confirmOnPdf(d);
    });
    trigger(QStringLiteral("Print"));
    EXPECT_TRUE(disabled);
    EXPECT_NE(secondPrint, plat::S_OK);
    EXPECT_FALSE(mayClose);
    EXPECT_LT(m_events->callsNamed(QStringLiteral("PrintingItem")).size(), 100000);
    EXPECT_EQ(ui().messages().filter(QStringLiteral("cancelar")),
              QStringList{QStringLiteral("Você gostaria realmente de cancelar a impressão?")});
    EXPECT_EQ(m_events->callsNamed(QStringLiteral("AfterPrint")), QStringList{QStringLiteral("AfterPrint(false)")});
    EXPECT_TRUE(pdfFiles().isEmpty()) << pdfFiles().join(u',').toStdString();
    EXPECT_TRUE(desktop()->isEnabled());
}

}  // namespace
