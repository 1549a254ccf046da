// Starting documents through the wizard and "Novo", and the page export.
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "platform/metafile/Metafile.h"
#include "tests/support/DesignerFixture.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"
#include "tests/window/LabelDocument.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPainter>

using namespace testing_support;
using plat::VARIANT_BOOL;

namespace {

// Pixels that are not white inside an area given in millimetres of an 80 mm wide page.
int inkIn(const QImage &page, const QRectF &mm) {
    // Gets the pixels per millimetre from the bitmap's width, which always stands for 80 mm. At
    // 320 pixels wide that is 4, so the area (50, 5, 25, 30) mm becomes pixels (200, 20) to (300,
    // 140).
    const double scale = page.width() / 80.0;
    // Each corner is scaled and rounded on its own. A QRect built from two points includes both of
    // them, so the loops below run up to bottom() and right() inclusive.
    const QRect area(QPointF(mm.topLeft() * scale).toPoint(), QPointF(mm.bottomRight() * scale).toPoint());
    int ink = 0;
    // Any pixel that is not pure white counts as ink, grey antialiased edges included.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ink += page.pixel(x, y) != QColor(Qt::white).rgb();
    return ink;
}

// The fixture answers the new-document wizard and reads which source the drop-down shows.
class NewAndExportTest : public DesignerTest {
protected:
    // Chooses the wizard's item with that caption and confirms, or cancels with an empty caption.
    void answerWizard(const QString &caption) {
        // Captures the caption by value, because the handler runs later, when the command under
        // test opens the wizard.
        onNextModal([caption](QDialog *dialog) {
            if (caption.isEmpty()) {
                dialog->reject();
                return;
            }
            // Searches every list in the dialog, since the item may sit on any of them; the first
            // exact match wins.
            for (QListWidget *list : dialog->findChildren<QListWidget *>()) {
                const QList<QListWidgetItem *> found = list->findItems(caption, Qt::MatchExactly);
                if (found.isEmpty()) continue;
                list->setCurrentItem(found.first());
                // Invokes accept by name through the meta-object system, so the wizard's own
                // accept runs if its class overrides the slot.
                QMetaObject::invokeMethod(dialog, "accept");
                return;
            }
            // With no match the test fails, but the dialog is still rejected so the command
            // returns instead of waiting on an open modal.
            ADD_FAILURE() << "no wizard item " << caption.toStdString();
            dialog->reject();
        });
    }
    // Reads the "text" property through a plain QWidget, without casting to a button class.
    QString sourceCaption() const {
        return desktop()->findChild<QWidget *>(QStringLiteral("SourceDropDown"))->property("text").toString();
    }
};

TEST_F(NewAndExportTest, NewAssistAnswersOneWhateverTheUserChooses) {
    // An empty choice cancels the wizard and the blank page creates a document. Whether Save is
    // enabled shows which of the two happened.
    const struct {
        const char *choice;
        bool documentOpen;
    } table[] = {{"", false}, {"Página em Branco", true}};
    for (const auto &row : table) {
        SCOPED_TRACE(row.choice);
        app()->put_SilentClose(plat::VARIANT_TRUE);
        answerWizard(QString::fromUtf8(row.choice));
        int32_t result = 0;
        ASSERT_EQ(app()->NewAssist(&result), plat::S_OK);
        // The result is 1 whether the wizard was cancelled or completed.
        EXPECT_EQ(result, 1);
        EXPECT_EQ(action(QStringLiteral("Save"))->isEnabled(), row.documentOpen);
    }
}

TEST_F(NewAndExportTest, NewCommandAsksForTheSourceTwiceAndKeepsAFirstAnswer) {
    FEvents->newFileSource = QStringLiteral("Pessoas");
    answerWizard(QStringLiteral("Página em Branco"));
    trigger(QStringLiteral("New"));
    // A completed wizard raises BeforeNewFile twice, and the source bound is the answer to the
    // first of them.
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("BeforeNewFile")).size(), 2);
    EXPECT_EQ(sourceCaption(), QStringLiteral("Pessoas"));

    // Cancelled, the wizard binds nothing and asked only once.
    FEvents->calls.clear();
    // Queues one No for the button question this second New raises while the first document is
    // still open.
    ui().buttonAnswers.push_back(plat::No);
    answerWizard({});
    trigger(QStringLiteral("New"));
    // A cancelled wizard raises BeforeNewFile only once and binds nothing.
    EXPECT_EQ(FEvents->callsNamed(QStringLiteral("BeforeNewFile")).size(), 1);
}

TEST_F(NewAndExportTest, NamedAssistProposesItsNameForTheFirstSave) {
    const QString proposed = tempFile(QStringLiteral("assistido.etq"));
    answerWizard(QStringLiteral("Página em Branco"));
    VARIANT_BOOL created = 0;
    ASSERT_EQ(app()->NewNamedAssist(plat::Bstr(proposed).get(), &created), plat::S_OK);
    EXPECT_TRUE(created);
    // The first Save writes straight to the proposed name, so no file dialog or message appears.
    trigger(QStringLiteral("Save"));
    EXPECT_TRUE(QFileInfo::exists(proposed));
    EXPECT_TRUE(ui().shown.isEmpty());
}

// The exported page read back: its size is the label's at the screen's resolution, and it shows
// what the document draws.
TEST_F(NewAndExportTest, ExportWritesTheLabelAsBitmapOrMetafile) {
    const QString document = tempFile(QStringLiteral("export.etq"));
    saveLabelDocument(document, 80, 40, [](veltora::TObjectManager &manager) {
        // CreateObject takes pixels, so the millimetre positions are scaled by the screen's pixels
        // per millimetre. The rectangle spans 10 to 40 mm across and 10 to 30 mm down.
        const double px = veltora::TScreenMetrics::PixelsPerMmX();
        manager.CreateObject(2, QRect(QPoint(10, 10) * px, QSize(30, 20) * px), {}, false);  // a rectangle at left
    });
    plat::VARIANT_BOOL loaded = 0;
    ASSERT_EQ(app()->Load(plat::Bstr(document).get(), &loaded), plat::S_OK);
    ASSERT_TRUE(loaded);

    const QString bmp = tempFile(QStringLiteral("pagina.bmp"));
    // A null first argument exports the document that is open.
    ASSERT_EQ(app()->ExportToFile(nullptr, plat::Bstr(bmp).get(), efBmp), plat::S_OK);
    const QImage bitmap(bmp);
    ASSERT_FALSE(bitmap.isNull());
    // Derives the resolution from the width; the height must then be 40 mm at the same resolution,
    // within one pixel of rounding.
    const double dpmm = bitmap.width() / 80.0;
    EXPECT_NEAR(bitmap.height(), 40 * dpmm, 1);
    // The area from 50 to 75 mm across lies right of the rectangle, which ends at 40 mm, so it
    // must be blank. The area 5 to 45 by 5 to 35 mm holds the rectangle's whole border.
    EXPECT_EQ(inkIn(bitmap, QRectF(50, 5, 25, 30)), 0);
    EXPECT_GT(inkIn(bitmap, QRectF(5, 5, 40, 30)), 0);  // the rectangle's border

    // The interactive command writes a metafile that plays back as the same page.
    const QString wmf = tempFile(QStringLiteral("pagina"));
    // Answers the file dialog with a name that has no extension; the export adds ".WMF", as the
    // read below expects.
    ui().textAnswers.push_back(wmf);
    trigger(QStringLiteral("Export"));
    EXPECT_EQ(ui().shown.last().caption, QStringLiteral("Exportar documento"));
    const auto metafile = plat::Metafile::fromBytes(readFile(wmf + QStringLiteral(".WMF")));
    ASSERT_TRUE(metafile);
    // HiMetric units are hundredths of a millimetre, so 80 by 40 mm is 8000 by 4000, with a
    // tolerance of 1 mm.
    EXPECT_NEAR(metafile->sizeHiMetric().width(), 8000, 100);
    EXPECT_NEAR(metafile->sizeHiMetric().height(), 4000, 100);
    QImage played(bitmap.size(), QImage::Format_RGB32);
    // Fills with red so any pixel the metafile leaves unpainted counts as ink. Zero ink beside the
    // rectangle therefore means the playback painted that area white.
    played.fill(Qt::red);
    {
        QPainter painter(&played);
        metafile->play(painter, QRectF(QPointF(0, 0), bitmap.size()));
    }
    EXPECT_EQ(inkIn(played, QRectF(50, 5, 25, 30)), 0);
    // Played at the bitmap's size, the border must cover exactly as many pixels as it does in the
    // bitmap.
    EXPECT_EQ(inkIn(played, QRectF(5, 5, 40, 30)), inkIn(bitmap, QRectF(5, 5, 40, 30)));

    // A saved "Salvar Como..." after an export asks with its own title again.
    ui().textAnswers.push_back(tempFile(QStringLiteral("depois.etq")));
    // After an export, Save As must ask again under its own caption, not the export's.
    trigger(QStringLiteral("SaveAs"));
    EXPECT_EQ(ui().shown.last().caption, QStringLiteral("Salvar Documento"));
}

TEST_F(NewAndExportTest, ExportOfAnotherFileLeavesTheOpenDocumentAlone) {
    const QString other = tempFile(QStringLiteral("outro.etq"));
    makeDocument(other);
    // Exporting another file must leave the caption the host last received unchanged.
    const QString caption = FEvents->lastCaption();
    const QString bmp = tempFile(QStringLiteral("outro.bmp"));
    ASSERT_EQ(app()->ExportToFile(plat::Bstr(other).get(), plat::Bstr(bmp).get(), efBmp), plat::S_OK);
    EXPECT_FALSE(QImage(bmp).isNull());
    EXPECT_EQ(FEvents->lastCaption(), caption);
    // A file that does not exist yields a failing HRESULT, which is negative.
    EXPECT_LT(app()->ExportToFile(plat::Bstr(tempFile(QStringLiteral("falta.etq"))).get(), plat::Bstr(bmp).get(), efBmp), 0);
}

TEST_F(NewAndExportTest, FaxCommandHandsThePagesToTheHost) {
    makeDocument(tempFile(QStringLiteral("fax.etq")));
    // With the fax interface on, the fax command reports its pages to the host through
    // AfterExport.
    app()->put_InterfaceForFax(plat::VARIANT_TRUE);
    trigger(QStringLiteral("Imprimirparafax1"));
    const QStringList exports = FEvents->callsNamed(QStringLiteral("AfterExport"));
    ASSERT_EQ(exports.size(), 1);
    // Only the start and the end of the event's arguments are checked; the middle varies.
    EXPECT_TRUE(exports[0].startsWith(QStringLiteral("AfterExport(true,0,")));
    EXPECT_TRUE(exports[0].endsWith(QStringLiteral("\r\n)")));
}

}  // namespace
