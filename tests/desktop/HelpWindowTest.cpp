// The program's own help window on the guide of the program folder: its contents, links, back and
// forward, the search over the guide and printing, driven through its widgets.
#include "designer/desktop/THelpWindow.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace veltora;
using namespace testing_support;

namespace {

// Every test here reads the guide pages shipped in the "ajuda" folder under the program's folder,
// so their expectations follow what those pages contain.
QString guideFolder() { return programDir() + QStringLiteral("/ajuda"); }

// Each test gets a new THelpWindow opened on the guide folder. The helpers find widgets and
// actions by object name, so the tests drive the window only through its named widgets.
class HelpWindowTest : public ::testing::Test {
protected:
    HelpWindowTest() : window(guideFolder()) {}
    QTextBrowser *browser() { return child<QTextBrowser>(&window, QStringLiteral("HelpBrowser")); }
    // Gives the shown page's file name plus "#fragment" when there is one, e.g.
    // "dados.html#importar". The folder part is dropped so expectations do not depend on where the
    // program lies.
    QString shown() { return browser()->source().fileName() + (browser()->source().hasFragment() ? QLatin1Char('#') + browser()->source().fragment() : QString()); }
    // findChild gives null when no action has that name, and the test then fails on the call, so
    // these object names are part of what the window must keep.
    QAction *action(const char *name) { return window.findChild<QAction *>(QLatin1String(name)); }
    THelpWindow window;
};

// Each case only needs its target among the hits, not first. The cases cover a topic typed without
// its accents, a word in capitals, and two words that stand apart in a section's text.
TEST(HelpGuideTest, SearchFindsTopicsAndSectionsWithoutCaseOrAccents) {
    const THelpGuide guide(guideFolder());
    struct Case {
        const char *words;
        const char *expectedTarget;
    };
    const Case cases[] = {
        {"codigo de barras", "desenho.html#ferramentas"},  // an index topic, typed without accents
        {"CONTADORES", "contadores.html"},
        {"fila documentos", "impressao.html#grade"},  // words apart in a section's text
    };
    for (const Case &c : cases) {
        QStringList targets;
        for (const THelpGuide::Hit &hit : guide.Search(QString::fromUtf8(c.words))) targets << hit.target;
        EXPECT_TRUE(targets.contains(QLatin1String(c.expectedTarget))) << c.words << ": " << targets.join(u' ').toStdString();
    }
    QStringList targets;
    for (const THelpGuide::Hit &hit : guide.Search(QStringLiteral("contador"))) targets << hit.title + hit.target;
    // Builds a set from the title and target of every hit; equal sizes mean no hit came back twice
    // for one query.
    EXPECT_EQ(QSet<QString>(targets.begin(), targets.end()).size(), targets.size()) << targets.join(u' ').toStdString();
    // A query of blanks alone must give no hits rather than every page.
    EXPECT_TRUE(guide.Search(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(guide.Search(QStringLiteral("xyzzy")).isEmpty());
}

// A folder that does not exist is not an error: the guide simply has no pages and no hits.
TEST(HelpGuideTest, MissingFolderGivesAnEmptyGuide) {
    const THelpGuide guide(QStringLiteral("/nonexistent/ajuda"));
    EXPECT_TRUE(guide.Pages().isEmpty());
    EXPECT_TRUE(guide.Search(QStringLiteral("contador")).isEmpty());
}

TEST_F(HelpWindowTest, ContentsLinksBackAndForward) {
    window.ShowPage(QStringLiteral("index.html"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(shown(), QStringLiteral("index.html"));
    auto *contents = child<QTreeWidget>(&window, QStringLiteral("HelpContents"));
    // Without Qt::MatchRecursive, findItems looks only at top-level items, so "Contadores" must be
    // a chapter of its own with its sections under it.
    const QList<QTreeWidgetItem *> counters = contents->findItems(QStringLiteral("Contadores"), Qt::MatchExactly);
    ASSERT_EQ(counters.size(), 1);
    EXPECT_GT(counters[0]->childCount(), 1);  // the chapter's sections
    // Clicks the centre of the item's rectangle in viewport coordinates, as a user would, instead
    // of setting the current item directly.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(counters[0]).center());
    EXPECT_EQ(shown(), QStringLiteral("contadores.html"));
    EXPECT_FALSE(browser()->toPlainText().isEmpty());

    // Forward is enabled only because the window went back from a page that was opened after
    // index.html.
    action("HelpBack")->trigger();
    EXPECT_EQ(shown(), QStringLiteral("index.html"));
    EXPECT_TRUE(action("HelpForward")->isEnabled());
    action("HelpForward")->trigger();
    EXPECT_EQ(shown(), QStringLiteral("contadores.html"));
    action("HelpHome")->trigger();
    EXPECT_EQ(shown(), QStringLiteral("index.html"));
}

TEST_F(HelpWindowTest, SearchOpensTheFoundSection) {
    window.ShowSearch();
    auto *field = child<QLineEdit>(&window, QStringLiteral("HelpSearch"));
    EXPECT_TRUE(field->isVisible());
    // Typing alone must fill the results list; Return is pressed only after the count is checked.
    QTest::keyClicks(field, QStringLiteral("importacao"));
    auto *results = child<QListWidget>(&window, QStringLiteral("HelpResults"));
    ASSERT_GT(results->count(), 0);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(shown(), QStringLiteral("dados.html#importar"));
    EXPECT_TRUE(browser()->toPlainText().contains(QStringLiteral("Importar de um arquivo de texto")));
}

TEST_F(HelpWindowTest, EveryPageIsShownWithTheGuidesStyleSheet) {
    // The guide's own look (coloured headings, table cells apart) holds inside the program as in a
    // browser: the window reads the style sheet each page links.
    for (const QString &page : QDir(guideFolder()).entryList({QStringLiteral("*.html")})) {
        SCOPED_TRACE(page.toStdString());
        window.ShowPage(page);
        // Walks the blocks until the first heading of level 1; the loop ends on an invalid block
        // if a page has none, which the assertion then reports.
        QTextCursor heading(browser()->document());
        while (heading.block().isValid() && heading.blockFormat().headingLevel() != 1)
            heading.movePosition(QTextCursor::NextBlock);
        ASSERT_TRUE(heading.block().isValid()) << "a page has its title as a heading";
        // QTextCursor::charFormat reads the character before the cursor, so the cursor steps past
        // the first character to read the heading text's own format.
        heading.movePosition(QTextCursor::NextCharacter);
        // The colour is compared exactly, so the colour in the guide's style sheet and this value
        // must change together.
        EXPECT_EQ(heading.charFormat().foreground().color(), QColor(0x1f, 0x5f, 0xb0));
    }
}

// Every picture of the guide shows in a paragraph of its own, within the page's width whatever
// the window's size, its pixels on the screen, with its caption under it.
TEST_F(HelpWindowTest, FiguresShowTheirPicturesWithCaptionsWithinThePage) {
    // Group 1 is the picture's file and group 2 its caption. Only an img tag followed directly by
    // figcaption counts as a figure, and figures are paired with image blocks in page order.
    const QRegularExpression figure(QStringLiteral("<img src=\"([^\"]+)\"[^>]*><figcaption>([^<]+)</figcaption>"));
    int pictures = 0;
    // One narrow and one wide window: the narrow one checks that pictures are fitted to the page
    // rather than shown at their full size.
    for (const int width : {560, 1400}) {
        window.resize(width, 700);
        for (const QString &page : QDir(guideFolder()).entryList({QStringLiteral("*.html")})) {
            const QString html = QString::fromUtf8(testing_support::readFile(QDir(guideFolder()).filePath(page)));
            QList<QRegularExpressionMatch> figures;
            for (const QRegularExpressionMatch &m : figure.globalMatch(html)) figures.append(m);
            if (figures.isEmpty()) continue;
            window.ShowPage(page);
            QTextBrowser *view = browser();
            int found = 0;
            for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
                if (!block.begin().fragment().charFormat().isImageFormat()) continue;
                // A page that shows more image blocks than the HTML has figures fails here instead
                // of indexing past the list.
                ASSERT_LT(found, figures.size());
                const QRegularExpressionMatch &expected = figures[found++];
                SCOPED_TRACE(QStringLiteral("%1 %2 at %3 px").arg(page, expected.captured(1)).arg(width).toStdString());
                ++pictures;
                // Qt marks an inline image with a single object replacement character, so a block
                // of exactly that character holds the picture and nothing else.
                EXPECT_EQ(block.text(), QString(QChar::ObjectReplacementCharacter)) << "the picture stands alone";
                EXPECT_EQ(block.next().text().trimmed(), expected.captured(2).trimmed());

                QTextCursor at(block);
                view->setTextCursor(at);
                // Scrolls the picture's block into view before the screen is grabbed.
                view->ensureCursorVisible();
                const QTextImageFormat format = block.begin().fragment().charFormat().toImageFormat();
                // The picture's rectangle starts at the block's cursor position and takes the size
                // the layout gives the image, not the size of the file.
                const QRect placed(view->cursorRect(at).topLeft(), QSizeF(format.width(), format.height()).toSize());
                ASSERT_FALSE(placed.isEmpty());
                EXPECT_LE(placed.right(), view->viewport()->width()) << "the picture fits the page";
                const QRect seen = placed & view->viewport()->rect();
                // Only the part inside the viewport is compared, and it must be over 20 rows high
                // for the comparison to mean anything.
                ASSERT_GT(seen.height(), 20);
                // Scaling to the viewport's size puts the grab in the same coordinates as placed,
                // also when the grab has a device pixel ratio above 1.
                const QImage screen = view->viewport()->grab().toImage().scaled(view->viewport()->size()).convertToFormat(QImage::Format_RGB32);
                // The picture as the page shows it: at its place's size, over the page's white.
                QImage picture(placed.size(), QImage::Format_RGB32);
                picture.fill(Qt::white);
                // The file is drawn stretched to the placed size over white, so transparent parts
                // compare against the page's white background.
                QPainter(&picture).drawImage(picture.rect(), QImage(QDir(guideFolder()).filePath(expected.captured(1))));
                double difference = 0;
                for (int y = seen.top(); y <= seen.bottom(); ++y)
                    for (int x = seen.left(); x <= seen.right(); ++x) {
                        const QRgb a = screen.pixel(x, y), b = picture.pixel(x - placed.left(), y - placed.top());
                        difference += std::abs(qGray(a) - qGray(b));
                    }
                // Takes the mean absolute grey difference per compared pixel, on the 0 to 255
                // scale of qGray. A mean below 12 counts as the same picture.
                EXPECT_LT(difference / (seen.width() * seen.height()), 12) << "the screen shows the picture";
            }
            EXPECT_EQ(found, figures.size()) << page.toStdString();
        }
    }
    // Fails if no page had a figure, so the checks above cannot pass without checking anything.
    EXPECT_GT(pictures, 0);
}

// A section asked for stands at the top of the view when the window opens on it, the pictures
// above it fitted to the view.
TEST_F(HelpWindowTest, ASectionBelowFittedPicturesIsShownAtTheTop) {
    // At 560 pixels the pictures above the section are fitted to the view, which changes where the
    // section lands.
    window.resize(560, 700);
    window.ShowPage(QStringLiteral("impressao.html#grade"));
    QTextBlock section;
    // Finds the first block that has a fragment carrying the anchor name "grade".
    for (QTextBlock block = browser()->document()->begin(); block.isValid() && !section.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(QStringLiteral("grade"))) section = block;
    ASSERT_TRUE(section.isValid());
    // cursorRect is in viewport coordinates, so a top from 0 up to 39 means the view was scrolled
    // to put the section at its top.
    const int top = browser()->cursorRect(QTextCursor(section)).top();
    EXPECT_GE(top, 0);
    EXPECT_LT(top, 40);
}

TEST_F(HelpWindowTest, LongTitlesEndInAnEllipsisWithTheWholeTitleAsTip) {
    window.ShowSearch();
    QTest::keyClicks(child<QLineEdit>(&window, QStringLiteral("HelpSearch")), QStringLiteral("contador"));
    auto *results = child<QListWidget>(&window, QStringLiteral("HelpResults"));
    ASSERT_GT(results->count(), 0);
    const QFontMetrics metrics(results->font());
    bool someTooLong = false;
    for (int row = 0; row < results->count(); ++row) {
        const QListWidgetItem *item = results->item(row);
        EXPECT_EQ(item->toolTip(), item->text());
        // Measured with the list's font: at least one title must be wider than the viewport, or
        // the check on elided titles proves nothing.
        someTooLong |= metrics.horizontalAdvance(item->text()) > results->viewport()->width();
    }
    EXPECT_TRUE(someTooLong) << "the fixture needs a title longer than the list is wide";
    // A horizontal scroll range of 0 means a long title is cut short with an ellipsis instead of
    // the list growing wider and scrolling.
    EXPECT_EQ(results->horizontalScrollBar()->maximum(), 0) << "a title cut by a scrolled list shows no ellipsis";
    auto *contents = child<QTreeWidget>(&window, QStringLiteral("HelpContents"));
    // The iterator visits items at every level, so each section's tooltip is checked as well as
    // each chapter's.
    for (QTreeWidgetItemIterator it(contents); *it; ++it) EXPECT_EQ((*it)->toolTip(0), (*it)->text(0));
}

// Prints to a PDF in a temporary folder and reads its text with the external pdftotext tool, which
// must be on the path; the "-" argument sends the text to standard output.
TEST_F(HelpWindowTest, PrintsThePageShown) {
    window.ShowPage(QStringLiteral("contadores.html"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("ajuda.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    window.Print(printer);
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // waitForFinished returns false if the tool could not start or did not end in time.
    ASSERT_TRUE(tool.waitForFinished());
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Incluir um contador na etiqueta"))) << text.left(300).toStdString();
}

}  // namespace
