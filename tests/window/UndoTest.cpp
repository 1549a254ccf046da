// Undo and redo through the designer window: every kind of change comes back byte for byte with
// its selection, quick arrow-key moves are one step, nothing is undone while a text is being
// edited in place, and the history starts again with each document. Also "Selecionar Tudo",
// "Duplicar" and where pasted copies land.
#include "designer/desktop/TLayoutDesktop.h"
#include "designer/desktop/TPanelEx.h"
#include "designer/model/TDocumentHistory.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TSelectionObj.h"
#include "designer/printing/TLayoutManager.h"
#include "tests/support/DesignerFixture.h"
#include "tests/support/ModalDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <functional>

using namespace testing_support;
using namespace veltora;

namespace {

// Fixture that opens a fresh named document before each test, and offers helpers that drive the
// designer page with synthetic mouse and key events and read back the document bytes and the
// selection.
class UndoTest : public DesignerTest {
public:
    using DesignerTest::action;
    using DesignerTest::desktop;
    using DesignerTest::FData;
    using DesignerTest::trigger;
    using DesignerTest::ui;

    void SetUp() override {
        DesignerTest::SetUp();
        // The handler is registered before NewNamed, so if creating the document opens a modal
        // dialog, OK is pressed and the call does not block.
        onNextModal([](QDialog *dialog) { pressOk(dialog); });
        plat::VARIANT_BOOL created = 0;
        ASSERT_EQ(app()->NewNamed(plat::Bstr(tempFile(QStringLiteral("u.etq"))).get(), &created), plat::S_OK);
        ASSERT_TRUE(created);
        // Emptying the clipboard keeps data left by an earlier test from reaching a later Paste.
        QApplication::clipboard()->clear();
        settle();
    }

    // The static_cast assumes the fixture's desktop is always a TLayoutDesktop; the other
    // accessors below all go through it.
    TLayoutDesktop &window() const { return *static_cast<TLayoutDesktop *>(desktop()); }
    TObjectManager &manager() const { return *window().Manager(); }
    TDocumentHistory &history() const { return *window().History(); }
    QWidget *page() const { return window().Page(); }
    // Lets the steps noted during the last event be recorded.
    static void settle() {
        // It makes several passes rather than one, so events posted while earlier ones are handled
        // are also delivered before the test reads the state.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The serialised document is the fingerprint every comparison uses, so two states count as
    // equal only when their saved bytes match exactly.
    QByteArray bytes() const { return manager().SaveToBytes(false); }
    // Maps each selected object to its index in Objects(), in the order of the selection list. For
    // example, twoRectangles with the first selected gives {0}, and twoSelected gives {0, 1}.
    std::vector<int> selection() const {
        std::vector<int> positions;
        for (TDragObj *selected : manager().SelectionList())
            for (size_t i = 0; i < manager().Objects().size(); ++i)
                if (manager().Objects()[i].get() == selected)
                    positions.push_back(int(i));
        return positions;
    }
    TDragObj *create(uint8_t kind, QRect rect, const QString &data = {}) {
        return manager().CreateObject(kind, rect, data, false);
    }
    // What the test built so far is where the history starts.
    void startHere() {
        // Settling first lets any step noted while the test built the document be recorded before
        // Reset clears it. Otherwise that step would be counted as the change under test.
        settle();
        history().Reset();
    }

    void move(QPoint pos) {
        // The button is NoButton while the held buttons are LeftButton, which is how a move in the
        // middle of a drag is reported.
        QMouseEvent event(QEvent::MouseMove, pos, page()->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(page(), &event);
    }
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(page(), Qt::LeftButton, {}, from);
        // One move halfway and one at the target. For example, (40,40) to (120,80) passes through
        // (80,60) before the release.
        move((from + to) / 2);
        move(to);
        QTest::mouseRelease(page(), Qt::LeftButton, {}, to);
    }
    static QPoint handle(const TDragObj *object, int index) {
        // The handle rectangles are treated as relative to the frame's bounds, so the frame's
        // top-left is added to the handle centre to give page coordinates.
        const QRect r = object->Frame()->Handles()[index];
        return object->Frame()->BoundsRect().topLeft() + r.center();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        // Only a press is sent, with no release, so each call is one key press on the page.
        QKeyEvent press(QEvent::KeyPress, k, modifiers);
        QApplication::sendEvent(page(), &press);
    }
    void dialogCommand(const QString &stem, std::function<void(QDialog *)> act) {
        // The action is queued before the trigger because the dialog is modal. The check
        // afterwards fails if no dialog came up to consume it.
        onNextModal(std::move(act));
        trigger(stem);
        EXPECT_TRUE(modalActionsDone());
    }
};

// Two rectangles, the first selected.
void twoRectangles(UndoTest &, TObjectManager &m) {
    m.CreateObject(okRectangle, QRect(50, 50, 100, 40), {}, false);
    m.CreateObject(okRectangle, QRect(200, 120, 60, 60), {}, false);
    m.SelectOnly(m.Objects().front().get());
}

void twoSelected(UndoTest &t, TObjectManager &m) {
    twoRectangles(t, m);
    m.Select(m.Objects().back().get());
}

void oneText(UndoTest &, TObjectManager &m) {
    m.SelectOnly(m.CreateObject(okSimpleText, QRect(60, 60, 80, 20), QStringLiteral("texto"), false));
}

void oneTextBox(UndoTest &, TObjectManager &m) {
    m.SelectOnly(m.CreateObject(okTextBox, QRect(100, 100, 100, 40), QStringLiteral("caixa"), false));
}

}  // namespace

// Each case prepares a document, makes one change the way a user does, and checks that undo and
// redo give back the bytes and the selection of both sides.
class UndoKindsTest : public UndoTest {
public:
    // One scenario: prepare may be null, which leaves the cleared document empty. step is the text
    // expected after "Desfazer " and "Refazer " in the tooltips.
    struct Case {
        const char *name;
        const char *step;  // the name the undo button shows
        std::function<void(UndoTest &, TObjectManager &)> prepare;
        std::function<void(UndoKindsTest &)> change;
    };
    void run(const Case &c) {
        SCOPED_TRACE(c.name);
        // Clearing happens before prepare, so cases run one after another in the same window do
        // not see each other's objects.
        manager().Clear();
        if (c.prepare)
            c.prepare(*this, manager());
        startHere();
        const QByteArray before = bytes();
        const std::vector<int> selectedBefore = selection();
        c.change(*this);
        settle();
        const QByteArray after = bytes();
        const std::vector<int> selectedAfter = selection();
        // Without this guard an unchanged document would pass the undo check trivially. ASSERT
        // returns only from run, so the loop goes on with the next case.
        ASSERT_NE(after, before) << "the change changed nothing";
        // Exactly one step is required: a change that records several steps, or none, fails here.
        EXPECT_EQ(history().UndoCount(), 1);
        EXPECT_EQ(action(QStringLiteral("Undo"))->toolTip(), QStringLiteral("Desfazer ") + QString::fromUtf8(c.step));
        trigger(QStringLiteral("Undo"));
        settle();
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(selection(), selectedBefore);
        // Undo must be disabled now, because the single step has moved to the redo side.
        EXPECT_FALSE(action(QStringLiteral("Undo"))->isEnabled());
        EXPECT_EQ(action(QStringLiteral("Redo"))->toolTip(), QStringLiteral("Refazer ") + QString::fromUtf8(c.step));
        trigger(QStringLiteral("Redo"));
        settle();
        EXPECT_EQ(bytes(), after);
        EXPECT_EQ(selection(), selectedAfter);
        EXPECT_FALSE(action(QStringLiteral("Redo"))->isEnabled());
        // After Redo the step is back on the undo side, so the count is one again.
        EXPECT_EQ(history().UndoCount(), 1);
    }
};

TEST_F(UndoKindsTest, EveryKindOfChangeComesBackByteForByte) {
    // The picture is taken from the program folder; only the dropped-picture case uses it.
    const QString picture = programFolder() + QStringLiteral("clipart/Escritorio/Envelope.bmp");
    // This builds a dialog action that clicks the named button; the align case uses it with btnOk.
    const auto pressOkIn = [](const char *button) {
        return [button](QDialog *d) { QTest::mouseClick(child<QAbstractButton>(d, QLatin1String(button)), Qt::LeftButton); };
    };
    const Case cases[] = {
        {"drawing", "Criar", nullptr,
         [](UndoKindsTest &t) {
             // btnRect picks the rectangle tool, and the drag then draws from (40,40) to (120,80).
             t.trigger(QStringLiteral("btnRect"));
             t.drag(QPoint(40, 40), QPoint(120, 80));
         }},
        {"delete command", "Apagar", twoRectangles, [](UndoKindsTest &t) { t.trigger(QStringLiteral("Delete")); }},
        {"delete key", "Apagar", twoRectangles, [](UndoKindsTest &t) { t.key(Qt::Key_Delete); }},
        {"moving with the mouse", "Mover", twoRectangles, [](UndoKindsTest &t) { t.drag(QPoint(60, 60), QPoint(90, 75)); }},
        {"resizing", "Redimensionar", twoRectangles,
         [](UndoKindsTest &t) {
             // Handle 3 of the first rectangle is dragged 15 right and 10 down.
             const QPoint from = handle(t.manager().Objects().front().get(), 3);
             t.drag(from, from + QPoint(15, 10));
         }},
        {"rotating", "Girar", oneTextBox,
         [](UndoKindsTest &t) {
             const TDragObj *box = t.manager().Objects().front().get();
             const QPoint centre = box->Frame()->BoundsRect().center();
             // The rotation handle is dragged to a point 80 pixels straight below the box centre.
             t.drag(handle(box, TSelectionObj::RotationHandle), centre + QPoint(0, 80));
         }},
        {"arrow key", "Mover", twoRectangles, [](UndoKindsTest &t) { t.key(Qt::Key_Down); }},
        {"properties", "Propriedades",
         [](UndoTest &, TObjectManager &m) {
             m.SelectOnly(m.CreateObject(okArtText, QRect(60, 60, 120, 30), QStringLiteral("arte"), false));
         },
         [](UndoKindsTest &t) {
             t.dialogCommand(QStringLiteral("Properties"), [](QDialog *d) {
                 // Setting the text directly and pressing OK stands in for typing in the
                 // properties dialog.
                 child<QLineEdit>(d, QStringLiteral("ArtTextEdit"))->setText(QStringLiteral("Preço"));
                 pressOk(d);
             });
         }},
        {"properties by double click", "Propriedades",
         [](UndoTest &, TObjectManager &m) {
             m.SelectOnly(m.CreateObject(okArtText, QRect(60, 60, 120, 30), QStringLiteral("arte"), false));
         },
         [](UndoKindsTest &t) {
             onNextModal([](QDialog *d) {
                 child<QLineEdit>(d, QStringLiteral("ArtTextEdit"))->setText(QStringLiteral("Preço"));
                 pressOk(d);
             });
             // (120,75) lies inside the art text at (60,60,120,30), which spans x 60 to 180 and y
             // 60 to 90, so the double click hits it.
             QTest::mouseDClick(t.page(), Qt::LeftButton, {}, QPoint(120, 75));
             EXPECT_TRUE(modalActionsDone());
         }},
        {"binding a source", "Associar Arquivo",
         [](UndoTest &t, TObjectManager &) {
             // One source, "Pessoas", with a column "Nome" and a single row "Ana", so the source
             // menu has an entry to pick.
             t.FData->sources = {{QStringLiteral("Pessoas"), {QStringLiteral("Nome")}, {{QStringLiteral("Ana")}}}};
         },
         [](UndoKindsTest &t) {
             auto *sources = t.desktop()->findChild<QMenu *>(QStringLiteral("SourceMenu"));
             // The menu is popped up so actionGeometry gives the place to click.
             sources->popup(t.page()->mapToGlobal(QPoint(10, 10)));
             QAction *source = nullptr;
             for (QAction *item : sources->actions())
                 if (item->text() == QStringLiteral("Pessoas"))
                     source = item;
             ASSERT_TRUE(source);
             // A Yes is queued for a yes/no question the binding may ask, so the click does not
             // wait on a message box.
             t.ui().buttonAnswers.push_back(plat::Yes);
             QTest::mouseClick(sources, Qt::LeftButton, {}, sources->actionGeometry(source).center());
         }},
        {"printer of the document", "Impressora", nullptr,
         [](UndoKindsTest &t) {
             auto *printers = t.desktop()->findChild<QMenu *>(QStringLiteral("PrinterMenu"));
             printers->popup(t.page()->mapToGlobal(QPoint(10, 10)));
             QAction *other = nullptr;
             // Picks the last unchecked entry whose text differs from the document's printer. If
             // no second printer exists, the case stops at the ASSERT.
             for (QAction *item : printers->actions())
                 if (!item->isChecked() && item->text() != t.manager().PrinterName())
                     other = item;
             ASSERT_TRUE(other);
             QTest::mouseClick(printers, Qt::LeftButton, {}, printers->actionGeometry(other).center());
         }},
        {"font toolbar", "Negrito", oneText, [](UndoKindsTest &t) { t.trigger(QStringLiteral("Bold")); }},
        {"font size list", "Tamanho da Fonte", oneText,
         [](UndoKindsTest &t) {
             auto *sizes = t.desktop()->findChild<QComboBox *>(QStringLiteral("ComboBox5"));
             sizes->lineEdit()->setText(QStringLiteral("14"));
             // Return commits the typed size, just as the user confirms the list's edit field.
             QTest::keyClick(sizes->lineEdit(), Qt::Key_Return);
         }},
        {"fill colour list", "Cor do Preenchimento", twoRectangles,
         [](UndoKindsTest &t) {
             auto *fill = t.desktop()->findChild<QComboBox *>(QStringLiteral("ColorCombo2"));
             // Emitting activated with the index of "Amarelo" acts as the user choosing that
             // colour, without opening the list.
             emit fill->activated(fill->findText(QStringLiteral("Amarelo")));
         }},
        {"align", "Alinhar", twoSelected,
         [&](UndoKindsTest &t) {
             // Capturing by reference is enough here, because run() calls this lambda before
             // pressOkIn leaves scope.
             t.dialogCommand(QStringLiteral("Alinhar1"), [&](QDialog *d) {
                 QTest::mouseClick(child<QAbstractButton>(d, QStringLiteral("Horz2")), Qt::LeftButton);
                 pressOkIn("btnOk")(d);
             });
         }},
        {"scale", "Escalonar", twoSelected,
         [](UndoKindsTest &t) {
             t.dialogCommand(QStringLiteral("Escalonar1"), [](QDialog *d) {
                 QTest::mouseClick(child<QAbstractButton>(d, QStringLiteral("Width3")), Qt::LeftButton);  // the widest
                 QTest::mouseClick(child<QAbstractButton>(d, QStringLiteral("btnOk")), Qt::LeftButton);
             });
         }},
        {"group", "Agrupar", twoSelected, [](UndoKindsTest &t) { t.trigger(QStringLiteral("Group")); }},
        {"ungroup", "Desagrupar",
         [](UndoTest &t, TObjectManager &m) {
             twoSelected(t, m);
             // The group is made during preparation, so Ungroup is the only recorded step.
             m.GroupSelection();
         },
         [](UndoKindsTest &t) { t.trigger(QStringLiteral("Ungroup")); }},
        {"to the front", "Trazer Para Frente", twoRectangles, [](UndoKindsTest &t) { t.trigger(QStringLiteral("BringToFront")); }},
        {"to the back", "Enviar Para Trás",
         [](UndoTest &t, TObjectManager &m) {
             twoRectangles(t, m);
             // The last rectangle is selected, so SendToBack really changes the stacking order.
             m.SelectOnly(m.Objects().back().get());
         },
         [](UndoKindsTest &t) { t.trigger(QStringLiteral("SendToBack")); }},
        {"cut", "Recortar", twoRectangles, [](UndoKindsTest &t) { t.trigger(QStringLiteral("Cut")); }},
        {"paste", "Colar", twoRectangles,
         [](UndoKindsTest &t) {
             // The clipboard takes ownership of the released mime data holding the copied
             // selection, so Paste has something to insert.
             QApplication::clipboard()->setMimeData(t.manager().CopyData().release());
             t.trigger(QStringLiteral("Paste"));
         }},
        {"duplicate", "Duplicar", twoSelected, [](UndoKindsTest &t) { t.trigger(QStringLiteral("Duplicate")); }},
        {"dropped picture", "Inserir Figura", nullptr,
         [&](UndoKindsTest &t) {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(picture)});
             // The drag enter comes before the drop, as in a real drag, carrying a file URL of the
             // picture at (150,100).
             QDragEnterEvent enter(QPoint(150, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(t.page(), &enter);
             QDropEvent drop(QPointF(150, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(t.page(), &drop);
         }},
        {"inserted field", "Incluir Campo",
         [](UndoTest &t, TObjectManager &m) {
             t.FData->sources = {{QStringLiteral("Pessoas"), {QStringLiteral("Nome"), QStringLiteral("Cidade")},
                                   {{QStringLiteral("Ana"), QStringLiteral("Recife")}}}};
             // Binding the source in preparation keeps it out of the recorded step, so only the
             // field insertion is undone.
             m.SetDataSource(QStringLiteral("Pessoas"), 0);
         },
         [](UndoKindsTest &t) {
             t.dialogCommand(QStringLiteral("IncluirCampo1"), [](QDialog *d) {
                 auto *list = child<QTreeWidget>(d, QStringLiteral("ListView1"));
                 // The second entry of the field list is chosen before pressing the include
                 // button.
                 list->setCurrentItem(list->topLevelItem(1));
                 QTest::mouseClick(child<QAbstractButton>(d, QStringLiteral("btnIncluir")), Qt::LeftButton);
             });
         }},
        {"in-place edit", "Editar Texto", oneTextBox,
         [](UndoKindsTest &t) {
             // Editing starts through the manager, and the editor is looked up as a child
             // QTextEdit of the page.
             t.manager().BeginTextEdit(t.manager().Objects().front().get());
             settle();
             auto *editor = t.page()->findChild<QTextEdit *>();
             ASSERT_TRUE(editor && editor->isVisible());
             QTest::keyClicks(editor, QStringLiteral(" nova"));
             settle();
             QTest::mouseClick(t.page(), Qt::LeftButton, {}, QPoint(400, 300));  // ends the editing
         }},
        {"document configuration", "Configurar Documento", twoRectangles,
         [](UndoKindsTest &t) {
             t.dialogCommand(QStringLiteral("ConfigurarEtiqueta1"), [](QDialog *d) {
                 auto *landscape = child<QAbstractButton>(d, QStringLiteral("rbPaisagem"));
                 // Whichever orientation is not checked gets clicked, so the dialog always changes
                 // the document.
                 QTest::mouseClick(landscape->isChecked() ? child<QAbstractButton>(d, QStringLiteral("rbRetrato")) : landscape,
                                   Qt::LeftButton);
                 QTest::mouseClick(child<QAbstractButton>(d, QStringLiteral("btnOk")), Qt::LeftButton);
             });
         }},
    };
    for (const Case &c : cases)
        run(c);
}

TEST_F(UndoTest, QuickArrowKeyMovesAreOneStep) {
    twoRectangles(*this, manager());
    startHere();
    const QByteArray start = bytes();
    int64_t now = 0;
    // The history's clock is replaced by a counter the test controls, so "quick" and "pause" do
    // not depend on real time.
    history().Clock = [&now] { return now; };
    // Presses come at 0, 300, 600, 900 and 1200, each 300 after the last, and all five merge into
    // one step. After the loop now is 1500.
    for (int i = 0; i < 5; ++i, now += 300) {
        key(Qt::Key_Right);
        settle();
    }
    EXPECT_EQ(history().UndoCount(), 1);
    const QByteArray moved = bytes();
    // now becomes 3000, which is 1800 after the last press at 1200, so this move is recorded as a
    // second step.
    now += 1500;  // a pause: the next move is a step of its own
    key(Qt::Key_Right);
    settle();
    EXPECT_EQ(history().UndoCount(), 2);
    trigger(QStringLiteral("Undo"));
    EXPECT_EQ(bytes(), moved);
    // Two undos take back the two steps in reverse order: first the lone move, then the merged
    // five.
    trigger(QStringLiteral("Undo"));
    EXPECT_EQ(bytes(), start);
}

TEST_F(UndoTest, NothingIsUndoneWhileATextIsEditedInPlace) {
    oneTextBox(*this, manager());
    startHere();
    // The delete followed by undo leaves a step on the redo side. That way the disabled checks
    // during editing test the editing state, not an empty history.
    trigger(QStringLiteral("Delete"));
    settle();
    ASSERT_TRUE(action(QStringLiteral("Undo"))->isEnabled());
    trigger(QStringLiteral("Undo"));
    settle();
    ASSERT_EQ(manager().Objects().size(), 1u);
    manager().BeginTextEdit(manager().Objects().front().get());
    settle();
    auto *editor = page()->findChild<QTextEdit *>();
    ASSERT_TRUE(editor && editor->isVisible());
    // Both document actions must be off while the editor is open, even though a redo is available.
    EXPECT_FALSE(action(QStringLiteral("Undo"))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("Redo"))->isEnabled());
    // Ctrl+Z there takes back the typing, not a step of the document.
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // The object count staying at one shows that Ctrl+Z undid the typing and did not replay the
    // delete.
    EXPECT_FALSE(editor->toPlainText().contains(QStringLiteral("xyz")));
    EXPECT_EQ(manager().Objects().size(), 1u);
    // Clicking an empty spot at (400,300) ends the editing, and Undo is expected to be on again.
    QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(400, 300));
    settle();
    EXPECT_TRUE(action(QStringLiteral("Undo"))->isEnabled());
}

TEST_F(UndoTest, HistoryStartsWithEachDocumentAndOutlivesSaving) {
    twoRectangles(*this, manager());
    startHere();
    trigger(QStringLiteral("Delete"));
    settle();
    const QString file = tempFile(QStringLiteral("u.etq"));
    // The queued text answers a file-name prompt if Save asks for one.
    ui().textAnswers.push_back(file);  // in case the save dialog asks for the name
    trigger(QStringLiteral("Save"));
    settle();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(action(QStringLiteral("Undo"))->isEnabled()) << "saving keeps the history";
    // The tooltip still names the delete, so saving neither cleared nor added a step.
    EXPECT_EQ(action(QStringLiteral("Undo"))->toolTip(), QStringLiteral("Desfazer Apagar"));

    plat::VARIANT_BOOL loaded = 0;
    ASSERT_EQ(app()->Load(plat::Bstr(file).get(), &loaded), plat::S_OK);
    ASSERT_TRUE(loaded);
    settle();
    EXPECT_FALSE(action(QStringLiteral("Undo"))->isEnabled()) << "opening starts a new history";
    // After loading, the tooltip drops the step name, leaving just "Desfazer".
    EXPECT_EQ(action(QStringLiteral("Undo"))->toolTip(), QStringLiteral("Desfazer"));
}

TEST_F(UndoTest, ShortcutsLeaveThoseOfTheMenusAsTheyWere) {
    EXPECT_EQ(action(QStringLiteral("Undo"))->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    EXPECT_EQ(action(QStringLiteral("Redo"))->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    EXPECT_EQ(action(QStringLiteral("Duplicate"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(action(QStringLiteral("SelectAll"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+A")));
    // Ctrl+A stays with Alinhar1, which is why SelectAll is expected on Ctrl+Shift+A.
    EXPECT_EQ(action(QStringLiteral("Alinhar1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
}

TEST_F(UndoTest, SelectAllTakesEveryObject) {
    twoRectangles(*this, manager());
    create(okEllipse, QRect(300, 40, 30, 30));
    settle();
    trigger(QStringLiteral("SelectAll"));
    // The selection is listed in document order, so all three objects appear as 0, 1, 2.
    EXPECT_EQ(selection(), (std::vector<int>{0, 1, 2}));
}

TEST_F(UndoTest, CopiesMoveOffTheirOriginalsInsideTheLabel) {
    const int step = 4 * window().FNudgeX;
    // The label width is multiplied by 100 to match the 1/100 mm units of MmLeft and SetMmBounds.
    const double labelWidth = manager().Layout().LabelWidth * 100;
    struct Case {
        const char *name;
        bool paste;
        int left;         // 1/100 mm
        int expectedDx;
    };
    const Case cases[] = {
        {"duplicate", false, 100, step},
        {"paste", true, 100, step},
        {"duplicate at the right edge", false, int(labelWidth) - 1100, -step},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager().Clear();
        TDragObj *original = create(okRectangle, QRect(0, 0, 10, 10));
        // SetMmBounds overrides the pixel rectangle given to create, so the case's left value is
        // what counts.
        original->SetMmBounds(c.left, 100, 1000, 500);
        manager().SelectOnly(original);
        settle();
        if (c.paste) {
            trigger(QStringLiteral("Copy"));
            trigger(QStringLiteral("Paste"));
        } else {
            trigger(QStringLiteral("Duplicate"));
        }
        ASSERT_EQ(manager().Objects().size(), 2u);
        const TDragObj *copy = manager().Objects().back().get();
        // Only the new copy is selected afterwards, whether it came from Duplicate or from Copy
        // and Paste.
        EXPECT_EQ(manager().SelectionList(), TObjectManager::Selection{const_cast<TDragObj *>(copy)});
        EXPECT_EQ(copy->MmLeft(), c.left + c.expectedDx);
        EXPECT_EQ(copy->MmTop(), 100 + 4 * window().FNudgeY);
        EXPECT_EQ(copy->MmWidth(), 1000);
    }
    // Pasted where nothing lies, the objects keep their place.
    manager().Clear();
    TDragObj *moved = create(okRectangle, QRect(0, 0, 10, 10));
    moved->SetMmBounds(500, 500, 1000, 500);
    manager().SelectOnly(moved);
    trigger(QStringLiteral("Copy"));
    // The original is moved from 500 to 3000 before pasting, so nothing lies where the copy came
    // from.
    moved->SetMmBounds(3000, 500, 1000, 500);
    trigger(QStringLiteral("Paste"));
    // The pasted object keeps left 500, with no nudge, because its old place is free.
    EXPECT_EQ(manager().Objects().back()->MmLeft(), 500);
}
