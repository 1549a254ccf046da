/*
 * These tests exercise the new-document wizard TInitAssist. They check which lists and tabs a flag
 * value fills, what each kind of choice leaves in FChoice, FFamilyCode and FChosenFile, and that
 * OK with nothing selected keeps the wizard open after an error message. They also check the
 * template preview, including the bad-file case, and the logo strip. The fixture adds a document
 * description "zeta" to the program folder so that it joins the built-in families, and
 * writeTemplates adds files under "modelos". Some tests call Fill and show the wizard directly;
 * others call Run, which is modal, so their onNextModal handler must be registered before Run.
 */
#include "designer/desktop/TDesignSurface.h"
#include "designer/dialogs/TInitAssist.h"
#include "designer/dialogs/TPreviewFrame.h"
#include "tests/dialogs/DialogTestFixture.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using dialog_test::DialogTest;
using testing_support::child;
using testing_support::onNextModal;
using veltora::TInitAssist;

class InitAssistTest : public DialogTest {
protected:
    InitAssistTest() {
        // The "zeta.inf" description becomes the third family in the expected lists.
        folder.write(QStringLiteral("zeta.inf"), layout_test::header("20", "0", "zeta") +
                                                     sheetRecord("Z", "1") + "\r\n");
        // Rereads the program folder, so that wizards built after this point list "zeta".
        layout_test::ProgramFolder::reload();
    }

    // Two valid templates, 100 x 50 and 40 x 80, with extensions in different letter cases.
    // "ruim.etm" has a template name but not a document's content. The .txt file is never listed;
    // the expected list shows "ruim.etm" listed, with names sorted regardless of case.
    void writeTemplates() {
        writeTemplate(QStringLiteral("largo.etm"), 100, 50);
        writeTemplate(QStringLiteral("Alto.ETM"), 40, 80);
        folder.write(QStringLiteral("modelos/ruim.etm"), "isto não é um documento");
        folder.write(QStringLiteral("modelos/nota.txt"), "não é modelo");
    }

    // Item texts in row order, so list order is checked too.
    static QStringList texts(QListWidget *list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Requires exactly one exact match. The ASSERT leaves only this helper, so the calling test
    // goes on, with its failure recorded.
    static void select(QListWidget *list, const QString &text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.first());
    }
    template <typename T>
    T *get(QWidget *dialog, const char *name) {
        return child<T>(dialog, QString::fromLatin1(name));
    }
};

// What each set of offers lists, which tabs show, and which one the wizard starts on.
TEST_F(InitAssistTest, FlagsDecideTheListsAndTabs) {
    writeTemplates();
    struct Case {
        int flags;
        QStringList documents, templates;
        int activeTab;
    };
    const QStringList families{QStringLiteral("Cartoes"), QStringLiteral("Folha"), QStringLiteral("zeta")};
    const QStringList templates{QStringLiteral("Alto.ETM"), QStringLiteral("largo.etm"), QStringLiteral("ruim.etm")};
    // The expected lists show that 13 offers everything 8, 4 and 1 offer separately. With flag 1
    // the "Documentos" tab has nothing, so the wizard starts on tab 1.
    const Case cases[] = {
        {13, QStringList{QStringLiteral("Página em Branco")} + families, templates, 0},
        {12, QStringList{QStringLiteral("Página em Branco")} + families, {}, 0},
        {8, families, {}, 0},
        {4, {QStringLiteral("Página em Branco")}, {}, 0},
        {1, {}, templates, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        TInitAssist wizard;
        wizard.Fill(c.flags);
        auto *documents = get<QListWidget>(&wizard, "ListView1");
        auto *models = get<QListWidget>(&wizard, "ListView2");
        auto *tabs = get<QTabWidget>(&wizard, "PageControl1");
        EXPECT_EQ(texts(documents), c.documents);
        EXPECT_EQ(texts(models), c.templates);
        // A tab shows only when its list has items, and the first row of the starting list is
        // selected.
        EXPECT_EQ(tabs->isTabVisible(0), !c.documents.isEmpty());
        EXPECT_EQ(tabs->isTabVisible(1), !c.templates.isEmpty());
        EXPECT_EQ(tabs->currentIndex(), c.activeTab);
        QListWidget *active = c.activeTab == 0 ? documents : models;
        EXPECT_EQ(active->currentRow(), 0);
    }
}

TEST_F(InitAssistTest, ChoicesOfEachKind) {
    writeTemplates();
    struct Case {
        int tab;
        QString item;
        int choice, familyCode;
        QString file;
    };
    // A blank page and a family both give choice 1, and only the family sets a code (−1
    // otherwise). A template gives choice 2 and its full path.
    const Case cases[] = {
        {0, QStringLiteral("Página em Branco"), 1, -1, {}},
        {0, QStringLiteral("Cartoes"), 1, dialog_test::kCardFamily, {}},
        {1, QStringLiteral("largo.etm"), 2, -1, folder.path(QStringLiteral("modelos/largo.etm"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        TInitAssist wizard;
        onNextModal([&](QDialog *d) {
            get<QTabWidget>(d, "PageControl1")->setCurrentIndex(c.tab);
            select(get<QListWidget>(d, c.tab == 0 ? "ListView1" : "ListView2"), c.item);
            QTest::mouseClick(get<QPushButton>(d, "btnOk"), Qt::LeftButton);
        });
        // Run returns true when the wizard closes through OK.
        ASSERT_TRUE(wizard.Run(13));
        EXPECT_EQ(wizard.FChoice, c.choice);
        EXPECT_EQ(wizard.FFamilyCode, c.familyCode);
        // cleanPath makes paths with redundant separators or dots compare equal.
        EXPECT_EQ(QDir::cleanPath(wizard.FChosenFile), QDir::cleanPath(c.file));
    }
}

// No writeTemplates call here, so with flag 1 neither tab has anything to show.
TEST_F(InitAssistTest, OkWithoutASelectionAsksForOne) {
    // Templates only, and no "modelos" folder: nothing to choose at all.
    TInitAssist wizard;
    bool stayed = false;
    onNextModal([&](QDialog *d) {
        EXPECT_FALSE(get<QTabWidget>(d, "PageControl1")->isTabVisible(0));
        EXPECT_FALSE(get<QTabWidget>(d, "PageControl1")->isTabVisible(1));
        QTest::mouseClick(get<QPushButton>(d, "btnOk"), Qt::LeftButton);
        // Read right after OK: the wizard must still be open while the error is shown. Cancel then
        // closes it, and Run returns false.
        stayed = d->isVisible();
        QTest::mouseClick(get<QPushButton>(d, "btnCancelar"), Qt::LeftButton);
    });
    EXPECT_FALSE(wizard.Run(1));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(user->shown.size(), 1);
    EXPECT_EQ(user->shown[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(user->shown[0].text, QStringLiteral("Selecione um dos items!"));
    EXPECT_EQ(user->shown[0].icon, plat::MsgIcon::Question);
}

TEST_F(InitAssistTest, TemplatePreviewShowsTheLabelAndClearsOnABadFile) {
    writeTemplates();
    TInitAssist wizard;
    // Sized, shown and exposed before any geometry is read, so the frame and panel have real
    // sizes.
    wizard.resize(600, 400);
    wizard.Fill(13);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    auto *frame = get<veltora::TPreviewFrame>(&wizard, "PreviewFrame");
    auto *models = get<QListWidget>(&wizard, "ListView2");
    EXPECT_FALSE(frame->isVisible());  // not on "Documentos"

    get<QTabWidget>(&wizard, "PageControl1")->setCurrentIndex(1);
    select(models, QStringLiteral("largo.etm"));
    ASSERT_TRUE(frame->isVisible());
    auto *panel = get<veltora::TDesignSurface>(&wizard, "PreviewPanel");
    ASSERT_TRUE(panel->isVisible());
    // A 100 x 50 label, as large as the frame allows, in its middle.
    EXPECT_NEAR(double(panel->width()) / panel->height(), 2.0, 0.05);
    const QRect inside = frame->contentsRect();
    EXPECT_TRUE(inside.contains(panel->geometry()));
    EXPECT_LE(std::abs((panel->geometry().center() - inside.center()).x()), 1);
    // Place reports the rectangle the frame gave the panel.
    EXPECT_EQ(frame->Place(), panel->geometry());

    select(models, QStringLiteral("Alto.ETM"));
    // 40 / 80 = 0.5.
    EXPECT_NEAR(double(panel->width()) / panel->height(), 0.5, 0.05);

    select(models, QStringLiteral("ruim.etm"));
    // A file that cannot be read hides the panel and empties Place, and shows the user no message.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(frame->Place().isEmpty());
    EXPECT_TRUE(user->shown.isEmpty());
}

// The wizard is never shown, so isHidden is used: it reports explicit hiding, whereas isVisible
// would be false either way.
TEST_F(InitAssistTest, LogoStripShowsOnlyWithALogo) {
    TInitAssist wizard;
    auto *logo = get<QWidget>(&wizard, "Image1");
    QPixmap picture(120, 30);
    picture.fill(Qt::blue);
    wizard.SetLogo(picture);
    EXPECT_FALSE(logo->isHidden());
    wizard.SetLogo(QPixmap());
    EXPECT_TRUE(logo->isHidden());
}

}  // namespace
