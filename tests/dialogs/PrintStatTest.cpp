// The progress window of a print run.
#include "designer/dialogs/TfrmPrintStat.h"
#include "tests/support/ModalDialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::child;

namespace {

// Returns the text of the QLabel that child finds under that object name in the window.
QString text(QWidget *window, const QString &name) { return child<QLabel>(window, name)->text(); }

TEST(PrintStatTest, ShowsTheItemAndDisablesTheDesignerWhileShown) {
    // The designer is shown first, so the isEnabled checks below measure what Show and Close do to
    // the progress window's parent.
    QWidget designer;
    designer.show();
    TfrmPrintStat progress(&designer);
    // An interval of 0 lets every ShowItem update the labels at once, so each expectation below
    // can read them straight after the call.
    progress.SetItemInterval(0);
    progress.Show();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_FALSE(designer.isEnabled());
    EXPECT_TRUE(progress.isEnabled()) << "a window of its own stays usable";
    EXPECT_EQ(text(&progress, QStringLiteral("lblStatus")), QStringLiteral("Iniciando Impressão..."));
    EXPECT_FALSE(child<QLabel>(&progress, QStringLiteral("lblItem"))->isVisibleTo(&progress));

    // ShowItem takes the document name, item number, page and the run's total: the name comes back
    // upper-cased, the item as "item de total", and the status line is cleared.
    progress.ShowItem(QStringLiteral("etiqueta.etq"), 4, 2, 10);
    EXPECT_EQ(text(&progress, QStringLiteral("lblDocumento")), QStringLiteral("ETIQUETA.ETQ"));
    EXPECT_EQ(text(&progress, QStringLiteral("lblItem")), QStringLiteral("4 de 10"));
    EXPECT_EQ(text(&progress, QStringLiteral("lblPagina")), QStringLiteral("2"));
    EXPECT_TRUE(child<QLabel>(&progress, QStringLiteral("lblItem"))->isVisibleTo(&progress));
    EXPECT_TRUE(text(&progress, QStringLiteral("lblStatus")).isEmpty());
    // A total of 0 means no known total, so the item number shows alone.
    progress.ShowItem(QStringLiteral("etiqueta.etq"), 4, 2, 0);
    EXPECT_EQ(text(&progress, QStringLiteral("lblItem")), QStringLiteral("4"));

    progress.Close();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(designer.isEnabled());
}

TEST(PrintStatTest, ItemNumbersOfAFastRunAreShownAtIntervalsButAPageAtOnce) {
    TfrmPrintStat progress;
    // With an interval of one hour, the second ShowItem falls inside it and lblItem keeps "0",
    // while the move from page 1 to page 2 forces an update that shows "10".
    progress.SetItemInterval(60 * 60 * 1000);
    progress.Show();
    progress.ShowItem(QStringLiteral("a.etq"), 0, 1, 0);
    progress.ShowItem(QStringLiteral("a.etq"), 1, 1, 0);
    EXPECT_EQ(text(&progress, QStringLiteral("lblItem")), QStringLiteral("0"));
    progress.ShowItem(QStringLiteral("a.etq"), 10, 2, 0);
    EXPECT_EQ(text(&progress, QStringLiteral("lblItem")), QStringLiteral("10"));
    EXPECT_EQ(text(&progress, QStringLiteral("lblPagina")), QStringLiteral("2"));
    progress.Close();
}

TEST(PrintStatTest, TotalsCountedBeforeTheRunShowWithABarAndTheTimeLeft) {
    TfrmPrintStat progress;
    progress.SetItemInterval(0);
    progress.Show();
    auto *bar = child<QProgressBar>(&progress, QStringLiteral("ProgressBar"));
    EXPECT_FALSE(bar->isVisibleTo(&progress)) << "no bar while the total is unknown";
    // Planned totals of 3000 items and 100 pages turn on the bar and the time left; with the bar
    // at 728 of 3000, the item reads "728 de 3000".
    progress.SetPlannedTotals(3000, 100);
    progress.ShowItem(QStringLiteral("a.etq"), 728, 25, 0);
    EXPECT_EQ(text(&progress, QStringLiteral("lblItem")), QStringLiteral("728 de 3000"));
    EXPECT_EQ(text(&progress, QStringLiteral("lblPagina")), QStringLiteral("25 de 100"));
    EXPECT_TRUE(bar->isVisibleTo(&progress));
    EXPECT_EQ(bar->maximum(), 3000);
    EXPECT_EQ(bar->value(), 728);
    EXPECT_TRUE(child<QLabel>(&progress, QStringLiteral("lblRestante"))->isVisibleTo(&progress));
    EXPECT_FALSE(text(&progress, QStringLiteral("lblRestante")).isEmpty());
    progress.ShowItem(QStringLiteral("a.etq"), 729, 25, 40);
    EXPECT_EQ(text(&progress, QStringLiteral("lblItem")), QStringLiteral("729 de 40")) << "the run's own total first";
    progress.Close();
}

// The click reaches the run only when the run lets events through: after each item.
TEST(PrintStatTest, CancelarAndClosingTheWindowAskTheRunToStop) {
    TfrmPrintStat progress;
    progress.Show();
    EXPECT_FALSE(progress.CancelRequested());
    // The click is queued rather than sent, so it waits in the event queue and the flag is still
    // false until ShowItem lets it through.
    QMetaObject::invokeMethod(child<QPushButton>(&progress, QStringLiteral("btnCancelar")), "click", Qt::QueuedConnection);
    EXPECT_FALSE(progress.CancelRequested());
    progress.ShowItem(QStringLiteral("a.etq"), 0, 1, 0);
    EXPECT_TRUE(progress.CancelRequested());

    // close() is refused and only sets the cancel flag, as Escape does, so the flag is cleared
    // before each check.
    progress.SetCancelRequested(false);
    EXPECT_FALSE(progress.close()) << "the window stays while the run lasts";
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(progress.CancelRequested());
    progress.SetCancelRequested(false);
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_TRUE(progress.CancelRequested());
    // Close, unlike close(), is what actually hides the window at the end of the run.
    progress.Close();
}

}  // namespace
