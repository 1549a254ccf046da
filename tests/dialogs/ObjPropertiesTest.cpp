// The "Objeto" dialog: every page read from an object, edited, applied, and what was applied
// saved and read back; the entries it refuses, the pictures it takes, "Incluir Campo".
#include "controls/TColorCombo.h"
#include "controls/TColorList.h"
#include "controls/TOwnerDrawCombo.h"
#include "designer/dialogs/TObjPageImage.h"
#include "designer/dialogs/TObjProperties.h"
#include "designer/model/PictureFile.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_FileMan.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_MapaRisc.h"
#include "designer/model/TObj_Ole.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TObj_Text.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace veltora;
using testing_support::child;

namespace {

// Puts red in the low byte, green in the next and blue in the third, which is the form in which
// object colours are stored and compared. For example, bgr(255, 255, 0) is 255 | 255 << 8 = 65535.
constexpr int32_t bgr(int red, int green, int blue) { return red | green << 8 | blue << 16; }

template <typename T>
T &data(const TDragObj &object) {
    // Reads the object's payload as T with no check. The caller must pick the T that matches the
    // kind the object was made with, as the cases pair okBarcode with TObj_Barcode, okRiskMap with
    // TObj_MapaRisc and so on.
    return *static_cast<T *>(object.Data());
}

// Each test gets a fresh manager and dialog. Objects added during one test stay in the same
// manager, so add selects only the newest one and the dialog always works on the last object made.
class ObjPropertiesTest : public ::testing::Test {
public:
    void SetUp() override {
        // Fixes the pixels per millimetre at 4 in both directions, so the sizes and widths the
        // tests compare do not depend on the machine's display.
        TScreenMetrics::SetPixelsPerMm(4.0, 4.0);
        // Installs the scripted interaction as the process-wide UI, so messages and file and
        // colour prompts are recorded and answered from its queues. Ownership passes to setUi, and
        // user is a non-owning pointer kept for queuing answers and reading what was shown.
        auto scripted = std::make_unique<plat::ScriptedUserInteraction>();
        user = scripted.get();
        plat::setUi(std::move(scripted));
    }

    TDragObj &add(uint8_t kind, const QString &data = {}) {
        // Every object gets the same rectangle. The data string goes straight to CreateObject; the
        // picture-saving test passes a file path there.
        TDragObj *object = manager.CreateObject(kind, QRect(10, 10, 120, 60), data, false);
        // Only the new object is selected, because earlier objects from the same test are still in
        // the manager and the dialog works on the selection, whose front ShadowBoxesMoveTogether
        // reads back.
        manager.SelectOnly(object);
        return *object;
    }

    template <typename T>
    T *find(const QString &name) {
        return child<T>(&dialog, name);
    }

    void choose(const QString &comboName, int index) {
        auto *combo = find<QComboBox>(comboName);
        // setCurrentIndex does not emit QComboBox::activated, which Qt sends only for a user's
        // pick. The signal is emitted by hand so the dialog's reaction to a pick runs, such as the
        // width reset checked in DashedStyleResetsAWideBorder.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    plat::ScriptedUserInteraction *user = nullptr;
    TObjectManager manager;
    // Declared after manager, so the dialog is destroyed before the manager it was prepared from.
    TObjProperties dialog;
};

// One page: how the object starts, what the user does in the dialog, and what the object must
// hold afterwards (checked after "Aplicar" and again after saving and reading the document).
struct RoundTrip {
    const char *name;
    uint8_t kind;
    // The page that Prepare opens on.
    int page;
    // Null means the object keeps the defaults it was created with.
    std::function<void(TDragObj &)> setup;
    std::function<void(ObjPropertiesTest &)> edit;
    // Runs twice: on the live object after Apply, and on the matching object of the reloaded
    // document.
    std::function<void(const TDragObj &)> check;
};

}  // namespace

TEST_F(ObjPropertiesTest, EveryPageAppliesWhatWasEditedAndTheDocumentKeepsIt) {
    const std::vector<RoundTrip> cases = {
        {"border width and colour kept", okRectangle, TObjProperties::BorderPage,
         [](TDragObj &o) {
             o.Pen().Width = 3;
             o.Pen().Color = bgr(86, 52, 18);
         },
         [](ObjPropertiesTest &t) {
             // The stored width 3 appears as the entry "4 pts.", so the list text is not the
             // stored number. The custom flag shows that a colour outside the list's fixed entries
             // was loaded.
             EXPECT_EQ(t.find<QComboBox>("WidthList")->currentText(), "4 pts.");
             EXPECT_TRUE(t.find<TColorList>("BorderColor")->IsCustom());
         },
         [](const TDragObj &o) {
             EXPECT_EQ(o.Pen().Width, 3);
             EXPECT_EQ(o.Pen().Color, bgr(86, 52, 18));
             EXPECT_EQ(o.Pen().Style, 0);
         }},
        {"border off, fill pattern and colour", okEllipse, TObjProperties::FillPage,
         [](TDragObj &o) { o.Brush().Style = 4; },
         [](ObjPropertiesTest &t) {
             // The stored brush style 4 appears at index 3, and picking index 5 below stores style
             // 6, so the list index is one less than the stored style.
             EXPECT_EQ(t.find<QComboBox>("FillStyleList")->currentIndex(), 3);
             // Turning the border group off is expected to store pen style 5, which check reads
             // back.
             t.find<QGroupBox>("BorderSwitch")->setChecked(false);
             t.choose("FillStyleList", 5);
             t.find<TColorList>("FillColor")->setCurrentRow(6);
         },
         [](const TDragObj &o) {
             EXPECT_EQ(o.Pen().Style, 5);
             EXPECT_EQ(o.Brush().Style, 6);
             EXPECT_EQ(o.Brush().Color, bgr(255, 255, 0));
         }},
        {"hollow fill and dotted border", okRoundRect, TObjProperties::BorderPage, nullptr,
         [](ObjPropertiesTest &t) {
             // Unchecking the fill group stores brush style 1, even though the dialog was opened
             // on the border page.
             t.find<QGroupBox>("FillSwitch")->setChecked(false);
             t.choose("StyleList", 2);
             t.find<QCheckBox>("ShadowBorder")->setChecked(true);
         },
         [](const TDragObj &o) {
             EXPECT_EQ(o.Brush().Style, 1);
             EXPECT_EQ(o.Pen().Style, 2);
             EXPECT_EQ(o.Shadow(), 1);
         }},
        {"font of simple text", okSimpleText, TObjProperties::FontPage, nullptr,
         [](ObjPropertiesTest &t) {
             // The font name is never changed, so the default "Arial" must survive. Colour entry
             // 12 is sent as an activation and is expected to store bgr(128, 0, 0).
             t.find<QComboBox>("SizeList")->setCurrentText("14");
             t.find<QToolButton>("btnBold")->setChecked(true);
             t.find<QToolButton>("btnStrikeOut")->setChecked(true);
             emit t.find<TColorCombo>("FontColor")->activated(12);
         },
         [](const TDragObj &o) {
             EXPECT_EQ(o.Font().Name, "Arial");
             EXPECT_EQ(o.Font().Size, 14);
             EXPECT_TRUE(o.Font().Bold);
             EXPECT_FALSE(o.Font().Italic);
             EXPECT_TRUE(o.Font().StrikeOut);
             EXPECT_EQ(o.Font().Color, bgr(128, 0, 0));
         }},
        {"barcode type, code, scale, height, rotation", okBarcode, TObjProperties::ObjectPage,
         [](TDragObj &o) { data<TObj_Barcode>(o).SetCode(4, "ABC"); },
         [](ObjPropertiesTest &t) {
             // SetCode(4, "ABC") must load as the "Code 39" entry, with the scale bar at 2, before
             // any edit.
             EXPECT_EQ(t.find<QLineEdit>("BarcodeCode")->text(), "ABC");
             EXPECT_EQ(t.find<QComboBox>("BarcodeType")->currentText(), "Code 39");
             EXPECT_EQ(t.find<QScrollBar>("ScaleBar")->value(), 2);
             t.find<QComboBox>("BarcodeType")->setCurrentIndex(1);
             t.find<QLineEdit>("BarcodeCode")->setText("7891234567895");
             // A negative bar value is stored unchanged: -3 on the bar becomes Scale() == -3.0.
             t.find<QScrollBar>("ScaleBar")->setValue(-3);
             t.find<QScrollBar>("HeightBar")->setValue(150);
             t.find<QRadioButton>("BarcodeRotation3")->click();
         },
         [](const TDragObj &o) {
             const auto &b = data<TObj_Barcode>(o);
             EXPECT_EQ(b.Symbology(), 1);
             EXPECT_EQ(b.Code(), "7891234567895");
             EXPECT_EQ(b.Scale(), -3.0);
             EXPECT_EQ(b.HeightPercent(), 150);
             EXPECT_EQ(b.Rotation(), 3);
         }},
        {"artistic text and rotation", okArtText, TObjProperties::ObjectPage, nullptr,
         [](ObjPropertiesTest &t) {
             // The text mixes accented letters with a «…» field placeholder, and must come back as
             // the same QString after Apply and after reload.
             t.find<QLineEdit>("ArtTextEdit")->setText("Olá «NOME»");
             t.find<QRadioButton>("TextRotation1")->click();
         },
         [](const TDragObj &o) {
             EXPECT_EQ(data<TObj_Text>(o).Text(), "Olá «NOME»");
             EXPECT_EQ(data<TObj_Text>(o).Rotation(), 1);
         }},
        {"text box rich text", okTextBox, TObjProperties::ObjectPage, nullptr,
         [](ObjPropertiesTest &t) {
             auto *editor = t.find<QTextEdit>("TextEditor");
             // The text is typed with QTest so it goes through the editor's key input. Selecting
             // all before pressing bold means the stored RTF must carry the bold control word \b
             // as well as the typed words.
             QTest::keyClicks(editor, "Linha um");
             editor->selectAll();
             t.find<QToolButton>("TextBold")->click();
         },
         [](const TDragObj &o) {
             const QByteArray rtf = data<TObj_Text>(o).RichText();
             EXPECT_TRUE(rtf.contains("Linha um")) << rtf.constData();
             EXPECT_TRUE(rtf.contains("\\b")) << rtf.constData();
         }},
        {"line direction", okLine, TObjProperties::ObjectPage, nullptr,
         [](ObjPropertiesTest &t) { t.find<QRadioButton>("LineDirection3")->click(); },
         [](const TDragObj &o) { EXPECT_EQ(data<TObj_Shape>(o).LineDir(), 3); }},
        {"risk map", okRiskMap, TObjProperties::ObjectPage, nullptr,
         [](ObjPropertiesTest &t) {
             // Only risks 1 and 4 are ticked, so Risk(0) stays 0. ShowTotal stays 0 because its
             // box is never touched, while ShowCounts becomes 1.
             t.find<QCheckBox>("Risk1")->setChecked(true);
             t.find<QCheckBox>("Risk4")->setChecked(true);
             t.find<QLineEdit>("RiskCount1")->setText("12");
             t.find<QLineEdit>("RiskCount4")->setText("3");
             t.find<QLineEdit>("TotalCount")->setText("40");
             t.find<QCheckBox>("ShowCounts")->setChecked(true);
         },
         [](const TDragObj &o) {
             const auto &m = data<TObj_MapaRisc>(o);
             EXPECT_EQ(m.Risk(0), 0);
             EXPECT_EQ(m.Risk(1), 1);
             EXPECT_EQ(m.Risk(4), 1);
             EXPECT_EQ(m.Count(1), 12);
             EXPECT_EQ(m.Count(4), 3);
             EXPECT_EQ(m.Total(), 40);
             EXPECT_EQ(m.ShowTotal(), 0);
             EXPECT_EQ(m.ShowCounts(), 1);
         }},
        {"embedded object kept as stored", okOle, TObjProperties::ObjectPage,
         [](TDragObj &o) { data<TObj_Ole>(o).SetObjectData(QByteArray("stored object bytes")); },
         [](ObjPropertiesTest &t) {
             // With object bytes already stored, both insert and change are disabled, and Apply
             // must leave the bytes exactly as they were.
             EXPECT_FALSE(t.find<QPushButton>("btnOleInsert")->isEnabled());
             EXPECT_FALSE(t.find<QPushButton>("btnOleChange")->isEnabled());
         },
         [](const TDragObj &o) { EXPECT_EQ(data<TObj_Ole>(o).ObjectData(), QByteArray("stored object bytes")); }},
        {"filing label", okFileMan, TObjProperties::ObjectPage, nullptr,
         [](ObjPropertiesTest &t) {
             t.find<QLineEdit>("FileManCode")->setText("A1997");
             t.find<QCheckBox>("FmNoText")->setChecked(true);
             // Reversed is not touched, and check requires it to stay 0.
             t.find<QCheckBox>("FmYearStyle")->setChecked(true);
         },
         [](const TDragObj &o) {
             const auto &f = data<TObj_FileMan>(o);
             EXPECT_EQ(f.Code(), "A1997");
             EXPECT_EQ(f.NoText(), 1);
             EXPECT_EQ(f.YearStyle(), 1);
             EXPECT_EQ(f.Reversed(), 0);
         }},
    };

    // Each case adds its own object to the shared manager, so object i of the document belongs to
    // case i. The reload loop below depends on that order.
    for (const RoundTrip &c : cases) {
        SCOPED_TRACE(c.name);
        TDragObj &object = add(c.kind);
        if (c.setup)
            c.setup(object);
        // Prepare loads the selected object into the pages and opens the requested page. The edit
        // then acts directly on the widgets, and ApplyClick stores them.
        dialog.Prepare(manager, c.page);
        c.edit(*this);
        // ApplyClick returns false when an entry is refused, which ends the test at the case that
        // failed.
        ASSERT_TRUE(dialog.ApplyClick());
        c.check(object);
    }
    // No case may raise a message; if one does, every message is joined into the failure text.
    EXPECT_TRUE(user->messages().isEmpty()) << user->messages().join('|').toStdString();

    TObjectManager reloaded;
    // Saving and loading into a second manager checks that what Apply stored survives the
    // document's byte form. The count is asserted first so the indexing below stays in range.
    reloaded.LoadFromBytes(manager.SaveToBytes(false), false, false, false);
    ASSERT_EQ(reloaded.Objects().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string("reloaded: ") + cases[i].name);
        cases[i].check(*reloaded.Objects()[i]);
    }
}

// A pick in the style list runs the dialog's reaction. Index 1 drops width index 2 back to 0.
// Indices 0 and 3 leave the width alone, so width 1 survives style 3.
TEST_F(ObjPropertiesTest, DashedStyleResetsAWideBorder) {
    add(okRectangle);
    dialog.Prepare(manager, TObjProperties::BorderPage);
    auto *width = find<QComboBox>("WidthList");
    width->setCurrentIndex(2);
    choose("StyleList", 0);
    EXPECT_EQ(width->currentIndex(), 2);
    choose("StyleList", 1);
    EXPECT_EQ(width->currentIndex(), 0);
    width->setCurrentIndex(1);
    choose("StyleList", 3);
    EXPECT_EQ(width->currentIndex(), 1);
}

TEST_F(ObjPropertiesTest, PagesShownFollowTheObject) {
    // The expected outcome of Execute for each object kind and requested page. When executes is
    // false, Execute returns false without showing anything, so no modal handler is queued for
    // that row. A picture on the font page and a rectangle on the object page are such rows.
    struct Case {
        uint8_t kind;
        int page;
        bool executes;
        int tab;           // the active tab after opening
        int notebookPage;  // -1: not looked at
        bool fieldButton;
    };
    const Case cases[] = {
        {okPicture, TObjProperties::FontPage, false, 0, -1, false},
        {okPicture, TObjProperties::ObjectPage, true, 2, 3, true},
        {okBarcode, TObjProperties::ObjectPage, true, 2, 0, true},
        {okSimpleText, TObjProperties::FontPage, true, 1, 1, false},
        {okSimpleText, TObjProperties::ObjectPage, true, 2, 1, true},
        {okTextBox, TObjProperties::ObjectPage, true, 2, 2, true},
        {okLine, TObjProperties::BorderPage, true, 0, 4, false},
        {okLine, TObjProperties::ObjectPage, true, 2, 4, false},
        {okRiskMap, TObjProperties::ObjectPage, true, 2, 5, false},
        {okFileMan, TObjProperties::BorderPage, true, 0, 7, false},
        {okFileMan, TObjProperties::ObjectPage, true, 2, 7, true},
        {okRectangle, TObjProperties::ObjectPage, false, 0, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " page " << c.page);
        add(c.kind);
        // A handler is queued only when the dialog should appear. modalActionsDone then confirms
        // that the queued handler actually ran.
        if (c.executes)
            testing_support::onNextModal([&](QDialog *shown) {
                // The checks run while the dialog is on screen, because isVisible reports true
                // only for a widget that is shown. A line opened on the border page still lands on
                // notebook page 4.
                EXPECT_EQ(dialog.Tabs()->currentIndex(), c.tab);
                if (c.notebookPage >= 0) {
                    EXPECT_EQ(dialog.Notebook()->currentIndex(), c.notebookPage);
                }
                EXPECT_EQ(dialog.FieldButton()->isVisible(), c.fieldButton);
                shown->reject();
            });
        // Execute returns true for a dialog it showed, even though the handler rejects it.
        EXPECT_EQ(dialog.Execute(manager, c.page), c.executes);
        EXPECT_TRUE(testing_support::modalActionsDone());
    }
}

// The font lists of the shown dialog, the font page's and the text box bar's drop-down, are wide
// enough for every name after its type marks (32 pixels).
TEST_F(ObjPropertiesTest, FontNamesAreShownWhole) {
    // The 32 pixels are room for the type marks drawn before each name. Each name must fit the
    // viewport rather than the whole widget, so frames and scroll bars count against it.
    const auto namesFit = [](const QAbstractItemView &list) {
        const QAbstractItemModel &names = *list.model();
        ASSERT_GT(names.rowCount(), 0);
        for (int row = 0; row < names.rowCount(); ++row) {
            const QString name = names.index(row, 0).data().toString();
            EXPECT_LE(32 + list.fontMetrics().horizontalAdvance(name), list.viewport()->width()) << name.toStdString();
        }
    };
    add(okSimpleText);
    testing_support::onNextModal([&](QDialog *shown) {
        namesFit(*find<QListWidget>(QStringLiteral("FontList")));
        shown->reject();
    });
    dialog.Execute(manager, TObjProperties::FontPage);
    EXPECT_TRUE(testing_support::modalActionsDone());
    add(okTextBox);
    testing_support::onNextModal([&](QDialog *shown) {
        auto *fonts = find<QComboBox>(QStringLiteral("TextFonts"));
        // The popup is opened so its view has its real width before it is measured, and closed
        // before the dialog is rejected.
        fonts->showPopup();
        namesFit(*fonts->view());
        fonts->hidePopup();
        shown->reject();
    });
    dialog.Execute(manager, TObjProperties::ObjectPage);
    EXPECT_TRUE(testing_support::modalActionsDone());
}

// The tab bar offers every tab that applies, each where a click finds it, whatever object the
// dialog was shown for before.
TEST_F(ObjPropertiesTest, TabBarShowsTheTabsOfEachObjectInTurn) {
    struct Case {
        uint8_t kind;
        std::vector<int> tabs;
    };
    const Case cases[] = {
        {okBarcode, {TObjProperties::ObjectTab}},
        {okArtText, {TObjProperties::FontTab, TObjProperties::ObjectTab}},
        {okPicture, {TObjProperties::ObjectTab}},
        {okFileMan, {TObjProperties::BorderFillTab, TObjProperties::FontTab, TObjProperties::ObjectTab}},
        {okSimpleText, {TObjProperties::FontTab, TObjProperties::ObjectTab}},
        {okLine, {TObjProperties::BorderFillTab, TObjProperties::ObjectTab}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        // Clearing the manager leaves the current kind as the only object, so the tabs depend on
        // it alone. The dialog itself is reused, so any tab left over from the previous kind would
        // show up in offered.
        manager.Clear();
        add(c.kind);
        testing_support::onNextModal([&](QDialog *shown) {
            QTabBar *bar = dialog.Tabs()->tabBar();
            std::vector<int> offered;
            // Scans every x at mid-height and records each tab once per run of equal hits. The
            // result is the clickable tabs in screen order; a hidden tab is never hit, so it can
            // never appear.
            for (int x = 1; x < bar->width(); ++x) {
                const int tab = bar->tabAt(QPoint(x, bar->height() / 2));
                if (tab >= 0 && (offered.empty() || offered.back() != tab))
                    offered.push_back(tab);
            }
            EXPECT_EQ(offered, c.tabs);
            shown->reject();
        });
        EXPECT_TRUE(dialog.Execute(manager, TObjProperties::ObjectPage));
        EXPECT_TRUE(testing_support::modalActionsDone());
    }
}

TEST_F(ObjPropertiesTest, ShadowBoxesMoveTogether) {
    add(okPicture);
    dialog.Prepare(manager, TObjProperties::ObjectPage);
    // Checking the picture's shadow box also ticks the border and font boxes. Unticking the font
    // box then unticks the picture box, and applying stores Shadow 0.
    find<QCheckBox>("ShadowImage")->setChecked(true);
    EXPECT_TRUE(find<QCheckBox>("ShadowBorder")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("ShadowFont")->isChecked());
    find<QCheckBox>("ShadowFont")->setChecked(false);
    EXPECT_FALSE(find<QCheckBox>("ShadowImage")->isChecked());
    ASSERT_TRUE(dialog.ApplyClick());
    EXPECT_EQ(manager.SelectionList().front()->Shadow(), 0);
}

TEST_F(ObjPropertiesTest, RefusedEntriesStoreNothingAndKeepTheDialogOpen) {
    struct Case {
        const char *name;
        uint8_t kind;
        std::function<void(ObjPropertiesTest &)> edit;
        // A null message marks an accepted entry, which must close the dialog with no message. A
        // non-null message marks a refusal: exactly one message captioned "Erro" and an unchanged
        // document, with the text compared only when the message is not empty. So letters in an
        // EAN 13 are refused without their text being checked, while a field placeholder is
        // accepted.
        const char *message;  // empty: the entry is accepted
    };
    const Case cases[] = {
        {"letters in an EAN 13", okBarcode,
         [](ObjPropertiesTest &t) {
             t.find<QComboBox>("BarcodeType")->setCurrentIndex(1);
             t.find<QLineEdit>("BarcodeCode")->setText("ABC");
         },
         ""},
        {"a field in an EAN 13", okBarcode,
         [](ObjPropertiesTest &t) {
             t.find<QComboBox>("BarcodeType")->setCurrentIndex(1);
             t.find<QLineEdit>("BarcodeCode")->setText("«CODIGO»");
         },
         nullptr},
        {"letters in an employee count", okRiskMap,
         [](ObjPropertiesTest &t) { t.find<QLineEdit>("RiskCount2")->setText("abc"); },
         "Digite valores numéricos válidos para os números de funcionários"},
        {"a negative employee count", okRiskMap,
         [](ObjPropertiesTest &t) { t.find<QLineEdit>("TotalCount")->setText("-3"); },
         "Digite valores numéricos válidos para os números de funcionários"},
        {"too many employees for the file", okRiskMap,
         [](ObjPropertiesTest &t) { t.find<QLineEdit>("RiskCount0")->setText("40000"); },
         "Digite valores numéricos válidos para os números de funcionários"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        user->shown.clear();
        TDragObj &object = add(c.kind);
        // The width 4 and the snapshot taken next let the byte comparison catch any part of the
        // edit that was stored, including the width change made in the handler.
        object.Pen().Width = 4;
        const QByteArray before = manager.SaveToBytes(true);
        bool stillOpen = false;
        testing_support::onNextModal([&](QDialog *shown) {
            c.edit(*this);
            find<QComboBox>("WidthList")->setCurrentIndex(1);  // would change the border if applied
            find<QPushButton>("btnOk")->click();
            // Visibility is read right after the OK click to tell whether OK closed the dialog.
            // reject then closes it in any case so Execute can return.
            stillOpen = shown->isVisible();
            shown->reject();
        });
        ASSERT_TRUE(dialog.Execute(manager, TObjProperties::ObjectPage));
        if (!c.message) {
            EXPECT_FALSE(stillOpen);
            EXPECT_TRUE(user->messages().isEmpty());
            continue;
        }
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(user->messages().size(), 1);
        if (*c.message) {
            EXPECT_EQ(user->messages().front(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(user->shown.front().caption, "Erro");
        // SaveToBytes(true) is compared with the snapshot taken before the dialog ran, so any
        // field stored by the refused OK shows as a difference.
        EXPECT_EQ(manager.SaveToBytes(true), before) << "the object changed";
    }
}

TEST_F(ObjPropertiesTest, CancelKeepsWhatApplyStored) {
    TDragObj &object = add(okArtText);
    testing_support::onNextModal([&](QDialog *) {
        find<QLineEdit>("ArtTextEdit")->setText("aplicado");
        // Apply stores "aplicado". The later Cancel closes with Rejected, and must neither undo
        // the applied text nor store "descartado".
        find<QPushButton>("btnApply")->click();
        find<QLineEdit>("ArtTextEdit")->setText("descartado");
        find<QPushButton>("btnCancel")->click();
    });
    ASSERT_TRUE(dialog.Execute(manager, TObjProperties::ObjectPage));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(data<TObj_Text>(object).Text(), "aplicado");
}

TEST_F(ObjPropertiesTest, PictureKindComesFromTheExtension) {
    QTemporaryDir dir;
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString jpeg = dir.filePath("foto.JPEG");
    // JPEG data under an upper-case .JPEG name must still be recognised as ptJpeg.
    ASSERT_TRUE(image.save(jpeg, "JPG"));
    const QString gif = dir.filePath("anim.gif");
    // JPEG bytes under a .bmp name must be refused, as the case list notes.
    ASSERT_TRUE(QFile::copy(jpeg, dir.filePath("jpeg-named.bmp")));
    ASSERT_TRUE(image.save(dir.filePath("plain.bmp"), "BMP"));
    QFile emf(dir.filePath("desenho.emf"));
    ASSERT_TRUE(emf.open(QIODevice::WriteOnly));
    // An .emf of only four bytes, which the loader must refuse with the general message.
    emf.write("\x01\x00\x00\x00", 4);
    emf.close();
    (void)gif;
    ASSERT_TRUE(image.save(dir.filePath("foto.png"), "PNG"));
    ASSERT_TRUE(image.save(dir.filePath("foto.webp"), "WEBP"));
    testing_support::writeFile(dir.filePath("desenho.svg"),
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="7" height="5"><rect width="7" height="5" fill="red"/></svg>)");
    // An SVG that declares a width of 70000 pixels, which must be refused with PictureTooLarge's
    // message instead of the general one.
    testing_support::writeFile(dir.filePath("enorme.svg"),
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="70000" height="5"><rect width="5" height="5"/></svg>)");

    struct Case {
        QString file;
        int kind;  // -1: refused
        // The message expected for a refusal unless the case names another one.
        QString message = QStringLiteral("Imagem não suportada");
    };
    const Case cases[] = {
        {jpeg, TObj_Image::ptJpeg},
        {dir.filePath("plain.bmp"), TObj_Image::ptBitmap},
        {dir.filePath("foto.png"), TObj_Image::ptBitmap},
        {dir.filePath("foto.webp"), TObj_Image::ptBitmap},
        {dir.filePath("desenho.svg"), TObj_Image::ptMetafile},
        {dir.filePath("desenho.emf"), -1},
        {dir.filePath("jpeg-named.bmp"), -1},  // the bytes are not what the name says
        {dir.filePath("missing.jpg"), -1},
        {dir.filePath("enorme.svg"), -1, PictureTooLarge().message()},
    };
    TDragObj &object = add(okPicture);
    auto &picture = data<TObj_Image>(object);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Clearing before each load means HasGraphic reflects only the file of this case.
        picture.ClearPicture();
        user->shown.clear();
        dialog.Prepare(manager, TObjProperties::ObjectPage);
        // The queued path answers the open prompt that btnBrowse raises.
        user->textAnswers.push_back(c.file);
        find<QPushButton>("btnBrowse")->click();
        // Apply succeeds even for a refused file; the refusal shows only as the message and the
        // missing graphic.
        ASSERT_TRUE(dialog.ApplyClick());
        if (c.kind < 0) {
            EXPECT_EQ(user->messages(), QStringList{c.message});
            EXPECT_FALSE(picture.HasGraphic());
        } else {
            EXPECT_TRUE(user->messages().isEmpty());
            ASSERT_TRUE(picture.HasGraphic());
            EXPECT_EQ(picture.PictureType(), c.kind);
            // The raster files are 7 pixels wide. For an SVG the natural width is only required to
            // be positive.
            if (c.kind != TObj_Image::ptMetafile)
                EXPECT_EQ(picture.NaturalWidth(), 7);
            else
                EXPECT_GT(picture.NaturalWidth(), 0);
        }
    }
}

// The picture open dialog's first choice, every picture kind together, is named in Portuguese.
TEST_F(ObjPropertiesTest, PictureFilterOffersEveryKindFirstInPortuguese) {
    add(okPicture);
    dialog.Prepare(manager, TObjProperties::ObjectPage);
    // The empty answer loads nothing; the test reads only the prompt that was recorded.
    user->textAnswers.push_back(QString());
    find<QPushButton>("btnBrowse")->click();
    ASSERT_EQ(user->shown.size(), 1);
    EXPECT_EQ(user->shown[0].kind, QStringLiteral("open"));
    // The filters are joined with ";;", the QFileDialog convention, so section 0 is the first
    // choice offered.
    const QString first = user->shown[0].text.section(QStringLiteral(";;"), 0, 0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("Todas as figuras ("))) << first.toStdString();
    for (const char *pattern : {"*.bmp", "*.emf", "*.wmf", "*.jpg", "*.png", "*.svg"})
        EXPECT_TRUE(first.contains(QLatin1String(pattern))) << pattern;
}

TEST_F(ObjPropertiesTest, PictureSavedAsBitmapAndAFailedSaveIsReported) {
    QTemporaryDir dir;
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(dir.filePath("azul.bmp"), "BMP"));
    // The file path is passed as creation data, so the object starts out holding the 6 x 4 blue
    // picture.
    TDragObj &object = add(okPicture, dir.filePath("azul.bmp"));
    (void)object;
    dialog.Prepare(manager, TObjProperties::ObjectPage);

    // The answer has no extension, and the picture is expected at "copia.bmp" at its own 6 x 4
    // size.
    user->textAnswers.push_back(dir.filePath("copia"));
    find<QPushButton>("btnSave")->click();
    QImage saved(dir.filePath("copia.bmp"), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(6, 4));

    // A folder that cannot be made: the error reaches the user.
    QFile blocker(dir.filePath("arquivo"));
    // A plain file named "arquivo" stops a folder of that name from being made, so saving to
    // "arquivo/dentro.bmp" must fail and report exactly one message.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    user->textAnswers.push_back(dir.filePath("arquivo/dentro.bmp"));
    find<QPushButton>("btnSave")->click();
    EXPECT_EQ(user->messages().size(), 1);
}

TEST_F(ObjPropertiesTest, IncluirCampoPutsThePlaceholderWhereThePageTakesIt) {
    // Fixed answers replace the field and counter choosers, so triggering a menu action inserts a
    // known placeholder without opening a chooser.
    dialog.ChooseField = [](TObjectManager &) { return QStringLiteral("«PRECO»"); };
    dialog.ChooseCounter = [](const QStringList &) { return QStringLiteral("«cnt:LOTE»"); };
    // Triggers every action in the field button's menu whose objectName matches.
    auto trigger = [this](const char *action) {
        for (QAction *a : dialog.FieldButton()->menu()->actions())
            if (a->objectName() == action)
                a->trigger();
    };
    EXPECT_EQ(dialog.FieldButton()->menu()->actions().at(0)->text(), "Incuir Campo");

    // Without a data source the user is told, and nothing is inserted.
    add(okBarcode);
    // With no data source set, triggering shows one message captioned "Incluir Campo" and leaves
    // the code empty.
    dialog.Prepare(manager, TObjProperties::ObjectPage);
    trigger("IncuirCampo1");
    EXPECT_EQ(find<QLineEdit>("BarcodeCode")->text(), "");
    ASSERT_EQ(user->shown.size(), 1);
    EXPECT_EQ(user->shown.front().caption, "Incluir Campo");

    // Once a data source is set, the same actions insert the chosen text into each page's edit.
    manager.SetDataSource("Produtos", 0);
    struct Case {
        uint8_t kind;
        const char *editName;
        const char *action;
        QString expected;
    };
    // The field chooser's answer goes into the barcode code and the filing code as is, the counter
    // action fills the art text, and the picture's FieldName gets the bare name PRECO without the
    // « ».
    const Case cases[] = {
        {okBarcode, "BarcodeCode", "IncuirCampo1", "«PRECO»"},
        {okArtText, "ArtTextEdit", "IncluirContador1", "«cnt:LOTE»"},
        {okFileMan, "FileManCode", "IncuirCampo1", "«PRECO»"},
        {okPicture, "FieldName", "IncuirCampo1", "PRECO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.editName);
        add(c.kind);
        dialog.Prepare(manager, TObjProperties::ObjectPage);
        trigger(c.action);
        EXPECT_EQ(find<QLineEdit>(c.editName)->text(), c.expected);
    }
    add(okTextBox);
    dialog.Prepare(manager, TObjProperties::ObjectPage);
    trigger("IncuirCampo1");
    // The text box takes the placeholder into its rich editor, and it is read back as plain text.
    EXPECT_EQ(find<QTextEdit>("TextEditor")->toPlainText(), "«PRECO»");
}

TEST_F(ObjPropertiesTest, TextBarRefusesASizeThatIsNotANumber) {
    add(okTextBox);
    dialog.Prepare(manager, TObjProperties::ObjectPage);
    auto *size = find<QComboBox>("TextSize");
    // "abc" confirmed with Return raises one message, and the box goes back to "9", the size it
    // showed before.
    size->setCurrentText("abc");
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(user->messages(), QStringList{"Este tamanho de fonte não é válido"});
    EXPECT_EQ(size->currentText(), "9");
}

TEST_F(ObjPropertiesTest, OutraOpensTheColourDialogOnTheListsColour) {
    TDragObj &object = add(okRectangle);
    object.Pen().Color = bgr(0, 128, 0);
    dialog.Prepare(manager, TObjProperties::BorderPage);
    auto *border = find<TColorList>("BorderColor");

    user->colorAnswers.push_back(QColor(86, 52, 18));
    // Row 16 opens the colour prompt. The queued answer becomes the list's colour and marks it
    // custom.
    border->setCurrentRow(16);
    EXPECT_EQ(border->SelColor(), bgr(86, 52, 18));
    EXPECT_TRUE(border->IsCustom());
    ASSERT_EQ(user->shown.size(), 1);
    EXPECT_EQ(user->shown.front().kind, "color");

    // Cancelled: the list keeps what it had.
    border->setCurrentRow(2);
    user->colorAnswers.push_back(QColor());
    border->setCurrentRow(16);
    EXPECT_EQ(border->SelColor(), bgr(0, 255, 255));
    ASSERT_TRUE(dialog.ApplyClick());
    EXPECT_EQ(object.Pen().Color, bgr(0, 255, 255));
}
