// A print run started from the print dialog, as the designer starts it: the dialog is confirmed
// on the "PDF" printer with the stock's paper, the progress window shows the run. Reports the
// labels printed, the wall time, the longest time the window's events waited, and how often the
// progress window's item line was painted.
// Usage: bench-print-dialog DOCUMENT.etq DATA.csv OUTPUT.pdf
#include "bench/MergedRun.h"
#include "designer/dialogs/TInteractivePrint.h"
#include "designer/dialogs/TfrmPrint.h"
#include "designer/dialogs/TfrmPrintStat.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/ScriptedUserInteraction.h"
#include "platform/printer/Printer.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "uso: bench-print-dialog DOCUMENTO.etq DADOS.csv SAIDA.pdf\n");
        return 2;
    }
    plat::setUi(std::make_unique<plat::ScriptedUserInteraction>());
    MergedRun run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    veltora::TObjectManager &document = run.document;
    TPrintEngine &engine = run.engine;
    engine.SetDocumentFileName(QString::fromLocal8Bit(argv[1]));
    plat::printer().setOutputFile(QString::fromLocal8Bit(argv[3]));

    QWidget designer;
    designer.resize(800, 600);
    designer.show();

    // The user's part: the "PDF" printer, the paper of the stock's sheet, OK.
    const TLayoutManager &layout = document.Layout();
    const QString paper = layout.PageWidth > 212 ? QStringLiteral("Letter") : QStringLiteral("A4");
    PaintCounter itemPaints;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<TfrmPrint *>(QApplication::activeModalWidget())) {
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
            printers->setCurrentIndex(printers->findText(QStringLiteral("PDF")));
            auto *papers = dialog->findChild<QComboBox *>(QStringLiteral("ComboBox4"));
            papers->setCurrentIndex(papers->findText(paper));
            dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            return;
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<TfrmPrintStat *>(w); progress && progress->isVisible()) {
                progress->findChild<QLabel *>(QStringLiteral("lblItem"))->installEventFilter(&itemPaints);
                user.stop();
            }
    });
    user.start();

    // The window's responsiveness: the longest wait of a timer that should fire every 10 ms.
    QElapsedTimer sinceTick;
    qint64 longestWait = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (sinceTick.isValid() && QApplication::activeModalWidget() == nullptr)
            longestWait = std::max(longestWait, sinceTick.elapsed());
        sinceTick.restart();
    });
    tick.start();

    QElapsedTimer wall;
    wall.start();
    const TPrintEngine::TResult result = TInteractivePrint(engine, document, &designer).Print(false);
    const double seconds = wall.elapsed() / 1000.0;
    if (!result.Succeeded) {
        std::fprintf(stderr, "falhou: %s\n", qPrintable(result.Message));
        return 1;
    }
    std::printf("%d %.2f %lld %d\n", result.Items, seconds, static_cast<long long>(longestWait), itemPaints.paints);
    return 0;
}
