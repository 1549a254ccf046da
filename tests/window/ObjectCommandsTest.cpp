// The commands on selected objects through the designer window: the states they take from the
// selection (refreshed once per operation), the font toolbar, the status bar's switches, the
// clipboard, the dialogs, the preferences and the clipart panel.
#include "designer/desktop/TLayoutDesktop.h"
#include "designer/desktop/TPanelEx.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TObj_Image.h"
#include "platform/printer/Printer.h"
#include "tests/support/DesignerFixture.h"
#include "tests/support/ModalDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDataStream>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

using namespace testing_support;
using namespace veltora;

namespace {

// Every test starts with a new blank document, created through NewNamed with its dialog confirmed,
// and with an empty clipboard.
class ObjectCommandsTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        onNextModal([](QDialog *dialog) { pressOk(dialog); });
        plat::VARIANT_BOOL created = 0;
        ASSERT_EQ(app()->NewNamed(plat::Bstr(tempFile(QStringLiteral("n.etq"))).get(), &created), plat::S_OK);
        ASSERT_TRUE(created);
        // Clears the clipboard so that a clipboard left by another test cannot give Paste
        // something to paste.
        QApplication::clipboard()->clear();
        // Runs the refresh that creating the document posted, before any test reads the command
        // states.
        settle();
    }

    // The cast relies on the desktop widget being a TLayoutDesktop.
    TLayoutDesktop &window() const { return *static_cast<TLayoutDesktop *>(desktop()); }
    TObjectManager &manager() const { return *window().Manager(); }
    // This object emits SelectionRefreshed once per refresh, and the refresh test counts those
    // signals.
    QObject *commands() const { return desktop()->findChild<QObject *>(QStringLiteral("ObjectCommands")); }
    template <typename T>
    T *widget(const char *name) const {
        return desktop()->findChild<T *>(QLatin1String(name));
    }
    // Lets the posted refresh of the selection's states run.
    static void settle() { QCoreApplication::processEvents(); }
    TDragObj *create(uint8_t kind, QRect rect, const QString &data = {}) {
        return manager().CreateObject(kind, rect, data, false);
    }
    // Whether a toolbar item (an action, or a widget through its action) shows on the toolbar.
    bool shown(const char *name) const {
        QToolBar *bar = widget<QToolBar>("Toolbar974");
        for (QAction *item : bar->actions())
            if (item->objectName() == QLatin1String(name) || (bar->widgetForAction(item) && bar->widgetForAction(item)->objectName() == QLatin1String(name)))
                return item->isVisible();
        // An unknown name fails the test instead of quietly counting as hidden.
        ADD_FAILURE() << "no toolbar item " << name;
        return false;
    }
    // Uses EXPECT rather than ASSERT because this function returns a value; callers assert that
    // the result is not null.
    QTextEdit *openEditor(TDragObj *box) {
        manager().SelectOnly(box);
        manager().BeginTextEdit(box);
        settle();
        auto *editor = desktop()->findChild<QTextEdit *>(QStringLiteral("Editor"));
        EXPECT_TRUE(editor && editor->isVisible());
        return editor;
    }
};

TEST_F(ObjectCommandsTest, ManySelectionChangesInOneOperationRefreshOnce) {
    ASSERT_NE(commands(), nullptr);
    // Counts refreshes through the old string-based signal syntax.
    QSignalSpy refreshed(commands(), SIGNAL(SelectionRefreshed()));
    std::vector<TDragObj *> objects;
    // Five rectangles at x 10, 40, 70, 100 and 130 mm, all inside the 400 by 100 selection
    // rectangle below.
    for (int i = 0; i < 5; ++i)
        objects.push_back(create(okRectangle, QRect(10 + 30 * i, 10, 20, 20)));
    manager().SelectInRect(QRect(0, 0, 400, 100));
    manager().GroupSelection();
    manager().DeselectAll();
    manager().SelectOnly(objects.front());  // the whole group, one notice per member added
    // Each change only posts a refresh, so none has run yet.
    EXPECT_EQ(refreshed.count(), 0);         // nothing before the event loop runs
    // One turn of the event loop runs a single refresh for all the changes above.
    settle();
    EXPECT_EQ(refreshed.count(), 1);
    // Ungroup is enabled because the refresh found the group selected.
    EXPECT_TRUE(action(QStringLiteral("Ungroup"))->isEnabled());
    // A second turn of the loop finds no refresh left queued.
    settle();
    EXPECT_EQ(refreshed.count(), 1);
}

TEST_F(ObjectCommandsTest, CommandsFollowTheSelection) {
    TDragObj *rect = create(okRectangle, QRect(10, 10, 40, 30));
    TDragObj *simple = create(okSimpleText, QRect(60, 10, 40, 20), QStringLiteral("simples"));
    TDragObj *art = create(okArtText, QRect(60, 40, 40, 20), QStringLiteral("arte"));
    TDragObj *line = create(okLine, QRect(10, 60, 40, 1));
    // Per case: any means commands needing a selection are on, several means more than one object,
    // border and fill mean the switches and colour lists show, font means the font commands are
    // on, and sizes means the size list shows.
    struct Case {
        const char *name;
        std::vector<TDragObj *> selection;
        bool any, several, border, fill, font, sizes;
    };
    const Case cases[] = {
        {"nothing", {}, false, false, false, false, false, false},
        {"rectangle", {rect}, true, false, true, true, false, false},
        {"line", {line}, true, false, true, false, false, false},
        {"simple text", {simple}, true, false, false, false, true, true},
        {"artistic text", {art}, true, false, false, false, true, false},
        {"two texts", {simple, art}, true, true, false, false, false, false},
    };
    // Each case starts from an empty selection, then adds its objects one by one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager().DeselectAll();
        for (TDragObj *object : c.selection)
            manager().Select(object);
        settle();
        for (const char *stem : {"Cut", "Copy", "Alinhar1", "BringToFront", "SendToBack"})
            EXPECT_EQ(action(QLatin1String(stem))->isEnabled(), c.any) << stem;
        for (const char *stem : {"Group", "Ungroup"})
            EXPECT_EQ(action(QLatin1String(stem))->isEnabled(), c.several) << stem;
        // isVisibleTo judges against the window, so the result does not depend on whether the
        // window itself is on screen.
        EXPECT_EQ(widget<QWidget>("BorderSwitch")->isVisibleTo(desktop()), c.border);
        EXPECT_EQ(widget<QWidget>("ColorCombo1")->isVisibleTo(desktop()), c.border);
        EXPECT_EQ(widget<QWidget>("FillSwitch")->isVisibleTo(desktop()), c.fill);
        EXPECT_EQ(widget<QWidget>("ColorCombo2")->isVisibleTo(desktop()), c.fill);
        // The separator shows whenever the border pair or the fill pair shows.
        EXPECT_EQ(widget<QWidget>("SwitchesLine")->isVisibleTo(desktop()), c.border || c.fill);
        for (const char *stem : {"Bold", "StrikeOut"})
            EXPECT_EQ(action(QLatin1String(stem))->isEnabled(), c.font) << stem;
        EXPECT_EQ(widget<QComboBox>("ComboBox3")->isEnabled(), c.font);
        // Checked only while the font toolbar is enabled: the size list shows for simple text
        // only, and the paragraph items stay hidden outside the text editor.
        if (c.font) {
            EXPECT_EQ(shown("ComboBox5"), c.sizes);
            EXPECT_FALSE(shown("AlignLeft"));
            EXPECT_FALSE(shown("ToolbarButton971"));
        }
    }
}

TEST_F(ObjectCommandsTest, SwitchesShowAndSetTheFirstObjectsPenAndBrush) {
    TDragObj *rect = create(okRectangle, QRect(10, 10, 40, 30));
    rect->Pen().Style = 5;  // clear
    manager().SelectOnly(rect);
    settle();
    auto *border = widget<QToolButton>("BorderSwitch");
    auto *fill = widget<QToolButton>("FillSwitch");
    EXPECT_FALSE(border->isChecked());
    EXPECT_TRUE(fill->isChecked());
    // The border click sets the pen style to 0, and the fill click sets the brush style to 1.
    QTest::mouseClick(border, Qt::LeftButton);
    EXPECT_EQ(rect->Pen().Style, 0);
    QTest::mouseClick(fill, Qt::LeftButton);
    EXPECT_EQ(rect->Brush().Style, 1);  // hollow
}

TEST_F(ObjectCommandsTest, SizeListTakesWholeSizesOnlyAndResetsToNine) {
    TDragObj *simple = create(okSimpleText, QRect(60, 10, 40, 20), QStringLiteral("simples"));
    manager().SelectOnly(simple);
    settle();
    auto *sizes = widget<QComboBox>("ComboBox5");
    // A non-number, zero and an oversize value are all refused; each refusal shows the message and
    // puts 9 back in the list.
    for (const char *typed : {"abc", "0", "1639"}) {
        SCOPED_TRACE(typed);
        // Clears what was shown so that messages() holds only this entry's message.
        ui().shown.clear();
        sizes->lineEdit()->clear();
        QTest::keyClicks(sizes->lineEdit(), QLatin1String(typed));
        QTest::keyClick(sizes->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(ui().messages(), QStringList{QStringLiteral("Este tamanho de fonte não é válido")});
        EXPECT_EQ(sizes->currentText(), QStringLiteral("9"));
    }
    // The refused entries left the object's size at 8, even though the list shows 9.
    EXPECT_EQ(simple->Font().Size, 8);
    sizes->lineEdit()->clear();
    QTest::keyClicks(sizes->lineEdit(), QStringLiteral("14"));
    QTest::keyClick(sizes->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(simple->Font().Size, 14);

    trigger(QStringLiteral("Bold"));
    EXPECT_TRUE(simple->Font().Bold);
    // Deselecting and reselecting makes the refresh read bold and size 14 back from the object.
    manager().DeselectAll();
    manager().SelectOnly(simple);
    settle();
    EXPECT_TRUE(action(QStringLiteral("Bold"))->isChecked());
    EXPECT_EQ(sizes->currentText(), QStringLiteral("14"));
}

// With nothing selected the disabled font toolbar shows nothing of the text it showed before.
TEST_F(ObjectCommandsTest, DisabledFontToolbarShowsNoStaleValues) {
    TDragObj *simple = create(okSimpleText, QRect(60, 10, 40, 20), QStringLiteral("simples"));
    simple->Font().Size = 20;
    simple->Font().Bold = true;
    TDragObj *box = create(okTextBox, QRect(10, 60, 200, 80), QStringLiteral("lista"));
    // Checks ToolbarButton971 inside the editor, so the test can show that this check does not
    // linger once nothing is selected.
    QTextEdit *editor = openEditor(box);
    ASSERT_NE(editor, nullptr);
    trigger(QStringLiteral("ToolbarButton971"));
    EXPECT_TRUE(action(QStringLiteral("ToolbarButton971"))->isChecked());
    manager().DeselectAll();
    manager().SelectOnly(simple);
    settle();
    auto *sizes = widget<QComboBox>("ComboBox5");
    // Preconditions: the simple text's size and bold are shown before the selection is dropped.
    ASSERT_EQ(sizes->currentText(), QStringLiteral("20"));
    ASSERT_TRUE(action(QStringLiteral("Bold"))->isChecked());

    // With nothing selected, both boxes are empty and every toggle is unchecked, the editor's ones
    // included.
    manager().DeselectAll();
    settle();
    EXPECT_FALSE(sizes->isEnabled());
    EXPECT_EQ(sizes->currentText(), QString());
    EXPECT_EQ(widget<QComboBox>("ComboBox3")->currentText(), QString());
    for (const char *stem : {"Bold", "Italic", "Underline", "StrikeOut", "AlignLeft", "AlignCenter", "AlignRight",
                             "ToolbarButton971"})
        EXPECT_FALSE(action(QLatin1String(stem))->isChecked()) << stem;

    // Reselecting shows the object's own values again.
    manager().SelectOnly(simple);
    settle();
    EXPECT_EQ(sizes->currentText(), QStringLiteral("20"));
    EXPECT_TRUE(action(QStringLiteral("Bold"))->isChecked());
}

// A new text's font shows in the font box by the name the document keeps, also where fontconfig
// draws it with another family of the same metrics.
TEST_F(ObjectCommandsTest, NewTextsShowTheirFontInTheFontBox) {
    TDragObj *simple = create(okSimpleText, QRect(60, 10, 40, 20), QStringLiteral("simples"));
    ASSERT_EQ(simple->Font().Name, QStringLiteral("Arial"));
    manager().SelectOnly(simple);
    settle();
    EXPECT_EQ(widget<QComboBox>("ComboBox3")->currentText(), QStringLiteral("Arial"));
    // Showing the font in the box does not rewrite the name the object keeps.
    EXPECT_EQ(simple->Font().Name, QStringLiteral("Arial"));
}

// The font toolbar keeps its length while its items come and go with the selection.
TEST_F(ObjectCommandsTest, FontToolbarKeepsItsLength) {
    TDragObj *simple = create(okSimpleText, QRect(60, 10, 40, 20), QStringLiteral("simples"));
    TDragObj *art = create(okArtText, QRect(60, 40, 40, 20), QStringLiteral("arte"));
    TDragObj *box = create(okTextBox, QRect(10, 60, 200, 80), QStringLiteral("caixa"));
    auto *bar = widget<QToolBar>("Toolbar974");
    // The length is the larger of the size hint and the minimum width.
    auto length = [bar] { return bar->sizeHint().expandedTo(bar->minimumSize()).width(); };
    QList<int> lengths;
    // Measures with a simple text, an artistic text, the open editor and an empty selection; all
    // four lengths must equal the first.
    for (TDragObj *object : {simple, art}) {
        manager().SelectOnly(object);
        settle();
        lengths << length();
    }
    ASSERT_NE(openEditor(box), nullptr);
    lengths << length();
    manager().DeselectAll();
    settle();
    lengths << length();
    for (int l : lengths) EXPECT_EQ(l, lengths.front());
}

TEST_F(ObjectCommandsTest, TheEditorShowsItsParagraphButtonsAndMixedStylesShowUp) {
    TDragObj *box = create(okTextBox, QRect(10, 10, 200, 80), QStringLiteral("negrito normal"));
    QTextEdit *editor = openEditor(box);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(shown("AlignLeft"));
    EXPECT_TRUE(shown("ToolbarButton971"));
    EXPECT_TRUE(shown("ComboBox5"));
    QTextCursor cursor = editor->textCursor();
    // Positions 0 to 7 select "negrito".
    cursor.setPosition(0);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    trigger(QStringLiteral("Bold"));
    // Bold applies to the selected characters in the editor only.
    EXPECT_EQ(editor->textCursor().charFormat().fontWeight(), QFont::Bold);
    // Positions 0 to 14 span bold and normal text, so the mixed selection shows Bold unchecked.
    cursor.setPosition(0);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    settle();
    EXPECT_FALSE(action(QStringLiteral("Bold"))->isChecked());

    trigger(QStringLiteral("AlignCenter"));
    EXPECT_EQ(editor->alignment(), Qt::AlignHCenter);
    // Copy and cut take the editor's text, not the objects.
    trigger(QStringLiteral("Copy"));
    // The whole text is still selected, so Copy takes all of it.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("negrito normal"));
    // Positions 8 to 14 select "normal".
    cursor.setPosition(8);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    trigger(QStringLiteral("Cut"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("normal"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("negrito "));
    // Paste puts the cut text back at the cursor. The object count staying at 1 shows no object
    // was pasted.
    trigger(QStringLiteral("Paste"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("negrito normal"));
    EXPECT_EQ(manager().Objects().size(), 1u);
}

TEST_F(ObjectCommandsTest, PasteBeepsWhenNothingCanBePasted) {
    action(QStringLiteral("Paste"))->trigger();
    // An empty clipboard gives one beep and adds nothing.
    EXPECT_EQ(ui().beeps, 1);
    EXPECT_TRUE(manager().Objects().empty());

    TDragObj *rect = create(okRectangle, QRect(10, 10, 40, 30));
    manager().SelectOnly(rect);
    settle();
    trigger(QStringLiteral("Copy"));
    trigger(QStringLiteral("Paste"));
    EXPECT_EQ(ui().beeps, 1);
    ASSERT_EQ(manager().Objects().size(), 2u);
    // Pasted onto its original, the copy moves aside by four arrow-key steps.
    const TDragObj &pasted = *manager().Objects().back();
    // The expected offset is built from the window's nudge steps, so it follows whatever the
    // preferences set.
    EXPECT_EQ(QPoint(pasted.MmLeft(), pasted.MmTop()),
              QPoint(rect->MmLeft() + 4 * window().FNudgeX, rect->MmTop() + 4 * window().FNudgeY));
    EXPECT_EQ(pasted.BoundsRect().size(), rect->BoundsRect().size());

    // A block that does not read shows the reader's message and adds nothing.
    auto *broken = new QMimeData;
    // The first 40 bytes of a valid saved document, under the document format, give a block the
    // reader cannot read.
    broken->setData(TObjectManager::DocumentFormat, manager().SaveToBytes(false).left(40));
    // The clipboard takes ownership of the mime data, hence the plain new.
    QApplication::clipboard()->setMimeData(broken);
    trigger(QStringLiteral("Paste"));
    EXPECT_EQ(ui().messages(), QStringList{QStringLiteral("Erro lendo arquivo")});
    EXPECT_EQ(manager().Objects().size(), 2u);
}

TEST_F(ObjectCommandsTest, AlignDialogActsOnTheSelection) {
    TDragObj *a = create(okRectangle, QRect(10, 10, 40, 30));
    TDragObj *b = create(okRectangle, QRect(80, 50, 20, 60));
    manager().SelectOnly(a);
    manager().Select(b);
    settle();
    onNextModal([](QDialog *dialog) {
        QTest::mouseClick(child<QAbstractButton>(dialog, QStringLiteral("Horz2")), Qt::LeftButton);
        QTest::mouseClick(child<QAbstractButton>(dialog, QStringLiteral("btnOk")), Qt::LeftButton);
    });
    trigger(QStringLiteral("Alinhar1"));
    EXPECT_TRUE(modalActionsDone());
    // Horz2 moves b's left edge from 80 to a's left edge at 10.
    EXPECT_EQ(b->BoundsRect().left(), 10);
}

TEST_F(ObjectCommandsTest, PreferencesApplyWhenConfirmed) {
    onNextModal([](QDialog *dialog) {
        // "1,25", written with a decimal comma, gives a horizontal nudge of 125. "2" in Edit3
        // gives a scale factor of 2.0. The vertical nudge of 50 comes from the field left
        // untouched.
        child<QLineEdit>(dialog, QStringLiteral("Edit1"))->setText(QStringLiteral("1,25"));
        child<QLineEdit>(dialog, QStringLiteral("Edit3"))->setText(QStringLiteral("2"));
        QTest::mouseClick(child<QAbstractButton>(dialog, QStringLiteral("btnOk")), Qt::LeftButton);
    });
    trigger(QStringLiteral("Preferncias1"));
    EXPECT_EQ(window().FNudgeX, 125);
    EXPECT_EQ(window().FNudgeY, 50);
    EXPECT_FLOAT_EQ(window().FScaleFactor, 2.0f);

    onNextModal([](QDialog *dialog) {
        EXPECT_TRUE(child<QLabel>(dialog, QStringLiteral("Label1"))->text().startsWith(QStringLiteral("Versão 3.0 do ")));
        dialog->accept();
    });
    trigger(QStringLiteral("About"));
    EXPECT_TRUE(modalActionsDone());
}

TEST_F(ObjectCommandsTest, OptionsMenuOpensTheTemplateImport) {
    auto *options = window().findChild<QMenu *>(QStringLiteral("Opcoes1"));
    ASSERT_NE(options, nullptr);
    QStringList captions;
    for (QAction *a : options->actions()) captions << a->text();
    EXPECT_EQ(captions.mid(0, 2), (QStringList{QStringLiteral("Preferências"), QStringLiteral("Importar modelos de etiqueta...")}));
    QString opened;
    // Records the dialog's object name and title, then rejects it so the command returns.
    onNextModal([&](QDialog *dialog) {
        opened = dialog->objectName() + QLatin1Char('/') + dialog->windowTitle();
        dialog->reject();
    });
    trigger(QStringLiteral("ImportarModelos1"));
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(opened, QStringLiteral("frmImportTemplates/Importar modelos de etiqueta"));
}

TEST_F(ObjectCommandsTest, ClipartPanelListsTheShippedCliparts) {
    // Shows the clipart panel; its folder list starts on "Avisos" and holds at least four folders.
    trigger(QStringLiteral("TBXItem1"));
    auto *dock = widget<QDockWidget>("TBXDockablePanel1");
    ASSERT_TRUE(dock->isVisible());
    auto *folders = dock->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(folders->currentText(), QStringLiteral("Avisos"));
    EXPECT_GE(folders->count(), 4);
}

TEST_F(ObjectCommandsTest, ADroppedClipartBecomesACentredPicture) {
    const QString file = programFolder() + QStringLiteral("clipart/Escritorio/Envelope.bmp");
    // What the clipart strip puts on its drag: the file and the thumbnail's size.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The file name comes first, then the thumbnail's width and height as two 32-bit integers.
    stream << file << int32_t(52) << int32_t(52);
    // Drag events do not own their mime data, so it is freed when the test ends.
    const auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("application/x-brevant-clipart"), bytes);
    QWidget *page = window().Page();
    const QPoint at(120, 90);
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &enter);
    // The page must accept the enter event, or it would not take the drop.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &drop);
    ASSERT_EQ(manager().Objects().size(), 1u);
    TDragObj *picture = manager().Objects().front().get();
    EXPECT_EQ(picture->Kind(), okPicture);
    // Centred on the drop point at the thumbnail's size: 120 minus 26 is 94, 90 minus 26 is 64,
    // giving a 52 by 52 box.
    EXPECT_EQ(picture->BoundsRect(), QRect(94, 64, 52, 52));
    // The picture keeps its own 64 by 64 pixels, while its box takes the size carried by the drag.
    EXPECT_EQ(static_cast<TObj_Image *>(picture->Data())->PictureImage().size(), QSize(64, 64));
}

}  // namespace

namespace {

// The printer drop-down lists the printers, the default one checked; choosing one makes it the
// document's printer and the system's.
TEST_F(ObjectCommandsTest, PrinterItemsChooseTheDocumentsPrinter) {
    auto *printers = desktop()->findChild<QMenu *>(QStringLiteral("PrinterMenu"));
    ASSERT_NE(printers, nullptr);
    QStringList captions;
    for (QAction *item : printers->actions())
        captions.append(item->text());
    // The entries follow the platform's printer list, in the same order.
    EXPECT_EQ(captions, plat::printer().printers());
    ASSERT_GE(captions.size(), 2);
    // The entry at the default printer's index is checked.
    EXPECT_TRUE(printers->actions().at(plat::printer().defaultPrinterIndex())->isChecked());
    QAction *last = printers->actions().last();
    // Choosing the last entry checks it and makes it both the document's printer and the system's.
    last->trigger();
    EXPECT_TRUE(last->isChecked());
    EXPECT_EQ(manager().PrinterName(), last->text());
    EXPECT_EQ(plat::printer().printerName(), last->text());
}

}  // namespace

namespace {

// The status bar's lists show the object's colours, "Preto" for a colour none of their entries has,
// and give their choice to every selected object; the text colour goes to the first one only.
TEST_F(ObjectCommandsTest, ColourListsShowAndSetTheSelectionsColours) {
    TDragObj *first = create(okRectangle, QRect(10, 10, 40, 30));
    TDragObj *second = create(okEllipse, QRect(60, 10, 40, 30));
    // This colour matches no entry, so the border list shows "Preto".
    first->Pen().Color = 0x123456;  // in no list
    first->Brush().Color = 0x0000FF;  // red, stored blue-green-red
    manager().SelectOnly(first);
    settle();
    auto *border = widget<QComboBox>("ColorCombo1");
    auto *fill = widget<QComboBox>("ColorCombo2");
    EXPECT_EQ(border->currentText(), QStringLiteral("Preto"));
    EXPECT_EQ(fill->currentText(), QStringLiteral("Vermelho"));

    // Adds the ellipse to the selection, then emits activated as a user's pick would. Yellow in
    // blue-green-red order is 0x00FFFF, and it reaches both objects.
    manager().Select(second);
    emit fill->activated(fill->findText(QStringLiteral("Amarelo")));
    EXPECT_EQ(first->Brush().Color, 0x00FFFF);
    EXPECT_EQ(second->Brush().Color, 0x00FFFF);
    // Blue in blue-green-red order is 0xFF0000, set on both pens.
    emit border->activated(border->findText(QStringLiteral("Azul")));
    EXPECT_EQ(first->Pen().Color, 0xFF0000);
    EXPECT_EQ(second->Pen().Color, 0xFF0000);

    TDragObj *text = create(okSimpleText, QRect(10, 60, 40, 20), QStringLiteral("texto"));
    TDragObj *other = create(okSimpleText, QRect(60, 60, 40, 20), QStringLiteral("outro"));
    manager().SelectOnly(text);
    settle();
    auto *textColour = widget<QComboBox>("ColorCombo3");
    EXPECT_EQ(textColour->currentText(), QStringLiteral("Preto"));
    manager().Select(other);
    // Green, 0x008000, goes to the first selected text only; the other text keeps colour 0.
    emit textColour->activated(textColour->findText(QStringLiteral("Verde")));
    EXPECT_EQ(text->Font().Color, 0x008000);
    EXPECT_EQ(other->Font().Color, 0);
}

}  // namespace
