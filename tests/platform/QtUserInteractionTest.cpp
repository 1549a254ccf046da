// The real dialogs behind the user-interaction layer: a secret asked of the user is never shown.
#include "platform/widgets/QtUserInteraction.h"
#include "tests/support/ModalDialogs.h"

#include <QInputDialog>
#include <gtest/gtest.h>

namespace {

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
        QLineEdit::EchoMode shown = QLineEdit::NoEcho;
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
        EXPECT_TRUE(testing_support::modalActionsDone());
        EXPECT_TRUE(ok);
        EXPECT_EQ(value, QStringLiteral("s3gredo"));
        EXPECT_EQ(shown, c.echo);
    }
}

}  // namespace
