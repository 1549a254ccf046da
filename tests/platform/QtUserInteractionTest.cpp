// The real dialogs behind the user-interaction layer: a secret asked of the user is never shown,
// and a message belongs to the window the user sees.
#include "platform/widgets/QtUserInteraction.h"
#include "platform/widgets/UserWindow.h"
#include "tests/support/ModalDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// echo is the echo mode the input dialog must use for that kind of query.
struct QueryCase {
    const char *name;
    bool secret;
    QLineEdit::EchoMode echo;
};

TEST(QtUserInteraction, TextQueriesShowWhatIsTypedAndSecretsDoNot) {
    const QueryCase cases[] = {
        {"plain text", false, QLineEdit::Normal},
        {"password", true, QLineEdit::Password},
    };
    for (const QueryCase &c : cases) {
        SCOPED_TRACE(c.name);
        plat::QtUserInteraction ui;
        // Starts at NoEcho, which neither case expects, so a dialog that never appeared fails the
        // final check.
        QLineEdit::EchoMode shown = QLineEdit::NoEcho;
        // The callback runs on the next modal dialog the query opens. It reads the echo mode,
        // fills in the answer and accepts, so the query returns without a user.
        testing_support::onNextModal([&](QDialog *dialog) {
            auto *input = qobject_cast<QInputDialog *>(dialog);
            ASSERT_NE(input, nullptr);
            shown = input->textEchoMode();
            input->setTextValue(QStringLiteral("s3gredo"));
            input->accept();
        });
        QString value;
        const bool ok = c.secret ? ui.passwordQuery(QStringLiteral("Senha"), QStringLiteral("Senha:"), value)
                                 : ui.inputQuery(QStringLiteral("Nome"), QStringLiteral("Nome:"), value);
        // Confirms that the queued modal callback actually ran.
        EXPECT_TRUE(testing_support::modalActionsDone());
        EXPECT_TRUE(ok);
        EXPECT_EQ(value, QStringLiteral("s3gredo"));
        EXPECT_EQ(shown, c.echo);
    }
}

TEST(QtUserInteraction, AMessageAfterAClosedDialogBelongsToTheWindowThatOwnedIt) {
    // The window system may keep a dialog that has just closed active for a moment.
    QWidget host;
    host.setGeometry(100, 100, 700, 500);
    host.show();
    // The child dialog is shown, made active, hidden and then forced active again. This reproduces
    // a window system that keeps a just-closed dialog active.
    QDialog closed(&host);
    closed.show();
    closed.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&closed));
    closed.hide();
    QApplication::setActiveWindow(&closed);
    // Some window systems move activation at once, so this setup cannot be built there and the
    // test is skipped.
    if (QApplication::activeWindow() != &closed)
        GTEST_SKIP() << "this window system moved the focus at once";
    // userWindow must look past the hidden active dialog to the visible window that owns it.
    EXPECT_EQ(plat::userWindow(), &host);
    QWidget *owner = nullptr;
    testing_support::onNextModal([&](QDialog *box) {
        owner = box->parentWidget();
        // Rejecting closes the box so that messageBox returns.
        box->reject();
    });
    // Ok is passed both as the buttons and as the default button; only the box's parent is
    // checked.
    plat::QtUserInteraction().messageBox(QStringLiteral("Aviso"), QStringLiteral("Pronto"), plat::MsgIcon::Information,
                                         plat::Ok, plat::Ok);
    EXPECT_EQ(owner, &host);
}

}  // namespace
