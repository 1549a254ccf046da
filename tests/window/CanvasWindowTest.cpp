// Designing on the page of the designer window: the drawing tools with the mouse, the properties
// dialog after creating, the keys, the context menu, the "Objeto" commands, zoom and fits, the
// rulers and the position panel. What was drawn is saved by the designer and read back.
#include "designer/desktop/TLayoutDesktop.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "platform/IniFile.h"
#include "tests/support/DesignerFixture.h"
#include "tests/support/ModalDialogs.h"
#include "tests/window/LabelDocument.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QTextEdit>

using namespace testing_support;

namespace {

class CanvasWindowTest : public DesignerTest {
protected:
    // Always the same file, so saved() reads back what the designer just wrote.
    void newDocument() { newNamedDocument(documentFile()); }
    QString documentFile() const { return tempFile(QStringLiteral("canvas.etq")); }

    // A designer started again, so that it reads preferences written meanwhile.
    void restartDesigner() {
        releaseApp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop(); }));
        FRestarted = createApp();
        bind(FRestarted.get());
    }
    // The restarted object once there is one, since app() was released.
    IVeltoraApp *designer() const { return FRestarted ? FRestarted.get() : app(); }

    // The drawing surface that receives the mouse and key events.
    QWidget *page() const { return desktop()->findChild<QWidget *>(QStringLiteral("Panel3")); }
    QWidget *ruler(const char *name) const { return desktop()->findChild<QWidget *>(QLatin1String(name)); }
    QString measure(const char *label) const { return desktop()->findChild<QLabel *>(QLatin1String(label))->text(); }
    bool panelShown() const { return desktop()->findChild<QWidget *>(QStringLiteral("Panel6"))->isVisible(); }
    QComboBox *zoomList() const { return desktop()->findChild<QComboBox *>(QStringLiteral("ComboBox1")); }
    // setCurrentIndex does not emit activated, which fires only on user interaction, so it is
    // emitted here by hand.
    void chooseZoom(const QString &item) {
        zoomList()->setCurrentIndex(zoomList()->findText(item));
        emit zoomList()->activated(zoomList()->currentIndex());
    }
    // Reads the ruler's dynamic "zoom" property; an absent property reads as 0.
    double rulerZoom() const { return ruler("PaintBox1")->property("zoom").toDouble(); }

    void move(QPoint pos) {
        // Sent straight to the page with the left button held, so the page treats it as a drag.
        QMouseEvent event(QEvent::MouseMove, pos, page()->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(page(), &event);
    }
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(page(), Qt::LeftButton, {}, from);
        // A press and release at the same point sends no move, which makes a plain click.
        if (from != to) {
            move((from + to) / 2);
            move(to);
        }
        QTest::mouseRelease(page(), Qt::LeftButton, {}, to);
    }
    void draw(const QString &tool, QPoint from, QPoint to) {
        trigger(tool);
        drag(from, to);
    }
    void key(Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(page(), &press);
    }

    // The document as the designer saves it, read back.
    std::unique_ptr<veltora::TObjectManager> saved() {
        // Saving first makes the file on disk current; a fresh manager then loads it, independent
        // of the designer's own.
        trigger(QStringLiteral("Save"));
        auto document = std::make_unique<veltora::TObjectManager>();
        document->LoadFromFile(documentFile(), false, false, false);
        return document;
    }

    plat::ComPtr<IVeltoraApp> FRestarted;
};

}  // namespace

TEST_F(CanvasWindowTest, DrawnObjectsAreSavedAsDrawn) {
    newDocument();
    draw(QStringLiteral("btnRect"), QPoint(40, 40), QPoint(120, 80));
    // Drawing once returns the designer to the pointer tool.
    EXPECT_TRUE(action(QStringLiteral("btnPointer"))->isChecked()) << "the pointer is chosen again";
    draw(QStringLiteral("btnEllipse"), QPoint(200, 100), QPoint(150, 60));  // up and left: the minimum
    draw(QStringLiteral("btnLine"), QPoint(40, 150), QPoint(40, 150));       // a click: a vertical line

    const auto document = saved();
    ASSERT_EQ(document->Objects().size(), 3u);
    const auto &objects = document->Objects();
    // Allows 1 pixel either way for rounding between pixels and stored sizes.
    const auto near = [](QSize actual, QSize expected) {
        return std::abs(actual.width() - expected.width()) <= 1 && std::abs(actual.height() - expected.height()) <= 1;
    };
    EXPECT_EQ(objects[0]->Kind(), veltora::okRectangle);
    EXPECT_PRED2(near, objects[0]->BoundsRect().size(), QSize(80, 40));
    EXPECT_EQ(objects[1]->Kind(), veltora::okEllipse);
    EXPECT_PRED2(near, objects[1]->BoundsRect().size(), QSize(10, 10));
    EXPECT_EQ(objects[2]->Kind(), veltora::okLine);
    EXPECT_PRED2(near, objects[2]->BoundsRect().size(), QSize(20, 0));
    EXPECT_EQ(objects[2]->Pen().Width, 9) << "a new line takes the preference's width";
}

TEST_F(CanvasWindowTest, CancellingThePropertiesAfterDrawingRemovesTheObject) {
    newDocument();
    // The first hook cancels the barcode's properties, which must remove it; the second confirms
    // the art text.
    onNextModal([](QDialog *dialog) { child<QPushButton>(dialog, QStringLiteral("btnCancel"))->click(); });
    draw(QStringLiteral("btnBarcode"), QPoint(40, 40), QPoint(200, 100));
    onNextModal([](QDialog *dialog) {
        child<QLineEdit>(dialog, QStringLiteral("ArtTextEdit"))->setText(QStringLiteral("Preço"));
        child<QPushButton>(dialog, QStringLiteral("btnOk"))->click();
    });
    draw(QStringLiteral("btnExtText"), QPoint(40, 140), QPoint(200, 180));
    // Both queued dialog actions must have run.
    EXPECT_TRUE(modalActionsDone());
    const auto document = saved();
    ASSERT_EQ(document->Objects().size(), 1u);
    EXPECT_EQ(document->Objects().front()->Kind(), veltora::okArtText);
}

TEST_F(CanvasWindowTest, TextBoxIsEditedInPlaceAtOneHundredPercentAndInTheDialogOtherwise) {
    newDocument();
    draw(QStringLiteral("btnText"), QPoint(40, 40), QPoint(200, 100));
    // At 100 % a drawn text box opens an in-place editor on the page.
    auto *editor = page()->findChild<QTextEdit *>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(ruler("PaintBox1")->property("editingText").toBool()) << "the indent markers show";

    // Keys go to the text, not to the object, and "Apagar" leaves it.
    const int before = int(saved()->Objects().size());
    key(Qt::Key_Right);
    key(Qt::Key_Delete);
    // The "Delete" command while editing must also leave the object alone.
    trigger(QStringLiteral("Delete"));
    EXPECT_EQ(int(saved()->Objects().size()), before);

    QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(400, 300));  // ends the editing
    chooseZoom(QStringLiteral("200%"));
    onNextModal([](QDialog *dialog) { child<QPushButton>(dialog, QStringLiteral("btnOk"))->click(); });
    draw(QStringLiteral("btnText"), QPoint(40, 300), QPoint(200, 360));
    EXPECT_TRUE(modalActionsDone());
    // At 200 % the dialog is used instead, and the editor found earlier stays hidden.
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(CanvasWindowTest, ArrowsMoveByThePreferenceStepAndApagarDeletes) {
    // Decimal commas: 1,3 mm across and 0,7 mm down per arrow press.
    plat::IniFile(settingsFolder() + QStringLiteral("zozedure.ini"))
        .writeString(QStringLiteral("Preferences"), QStringLiteral("SaltoH"), QStringLiteral("1,3"));
    plat::IniFile(settingsFolder() + QStringLiteral("zozedure.ini"))
        .writeString(QStringLiteral("Preferences"), QStringLiteral("SaltoV"), QStringLiteral("0,7"));
    // The designer reads the preferences only when started, hence the restart.
    restartDesigner();
    // Confirms the dialog that NewNamed opens.
    onNextModal([](QDialog *dialog) { pressOk(dialog); });
    plat::VARIANT_BOOL created = 0;
    ASSERT_EQ(designer()->NewNamed(plat::Bstr(documentFile()).get(), &created), plat::S_OK);

    draw(QStringLiteral("btnRect"), QPoint(40, 40), QPoint(120, 80));
    const auto before = saved();
    page()->setFocus();
    QTest::keyClick(page(), Qt::Key_Right);
    QTest::keyClick(page(), Qt::Key_Right);
    QTest::keyClick(page(), Qt::Key_Up);
    const auto after = saved();
    ASSERT_EQ(after->Objects().size(), 1u);
    // Positions are in hundredths of a millimetre: two presses of 1,3 mm give 2,6 mm = 260, and
    // one press up of 0,7 mm gives -70.
    EXPECT_EQ(after->Objects()[0]->MmLeft() - before->Objects()[0]->MmLeft(), 260);
    EXPECT_EQ(after->Objects()[0]->MmTop() - before->Objects()[0]->MmTop(), -70);

    // Delete on the selected object removes it.
    QTest::keyClick(page(), Qt::Key_Delete);
    EXPECT_TRUE(saved()->Objects().empty());
}

TEST_F(CanvasWindowTest, PositionPanelAndRulerMarkersFollowTheSelection) {
    newDocument();
    EXPECT_FALSE(panelShown());
    draw(QStringLiteral("btnRect"), QPoint(40, 40), QPoint(120, 80));
    ASSERT_TRUE(panelShown());
    const auto document = saved();
    const veltora::TDragObj &rect = *document->Objects().front();
    // Millimetres x 0,5 / 10, the default factor, with a comma.
    const auto shown = [](int32_t hundredths) { return QString::number(hundredths / 100.0 * 0.5 / 10, 'f', 2).replace('.', ','); };
    EXPECT_EQ(measure("lblLeft"), shown(rect.MmLeft()));
    EXPECT_EQ(measure("lblWidth"), shown(rect.MmWidth()));
    EXPECT_EQ(measure("lblUnit"), "Metro");
    // At 100 % the ruler markers span the rectangle as drawn, 80 by 40 pixels.
    EXPECT_EQ(ruler("PaintBox1")->property("extentLength").toInt(), 80);
    EXPECT_EQ(ruler("PaintBox2")->property("extentLength").toInt(), 40);

    // Two objects selected: no markers, no panel.
    draw(QStringLiteral("btnEllipse"), QPoint(200, 40), QPoint(260, 90));
    // A drag from an empty point that covers both shapes selects both.
    drag(QPoint(10, 10), QPoint(300, 120));
    EXPECT_FALSE(panelShown());
    // extentStart of -1 means the ruler shows no marker.
    EXPECT_EQ(ruler("PaintBox1")->property("extentStart").toInt(), -1);
}

TEST_F(CanvasWindowTest, ObjectMenuOffersThePagesTheSelectionHas) {
    newDocument();
    draw(QStringLiteral("btnRect"), QPoint(40, 40), QPoint(120, 80));
    auto *menu = desktop()->findChild<QMenu *>(QStringLiteral("Objecto1"));
    // The menu is never popped up, so its aboutToShow is emitted by hand to update the commands.
    emit menu->aboutToShow();
    EXPECT_TRUE(action(QStringLiteral("Cor1"))->isEnabled());
    EXPECT_TRUE(action(QStringLiteral("Preenchimento1"))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("Fonte1"))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("Properties"))->isEnabled());

    // "Preenchimento" opens "Objeto" on its fill; what is chosen there is saved.
    onNextModal([](QDialog *dialog) {
        // The fill page opens first; unchecking the switch must change what is saved.
        EXPECT_EQ(child<QTabWidget>(dialog, QStringLiteral("PageControl1"))->currentIndex(), 0);
        child<QGroupBox>(dialog, QStringLiteral("FillSwitch"))->setChecked(false);
        child<QPushButton>(dialog, QStringLiteral("btnOk"))->click();
    });
    trigger(QStringLiteral("Preenchimento1"));
    // The saved brush style becomes 1 after the switch is unchecked.
    EXPECT_EQ(saved()->Objects().front()->Brush().Style, 1);

    // A double click on a shape, which has no object page, opens its border page.
    onNextModal([](QDialog *dialog) {
        EXPECT_EQ(child<QTabWidget>(dialog, QStringLiteral("PageControl1"))->currentIndex(), 0);
        child<QPushButton>(dialog, QStringLiteral("btnCancel"))->click();
    });
    // (80, 60) lies inside the rectangle drawn from (40, 40) to (120, 80).
    QTest::mouseDClick(page(), Qt::LeftButton, {}, QPoint(80, 60));
    EXPECT_TRUE(modalActionsDone());
}

TEST_F(CanvasWindowTest, RightClickOnTheEmptyPageOpensTheContextMenu) {
    newDocument();
    auto *menu = desktop()->findChild<QMenu *>(QStringLiteral("PopupMenu1"));
    ASSERT_TRUE(menu);
    // (300, 200) lies outside everything drawn in this test.
    QTest::mouseClick(page(), Qt::RightButton, {}, QPoint(300, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    // Hidden again so the popup does not linger into later steps.
    menu->hide();
}

TEST_F(CanvasWindowTest, ZoomListAndFitsResizeThePageAndRulers) {
    newDocument();
    const QSize at100 = page()->size();
    chooseZoom(QStringLiteral("200%"));
    EXPECT_DOUBLE_EQ(rulerZoom(), 2.0);
    // Allowed 2 pixels of rounding.
    EXPECT_NEAR(page()->width(), 2 * at100.width(), 2);
    EXPECT_FALSE(action(QStringLiteral("Zoom100"))->isChecked());

    // "Largura da Página" fits the width, and again after every resize.
    chooseZoom(QStringLiteral("Largura da Página"));
    EXPECT_TRUE(action(QStringLiteral("FitZoomWidth"))->isChecked());
    const double fitted = rulerZoom();
    // Widening the host and then the work area by 300 pixels must refit the width; the refit may
    // come later, hence the polling.
    host()->resize(host()->width() + 300, host()->height());
    app()->ResizeWorkSpace(0, 0, host()->width(), host()->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rulerZoom() > fitted; }));

    // "Página Inteira" fits the whole page, again on every resize.
    chooseZoom(QStringLiteral("Página Inteira"));
    EXPECT_TRUE(action(QStringLiteral("FitZoomFull"))->isChecked());
    const double full = rulerZoom();
    // Halving the height must shrink the whole-page zoom.
    app()->ResizeWorkSpace(0, 0, host()->width(), host()->height() / 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rulerZoom() < full; }));

    // A work area shrunk to nothing keeps the zoom it had.
    const double before = rulerZoom();
    app()->ResizeWorkSpace(0, 0, 10, 10);
    // Lets any deferred refit run before the zoom is compared.
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(rulerZoom(), before);
    EXPECT_GT(page()->width(), 0);

    // The drawing toolbar's "Zoom" goes to 200 % from 100 % and back to 100 % from anything else.
    trigger(QStringLiteral("ZoomButton"));
    EXPECT_EQ(zoomList()->currentText(), "100%");
    // From 100 %, a second press goes to 200 %.
    trigger(QStringLiteral("ZoomButton"));
    EXPECT_EQ(zoomList()->currentText(), "200%");
    EXPECT_DOUBLE_EQ(rulerZoom(), 2.0);

    trigger(QStringLiteral("Zoom100"));
    EXPECT_EQ(zoomList()->currentText(), "100%");
    EXPECT_FALSE(action(QStringLiteral("FitZoomWidth"))->isChecked());
    EXPECT_DOUBLE_EQ(rulerZoom(), 1.0);
}

// Opening a document, or making a new one, shows it at 100 %, and the zoom list, the zoom buttons
// and the page agree on it, also after the work area is resized. A second document opened after
// the first (the list already at 100 %) is no different, whatever its size.
TEST_F(CanvasWindowTest, LoadedDocumentIsShownAtOneHundredPercentEverywhere) {
    const QString label = tempFile(QStringLiteral("etiqueta.etq"));
    saveLabelDocument(label, 100, 60);
    const auto atOneHundredPercent = [&](double labelWidthMm) {
        // The check is made at the current width and again 200 pixels wider, so a fit mode still
        // active would change the zoom.
        for (int width : {host()->width(), host()->width() + 200}) {
            app()->ResizeWorkSpace(0, 0, width, host()->height());
            QApplication::processEvents();
            EXPECT_EQ(zoomList()->currentText(), "100%");
            EXPECT_TRUE(action(QStringLiteral("Zoom100"))->isChecked());
            EXPECT_FALSE(action(QStringLiteral("FitZoomWidth"))->isChecked());
            EXPECT_FALSE(action(QStringLiteral("FitZoomFull"))->isChecked());
            EXPECT_DOUBLE_EQ(rulerZoom(), 1.0);
            // E.g. a 100 mm label at 4 pixels per mm must be 101 × 4 = 404 pixels wide, within 1.
            EXPECT_NEAR(page()->width(), (labelWidthMm + 1) * veltora::TScreenMetrics::PixelsPerMmX(), 1);
        }
    };
    const auto load = [&](const QString &file) {
        // Queues "No" as the answer to a button question the load may ask.
        ui().buttonAnswers.push_back(plat::No);
        plat::VARIANT_BOOL loaded = 0;
        ASSERT_EQ(app()->Load(plat::Bstr(file).get(), &loaded), plat::S_OK);
        ASSERT_TRUE(loaded);
    };
    // Each pass starts the document in a different non-100 % zoom.
    for (const QString &fit : {QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("200%")}) {
        SCOPED_TRACE(fit.toStdString());
        newDocument();
        const QSize at100 = page()->size();
        const double pageWidthMm =
            static_cast<veltora::TLayoutDesktop *>(desktop())->Manager()->Layout().LabelWidth;
        // Saved so the same document can be loaded back.
        trigger(QStringLiteral("Save"));
        chooseZoom(fit);
        ASSERT_NE(page()->size(), at100);
        load(documentFile());
        atOneHundredPercent(pageWidthMm);
        EXPECT_EQ(page()->size(), at100);
        load(label);
        // The second document is loaded while the list already shows 100 %.
        atOneHundredPercent(100);
        chooseZoom(fit);
        // A new document made after leaving 100 % must also return to it.
        newDocument();
        atOneHundredPercent(pageWidthMm);
    }
}

TEST_F(CanvasWindowTest, CaretStaysInViewWhileTypingPastTheWorkAreasEdge) {
    newDocument();
    // Typing and then clicking elsewhere leaves one saved text object to reopen at 400 %.
    draw(QStringLiteral("btnText"), QPoint(10, 10), QPoint(280, 60));
    QTest::keyClicks(page()->findChild<QTextEdit *>(), QStringLiteral("x"));
    QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(150, 150));  // ends the editing
    ASSERT_EQ(saved()->Objects().size(), 1u);
    chooseZoom(QStringLiteral("400%"));
    auto *work = desktop()->findChild<QScrollArea *>(QStringLiteral("ScrollBox1"));
    ASSERT_TRUE(work);
    ASSERT_EQ(work->horizontalScrollBar()->value(), 0);
    // Straight to the page: a point of a page this large may lie outside the visible area.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPoint(80, 80), page()->mapToGlobal(QPoint(80, 80)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        QApplication::sendEvent(page(), &event);
    }
    auto *editor = page()->findChild<QTextEdit *>();
    ASSERT_TRUE(editor && editor->isVisible());
    // 52 letters carry the caret past the right edge of the visible area.
    QTest::keyClicks(editor, QStringLiteral("abcdefghijklmnopqrstuvwxyz").repeated(2));
    EXPECT_GT(work->horizontalScrollBar()->value(), 0);
    // The caret's centre mapped into the viewport's coordinates must lie within the viewport.
    const QPoint caret = editor->mapTo(work->viewport(), editor->cursorRect().center());
    EXPECT_TRUE(work->viewport()->rect().contains(caret)) << caret.x() << "," << caret.y();
}

namespace {

TEST_F(CanvasWindowTest, IncluirCampoOfTheObjectDialogInsertsTheFieldChosenFromTheSource) {
    // One source, "Pessoas", with fields Nome and Cidade and one row of data.
    FData->sources = {{QStringLiteral("Pessoas"), {QStringLiteral("Nome"), QStringLiteral("Cidade")},
                        {{QStringLiteral("Ana"), QStringLiteral("Recife")}}}};
    FEvents->newFileSource = QStringLiteral("Pessoas");
    newDocument();
    QString code;
    // The outer hook handles the Objeto dialog that drawing a barcode opens; inside it, the field
    // list is a second dialog with its own hook.
    onNextModal([&code](QDialog *objeto) {
        onNextModal([](QDialog *fields) {
            auto *list = child<QTreeWidget>(fields, QStringLiteral("ListView1"));
            // Item 1 is the second field, Cidade.
            list->setCurrentItem(list->topLevelItem(1));
            QTest::mouseClick(child<QPushButton>(fields, QStringLiteral("btnIncluir")), Qt::LeftButton);
        });
        objeto->findChild<QAction *>(QStringLiteral("IncuirCampo1"))->trigger();
        // Read after the action returns, once the field has been inserted; rejecting the dialog
        // afterwards discards the barcode.
        code = child<QLineEdit>(objeto, QStringLiteral("BarcodeCode"))->text();
        objeto->reject();
    });
    draw(QStringLiteral("btnBarcode"), QPoint(40, 40), QPoint(200, 100));
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(code.contains(QStringLiteral("«Cidade»"))) << code.toStdString();
}

}  // namespace
