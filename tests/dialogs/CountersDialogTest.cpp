// The counters manager, driven as the user does: every change is in "counters.ini" at once.
#include "designer/dialogs/TfrmContadores.h"
#include "platform/Folders.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using testing_support::child;
using testing_support::onNextModal;

namespace {

// Each test starts without counters.ini and with a scripted user whose shown messages it reads;
// TearDown removes that user again.
class CountersDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing the file first means each test lists only what it writes itself, never counters
        // left by an earlier test.
        QFile::remove(file());
        auto ui = std::make_unique<plat::ScriptedUserInteraction>();
        // The raw pointer is kept before ownership moves to plat::setUi, and it stays usable until
        // TearDown replaces the ui.
        user = ui.get();
        plat::setUi(std::move(ui));
    }
    void TearDown() override { plat::setUi(nullptr); }
    static QString file() { return plat::settingsFile(QStringLiteral("counters.ini")); }

    // Queues the counter form: what it showed, then the texts typed (name first) and OK.
    void fillForm(QStringList typed, QStringList *shown = nullptr, bool *nameEnabled = nullptr) {
        // The lambda copies typed but keeps the two out-pointers, so the caller's variables must
        // outlive the modal it answers.
        onNextModal([typed, shown, nameEnabled](QDialog *d) {
            const QStringList names = {QStringLiteral("edtNome"), QStringLiteral("edtIncremento"),
                                       QStringLiteral("edtValor"), QStringLiteral("edtRepeticoes"),
                                       QStringLiteral("edtMascara")};
            // The field order (name, increment, value, repetitions, mask) gives the positions used
            // in typed and shown.
            for (int i = 0; i < names.size(); ++i) {
                auto *edit = child<QLineEdit>(d, names[i]);
                if (shown) *shown << edit->text();
                if (i == 0 && nameEnabled) *nameEnabled = edit->isEnabled();
                // A disabled edit is skipped, so in the change form the typed "ignorado" never
                // reaches the name. An empty entry still clears its field, so it ends up empty.
                if (i < typed.size() && edit->isEnabled()) {
                    edit->clear();
                    QTest::keyClicks(edit, typed[i]);
                }
            }
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btnOk")), Qt::LeftButton);
        });
    }

    QStringList listed(TfrmContadores &dialog) {
        QStringList out;
        auto *list = child<QTreeWidget>(&dialog, QStringLiteral("ListBox1"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            // Each row becomes "name|increment|value" from the first three columns, e.g.
            // "Lote|5|007".
            out << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
        }
        return out;
    }

    plat::ScriptedUserInteraction *user = nullptr;
};

TEST_F(CountersDialogTest, NewAndChangeWriteTheFileAndTheList) {
    // The file has only a value for Serie, so the list shows the default increment 1:
    // "Serie|1|10".
    testing_support::writeFile(file(), "[Contadores]\r\nSerie=10\r\n");
    TfrmContadores dialog;
    dialog.show();
    EXPECT_EQ(listed(dialog), QStringList{QStringLiteral("Serie|1|10")}) << "defaults of a missing increment";
    QStringList shownNew;
    fillForm({QStringLiteral("Lote"), QStringLiteral("5"), QStringLiteral("007"), QString(), QStringLiteral("L-0000")},
             &shownNew);
    QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("btnNovo")), Qt::LeftButton);
    // The new form opens with an empty name, increment 1, value 0, and empty repetitions and mask.
    EXPECT_EQ(shownNew, (QStringList{QString(), QStringLiteral("1"), QStringLiteral("0"), QString(), QString()}));
    EXPECT_EQ(listed(dialog), (QStringList{QStringLiteral("Serie|1|10"), QStringLiteral("Lote|5|007")}));
    // The value is written as typed, "007" with its zeros. The empty repetitions field is written
    // as 1, and each kind of setting gets its own section.
    EXPECT_EQ(testing_support::readFile(file()),
              QByteArray("[Contadores]\r\nSerie=10\r\nLote=007\r\n\r\n[Incrementos]\r\nLote=5\r\n\r\n"
                         "[Repeticoes]\r\nLote=1\r\n\r\n[Mascaras]\r\nLote=L-0000\r\n"));

    // "Alterar" on the chosen row (a double click does the same): the name cannot change.
    auto *list = child<QTreeWidget>(&dialog, QStringLiteral("ListBox1"));
    QStringList shownChange;
    bool nameEnabled = true;
    fillForm({QStringLiteral("ignorado"), QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("3"), QString()},
             &shownChange, &nameEnabled);
    // The first row is Serie, the counter that was already in the file.
    const QPoint row = list->visualItemRect(list->topLevelItem(0)).center();
    // The single click chooses the row before the double click opens the change form for it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(shownChange, (QStringList{QStringLiteral("Serie"), QStringLiteral("1"), QStringLiteral("10"), QString(), QString()}));
    EXPECT_FALSE(nameEnabled);
    EXPECT_EQ(listed(dialog), (QStringList{QStringLiteral("Serie|2|20"), QStringLiteral("Lote|5|007")}));
    EXPECT_TRUE(user->messages().isEmpty()) << user->messages().join(u'\n').toStdString();
    // Confirms the queued form was really shown and answered, not left waiting.
    EXPECT_TRUE(testing_support::modalActionsDone());
}

TEST_F(CountersDialogTest, RefusalsAreShownAndChangeNothing) {
    testing_support::writeFile(file(), "[Contadores]\r\nSerie=10\r\n");
    TfrmContadores dialog;
    const QByteArray before = testing_support::readFile(file());
    // "SERIE" differs from "Serie" only in case and is still refused as an existing counter.
    fillForm({QStringLiteral("SERIE")});
    QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("btnNovo")), Qt::LeftButton);
    // An eleven-digit increment is refused with the numeric message.
    fillForm({QStringLiteral("Novo"), QStringLiteral("99999999999")});
    QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("btnNovo")), Qt::LeftButton);
    // Alterar with no row chosen queues no form and only shows a message.
    QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("btnAlterar")), Qt::LeftButton);
    EXPECT_EQ(user->messages(), (QStringList{QStringLiteral("Este contador já existe"),
                                             QStringLiteral("O valor do contador e incremento devem ser númericos"),
                                             QStringLiteral("Escolha um contador da lista")}));
    // Each of the three refusals is shown under the caption "Erro".
    for (const auto &shown : user->shown) EXPECT_EQ(shown.caption, QStringLiteral("Erro"));
    EXPECT_EQ(testing_support::readFile(file()), before);
    EXPECT_EQ(listed(dialog), QStringList{QStringLiteral("Serie|1|10")});
}

}  // namespace
