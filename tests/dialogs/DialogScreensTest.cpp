#include "designer/dialogs/DialogScreens12.h"
#include "tests/dialogs/DialogTestFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>

namespace {

using dialog_test::DialogTest;

// Every caption of every dialog fits at the dialog's starting size and every control has a name. With VELTORA_SCREENSHOT_DIR
// set, the pictures are also written there to be looked at.
TEST_F(DialogTest, DialogCaptionsAreNeverClipped) {
    const QString out = qEnvironmentVariable("VELTORA_SCREENSHOT_DIR");
    QStringList shot;
    writeTemplate(QStringLiteral("endereco.etm"), 90, 40);
    veltora::showConfigScreens([&](QWidget *dialog, const QString &name) {
        shot << name;
        SCOPED_TRACE(name.toStdString());
        EXPECT_GE(dialog->width(), dialog->minimumSizeHint().width());
        EXPECT_GE(dialog->height(), dialog->minimumSizeHint().height());
        for (QWidget *w : dialog->findChildren<QWidget *>()) {
            if (!w->isVisible() || !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w))) continue;
            if (auto *label = qobject_cast<QLabel *>(w); label && (label->wordWrap() || label->text().isEmpty())) continue;
            if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->text().isEmpty()) continue;
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString() << " "
                                                                << w->metaObject()->className();
        }
        // Screen readers find every control by a name: its text, its label (buddy) or its own.
        for (QWidget *w : dialog->findChildren<QWidget *>()) {
            const bool interactive = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                                     qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w);
            // A column header belongs to its list, which carries the name.
            if (!interactive || !w->isVisible() || qobject_cast<QHeaderView *>(w)) continue;
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(w);
            ASSERT_TRUE(node);
            EXPECT_FALSE(node->text(QAccessible::Name).isEmpty())
                << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
        if (!out.isEmpty()) dialog->grab().save(QDir(out).filePath(name + QStringLiteral(".png")));
    });
    EXPECT_TRUE(shot.contains(QStringLiteral("config-documentos")));
    EXPECT_TRUE(shot.contains(QStringLiteral("config-impressos")));
    EXPECT_TRUE(shot.contains(QStringLiteral("wizard-documentos")));
    EXPECT_TRUE(shot.contains(QStringLiteral("wizard-modelos")));
    EXPECT_TRUE(shot.contains(QStringLiteral("open-document")));
    EXPECT_TRUE(shot.contains(QStringLiteral("import-templates")));
}

}  // namespace
