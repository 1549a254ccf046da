// "Alinhamento" and "Escalonar" on the selected objects of a document.
#include "designer/dialogs/TfrmAlign.h"
#include "designer/dialogs/TfrmScale.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ModalDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace veltora;
using testing_support::child;

namespace {

class AlignScaleTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        setLabelSize(100, 60);
        // setUi takes the owning pointer, and the raw pointer is kept so the tests can read the
        // messages the dialogs show.
        auto scripted = std::make_unique<plat::ScriptedUserInteraction>();
        user = scripted.get();
        plat::setUi(std::move(scripted));
        first = rect(10, 20, 40, 30);
        second = rect(80, 50, 20, 60);
    }
    // The scripted interaction is uninstalled so later tests do not report through this fixture's
    // object.
    void TearDown() override { plat::setUi(nullptr); }

    void selectBoth() {
        manager->SelectOnly(first);
        manager->Select(second);
    }
    // ASSERT_NE inside a void helper only returns from the helper, so the test goes on after a
    // missing button while still failing.
    static void click(QWidget *dialog, const QString &name) {
        QAbstractButton *button = child<QAbstractButton>(dialog, name);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    plat::ScriptedUserInteraction *user = nullptr;
    TDragObj *first = nullptr;
    TDragObj *second = nullptr;
};

// With one object selected only modes 0 and 4 of each group are enabled; with two, all five are,
// and mode 0 is checked by default either way.
TEST_F(AlignScaleTest, OneObjectCanOnlyBeCentredOnThePage) {
    for (const bool several : {false, true}) {
        manager->SelectOnly(first);
        if (several)
            manager->Select(second);
        TfrmAlign dialog(*manager);
        dialog.show();
        for (const QString &group : {QStringLiteral("Horz"), QStringLiteral("Vert")}) {
            for (int mode = 0; mode < 5; ++mode) {
                auto *button = child<QRadioButton>(&dialog, group + QString::number(mode));
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->isEnabled(), several || mode == 0 || mode == 4) << group.toStdString() << mode;
            }
            EXPECT_TRUE(child<QRadioButton>(&dialog, group + u'0')->isChecked());
        }
    }
}

TEST_F(AlignScaleTest, ApplyAlignsAgainAtEveryPressAndStaysOpen) {
    selectBoth();
    TfrmAlign dialog(*manager);
    dialog.show();
    click(&dialog, QStringLiteral("Horz2"));  // "Lados Esquerdos"
    click(&dialog, QStringLiteral("Vert3"));  // "Base"
    click(&dialog, QStringLiteral("btnAplicar"));
    // Left sides take the common left edge 10, and bottoms take the lowest bottom, 50 + 60 = 110,
    // so the first object's top becomes 110 - 30 = 80.
    EXPECT_EQ(first->BoundsRect(), QRect(10, 80, 40, 30));
    EXPECT_EQ(second->BoundsRect(), QRect(10, 50, 20, 60));
    // The first object is moved away so the second Apply has to align again, back to 10, 80.
    first->SetBounds(QRect(70, 0, 40, 30));
    click(&dialog, QStringLiteral("btnAplicar"));
    EXPECT_EQ(first->BoundsRect(), QRect(10, 80, 40, 30));
    EXPECT_TRUE(dialog.isVisible());

    // After the Cancel click the choice of Horz1 is dropped, and the last applied bounds stay.
    click(&dialog, QStringLiteral("Horz1"));  // "Centralizar": centre of 10..110 is 60
    click(&dialog, QStringLiteral("btnCancel"));
    EXPECT_EQ(first->BoundsRect(), QRect(10, 80, 40, 30));  // cancelled: not applied
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(AlignScaleTest, OkAlignsAndCloses) {
    selectBoth();
    TfrmAlign dialog(*manager);
    dialog.show();
    click(&dialog, QStringLiteral("Horz3"));  // "Lados Direitos"
    click(&dialog, QStringLiteral("Vert2"));  // "Topo"
    click(&dialog, QStringLiteral("btnOk"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Right sides align to the rightmost right edge, 80 + 20 = 100, so the first object's x
    // becomes 100 - 40 = 60; tops align to the highest top, 20.
    EXPECT_EQ(first->BoundsRect(), QRect(60, 20, 40, 30));
    EXPECT_EQ(second->BoundsRect(), QRect(80, 20, 20, 60));
}

TEST_F(AlignScaleTest, ScaleValueEditsFollowTheModes) {
    TfrmScale dialog(*manager);
    dialog.show();
    auto *edit = child<QLineEdit>(&dialog, QStringLiteral("Edit1"));
    ASSERT_NE(edit, nullptr);
    // Indexed by mode: only modes 1 and 2 enable Edit1. The modes are clicked out of order so each
    // one has to switch the edit both on and off.
    const bool takesValue[] = {false, true, true, false, false};
    for (int mode : {1, 3, 2, 4, 0}) {
        click(&dialog, QStringLiteral("Width") + QString::number(mode));
        EXPECT_EQ(edit->isEnabled(), takesValue[mode]) << mode;
        EXPECT_EQ(dialog.WidthMode(), mode);
    }
    // Height mode is still 0, so its edit stays disabled whatever the width mode is.
    EXPECT_FALSE(child<QLineEdit>(&dialog, QStringLiteral("Edit2"))->isEnabled());
}

// 4 pixels a millimetre: 10 mm absolute is 40 pixels.
TEST_F(AlignScaleTest, ScaleResults) {
    struct Case {
        const char *widthMode, *widthText, *heightMode, *heightText;
        QRect first, second;
    };
    // Width1 "10" gives 40 pixels for the second object. Height2 "50" halves both top and height
    // (20 to 10 and 30 to 15; 50 to 25 and 60 to 30). Width3 raises every width to the largest
    // (40), and Height4 lowers every height to the smallest (30).
    const Case cases[] = {
        {"Width1", "10", "Height0", "", QRect(10, 20, 40, 30), QRect(80, 50, 40, 60)},
        {"Width0", "", "Height2", "50", QRect(10, 10, 40, 15), QRect(80, 25, 20, 30)},
        // The extremes ignore the edit, whatever it holds.
        {"Width3", "abc", "Height4", "", QRect(10, 20, 40, 30), QRect(80, 50, 40, 30)},
        {"Width0", "", "Height0", "", QRect(10, 20, 40, 30), QRect(80, 50, 20, 60)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.widthMode + std::string(" ") + c.heightMode);
        first->SetBounds(QRect(10, 20, 40, 30));
        second->SetBounds(QRect(80, 50, 20, 60));
        selectBoth();
        TfrmScale dialog(*manager);
        dialog.show();
        // setText is used because Edit1 may still be disabled here, and a disabled edit ignores
        // typed keys; this is how "abc" reaches the edit in the Width3 case.
        child<QLineEdit>(&dialog, QStringLiteral("Edit1"))->setText(QString::fromLatin1(c.widthText));
        click(&dialog, QString::fromLatin1(c.widthMode));
        click(&dialog, QString::fromLatin1(c.heightMode));
        QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("Edit2")), QString::fromLatin1(c.heightText));
        click(&dialog, QStringLiteral("btnOk"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(first->BoundsRect(), c.first);
        EXPECT_EQ(second->BoundsRect(), c.second);
    }
    // Even "abc" under Width3 produced no message, so the extreme modes do not read the edit.
    EXPECT_TRUE(user->messages().isEmpty());
}

// Values of 0 or below made objects of no size, or inside out, that could no longer be grabbed.
TEST_F(AlignScaleTest, ScaleRefusesValuesThatAreNoPositiveWholeNumbers) {
    selectBoth();
    // The empty text, letters, zero, a negative and a comma fraction are each refused, in both
    // modes that read the edit.
    for (const char *text : {"", "abc", "0", "-5", "1,5"}) {
        for (const char *mode : {"Width1", "Width2"}) {
            SCOPED_TRACE(std::string(mode) + " '" + text + "'");
            // The record of shown messages lasts across iterations, so it is cleared to count just
            // this dialog's one message.
            user->shown.clear();
            TfrmScale dialog(*manager);
            dialog.show();
            click(&dialog, QString::fromLatin1(mode));
            QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("Edit1")), QString::fromLatin1(text));
            click(&dialog, QStringLiteral("btnOk"));
            // The refused OK leaves the dialog open and the objects unchanged.
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(user->shown.size(), 1);
            EXPECT_EQ(user->shown.front().caption, QStringLiteral("Erro"));
            EXPECT_EQ(user->shown.front().text, QStringLiteral("Digite valores válidos"));
            EXPECT_EQ(first->BoundsRect(), QRect(10, 20, 40, 30));
        }
    }
}

}  // namespace
