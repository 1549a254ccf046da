// The dialogs that pick a field or a counter and answer its placeholder.
#include "designer/dialogs/TIncluirCampo.h"
#include "designer/dialogs/TIncluirContador.h"
#include "designer/model/TObjectManager.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/support/ModalDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using testing_support::child;
using testing_support::onNextModal;

namespace {

// A placeholder is a field or counter name between these two characters, e.g. kOpen + "Cidade" +
// kClose.
const QChar kOpen(0xAB), kClose(0xBB);

struct Row {
    QString name, detail;
};

// The rows a dialog lists, read from its list.
QList<Row> rows(QDialog *dialog) {
    QList<Row> out;
    // When the list is not found, the loop never runs and no rows are returned.
    auto *list = child<QTreeWidget>(dialog, QStringLiteral("ListView1"));
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        out.append({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)});
    return out;
}

QPoint rowCentre(QTreeWidget *list, int row) {
    return list->visualItemRect(list->topLevelItem(row)).center();
}

class FieldDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto ui = std::make_unique<plat::ScriptedUserInteraction>();
        user = ui.get();
        plat::setUi(std::move(ui));
    }
    void TearDown() override { plat::setUi(nullptr); }

    // A document whose source answers these fields (Display, Name), then nothing.
    void fields(QList<Row> list) {
        // Only an index inside the list sets name and detail. Beyond it, both are left as the
        // dialog passed them, which the tests rely on to end the listing.
        document.OnFieldInfo = [list](veltora::TObjectManager &, const QString &, int32_t index, QString &detail,
                                      QString &name) {
            if (index < list.size()) {
                name = list[index].name;
                detail = list[index].detail;
            }
        };
    }

    plat::ScriptedUserInteraction *user = nullptr;
    veltora::TObjectManager document;
};

TEST_F(FieldDialogsTest, ListsTheSourcesFieldsAndIncludesTheOneDoubleClicked) {
    // Three rows are expected. The name holding kClose is dropped. A row with only a detail
    // ("CEP") is still listed. The row with both empty ends the listing, so "Depois" is never
    // listed.
    fields({{QStringLiteral("Nome"), QStringLiteral("NOME")},
            {QStringLiteral("Cidade"), QString()},  // listed although it has no description
            {QStringLiteral("Mal") + kClose + QStringLiteral("formado"), QStringLiteral("X")},
            {QString(), QStringLiteral("CEP")},
            {QString(), QString()},  // the end of the list
            {QStringLiteral("Depois"), QStringLiteral("DEPOIS")}});
    TIncluirCampo dialog;
    dialog.SetDataSourceName(QStringLiteral("Pessoas"));
    QList<Row> listed;
    bool includeEnabledBefore = true;
    onNextModal([&](QDialog *d) {
        listed = rows(d);
        EXPECT_EQ(child<QLabel>(d, QStringLiteral("Label2"))->text(), QStringLiteral("Pessoas"));
        includeEnabledBefore = child<QPushButton>(d, QStringLiteral("btnIncluir"))->isEnabled();
        auto *list = child<QTreeWidget>(d, QStringLiteral("ListView1"));
        // The click chooses row 1, Cidade, and the double click includes it, which makes Execute
        // return 1.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    });
    EXPECT_EQ(dialog.Execute(document), 1);
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0].name, QStringLiteral("Nome"));
    EXPECT_EQ(listed[0].detail, QStringLiteral("NOME"));
    EXPECT_EQ(listed[1].name, QStringLiteral("Cidade"));
    EXPECT_EQ(listed[2].detail, QStringLiteral("CEP"));
    EXPECT_TRUE(includeEnabledBefore) << "the first row is chosen from the start";
    EXPECT_EQ(dialog.Placeholder(), kOpen + QStringLiteral("Cidade") + kClose);
}

// The first field is chosen when the dialog opens, so Enter includes it, and every field of a
// source shows without scrolling.
TEST_F(FieldDialogsTest, EnterIncludesTheFirstFieldAndAllFieldsShow) {
    // Nine fields must all fit in the list's viewport.
    QList<Row> list;
    for (const char *name : {"Codigo", "Nome", "Endereco", "Bairro", "Cidade", "Estado", "CEP", "Telefone", "Email"})
        list.append({QString::fromLatin1(name), QString::fromLatin1(name).toUpper()});
    fields(list);
    TIncluirCampo dialog;
    int hidden = -1;
    onNextModal([&](QDialog *d) {
        auto *view = child<QTreeWidget>(d, QStringLiteral("ListView1"));
        hidden = 0;
        // A row counts as hidden when its rectangle is not wholly inside the viewport.
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            hidden += !view->viewport()->rect().contains(view->visualItemRect(view->topLevelItem(i)));
        QTest::keyClick(view, Qt::Key_Return);
        // Rejecting only when Enter left the dialog open ends a failing test instead of leaving
        // the modal waiting. Execute then does not return 1.
        if (d->isVisible()) d->reject();
    });
    EXPECT_EQ(dialog.Execute(document), 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(dialog.Placeholder(), kOpen + QStringLiteral("Codigo") + kClose);
}

TEST_F(FieldDialogsTest, CancelOrAnEmptySourceGivesNoPlaceholder) {
    TIncluirCampo dialog;
    QList<Row> listed{{QStringLiteral("x"), QStringLiteral("y")}};
    onNextModal([&](QDialog *d) {
        listed = rows(d);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btnCancelar")), Qt::LeftButton);
    });
    // Cancel gives 2. With no OnFieldInfo set, the list stays empty and no placeholder is made.
    EXPECT_EQ(dialog.Execute(document), 2);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_TRUE(dialog.Placeholder().isEmpty());
}

TEST_F(FieldDialogsTest, ASourceThatNeverEndsIsListedUpToTheLimit) {
    int asked = 0;
    // Every index gets a name, so the source never ends. The dialog must stop itself after asking
    // exactly MaxFields times.
    document.OnFieldInfo = [&asked](veltora::TObjectManager &, const QString &, int32_t index, QString &, QString &name) {
        ++asked;
        name = QStringLiteral("F%1").arg(index);
    };
    TIncluirCampo dialog;
    int listed = 0;
    onNextModal([&](QDialog *d) {
        listed = int(rows(d).size());
        d->reject();
    });
    dialog.Execute(document);
    EXPECT_EQ(listed, TIncluirCampo::MaxFields);
    EXPECT_EQ(asked, TIncluirCampo::MaxFields);
}

TEST_F(FieldDialogsTest, TheCounterDialogAsksForARowAndStaysOpen) {
    TIncluirContador dialog;
    QList<Row> listed;
    bool openAfterEmptyClick = false;
    onNextModal([&](QDialog *d) {
        listed = rows(d);
        // A counter has no source: neither its name nor its icon stand above the list.
        EXPECT_FALSE(child<QLabel>(d, QStringLiteral("Image1"))->isVisible());
        EXPECT_FALSE(child<QLabel>(d, QStringLiteral("Label2"))->isVisible());
        auto *include = child<QPushButton>(d, QStringLiteral("btnIncluir"));
        auto *list = child<QTreeWidget>(d, QStringLiteral("ListView1"));
        // The first row is chosen at the start; a Ctrl+click takes it back.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(list, 0));
        QTest::mouseClick(include, Qt::LeftButton);
        openAfterEmptyClick = d->isVisible();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
        QTest::mouseClick(include, Qt::LeftButton);
    });
    // Counters come as a plain name list, with "Contador" as each row's detail. Row 1, Serie,
    // becomes the placeholder.
    EXPECT_EQ(dialog.Execute({QStringLiteral("Lote"), QStringLiteral("Serie")}), 1);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[1].detail, QStringLiteral("Contador"));
    EXPECT_TRUE(openAfterEmptyClick);
    EXPECT_EQ(user->messages(), QStringList{QStringLiteral("Selecione um contador da lista")});
    EXPECT_EQ(user->shown[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(dialog.Placeholder(), kOpen + QStringLiteral("Serie") + kClose);
}

TEST_F(FieldDialogsTest, EnterIncludesTheFirstCounter) {
    TIncluirContador dialog;
    onNextModal([](QDialog *d) {
        QTest::keyClick(child<QTreeWidget>(d, QStringLiteral("ListView1")), Qt::Key_Return);
        // Enter on the list includes the row chosen at the start, Lote, without any message.
        if (d->isVisible()) d->reject();
    });
    EXPECT_EQ(dialog.Execute({QStringLiteral("Lote"), QStringLiteral("Serie")}), 1);
    EXPECT_EQ(dialog.Placeholder(), kOpen + QStringLiteral("Lote") + kClose);
    EXPECT_TRUE(user->messages().isEmpty());
}

}  // namespace
