// The print preview of a long merged run: opened from the command as the designer opens it (the
// records read directly, then through the host's data connection), then opened on the
// benchmark's document and records and taken to its last page, back a few pages, to a page in
// the middle and to the first. Reports the time from the command to page 1 painted, the time to
// open the window (the records counted, the first page drawn and painted) and the time each page
// took to show (drawn and painted), in milliseconds.
// Usage: bench-print-preview DOCUMENT.etq DATA.csv
#include "bench/MergedRun.h"
#include "designer/dialogs/TPreviewSheets.h"
#include "designer/dialogs/TInteractivePrint.h"
#include "designer/dialogs/TPrintPreview.h"
#include "designer/dialogs/TfrmPrint.h"
#include "designer/printing/TLayoutManager.h"
#include "host/records/TSimpleCadDs.h"
#include "host/sources/NamedSources.h"
#include "platform/ScriptedUserInteraction.h"
#include "platform/printer/Printer.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: bench-print-preview DOCUMENTO.etq DADOS.csv\n");
        return 2;
    }
    plat::setUi(std::make_unique<plat::ScriptedUserInteraction>());
    MergedRun run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    veltora::TObjectManager &document = run.document;
    TPrintEngine &engine = run.engine;

    // As the dialog would leave it: the "PDF" printer on the paper of the stock's sheet.
    const TLayoutManager &layout = document.Layout();
    TPrintOptions options;
    options.PrinterIndex = int(plat::printer().printers().indexOf(QStringLiteral("PDF")));
    options.PaperMm = QSizeF(layout.PageWidth, layout.PageHeight);

    // From the command, as the user waits: "Visualizar Impressão" takes the print dialog's
    // choices as they stand (here the last printer used, "PDF", remembered), counts the run and
    // shows the window with page 1 painted.
    QElapsedTimer clock;
    {
        TfrmPrint remember;
        const std::unique_ptr<TLayoutManager> copy = TLayoutManager::CreateCopy(document.Layout());
        remember.Prepare(*copy);
        auto *printers = remember.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        printers->setCurrentIndex(printers->findData(QStringLiteral("PDF")));
        QTest::mouseClick(remember.findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    }
    // The time from the command to the preview's window with page 1 painted.
    const auto fromCommand = [&] {
        double shownAfter = 0;
        QTimer::singleShot(0, [&] {
            auto *shown = qobject_cast<TPrintPreview *>(QApplication::activeModalWidget());
            if (!shown) return;
            shown->grab();
            shownAfter = clock.nsecsElapsed() / 1e6;
            shown->reject();
        });
        clock.start();
        TInteractivePrint(engine, document, nullptr).Preview();
        return shownAfter;
    };
    std::printf("do comando à janela com a página 1: %.1f ms\n", fromCommand());
    {
        // The same records as an external source served by the host's data connection.
        SourceDefinition csv;
        csv.name = QStringLiteral("dados-bench");
        csv.file = QString::fromLocal8Bit(argv[2]);
        NamedSources::save(csv);
        auto host = TSimpleCadDs::create();
        host->External().open(csv.name);
        const QString before = document.DataSource();
        document.SetDataSource(csv.name, 0);
        run.resolver.SetDataConnection(host.get());
        engine.SetDataConnection(host.get());
        std::printf("do comando à janela com a página 1, fonte externa do hospedeiro: %.1f ms\n", fromCommand());
        document.SetDataSource(before, 0);
        run.resolver.SetDataConnection(run.data.get());
        engine.SetDataConnection(run.data.get());
    }

    clock.start();
    if (!engine.BeginPages(options)) {
        std::fprintf(stderr, "falhou: %s\n", qPrintable(engine.PagesMessage()));
        return 1;
    }
    const double counted = clock.nsecsElapsed() / 1e6;
    TPrintPreview preview(engine);
    preview.resize(1000, 800);
    preview.show();
    QApplication::processEvents();
    preview.grab();  // the first page painted
    const double opened = clock.nsecsElapsed() / 1e6;
    std::printf("registros contados: %.1f ms; janela aberta com a página 1: %.1f ms; %d páginas\n", counted, opened,
                engine.PageCount());

    auto show = [&](const char *what, auto step) {
        clock.restart();
        step();
        preview.grab();
        std::printf("%-24s página %6d: %7.1f ms\n", what, preview.CurrentPage() + 1, clock.nsecsElapsed() / 1e6);
    };
    show("End (última)", [&] { QTest::keyClick(&preview, Qt::Key_End); });
    for (int i = 0; i < 3; ++i) show("Page Up", [&] { QTest::keyClick(&preview, Qt::Key_PageUp); });
    show("número (meio)", [&] {
        auto *page = preview.findChild<QSpinBox *>(QStringLiteral("PreviewPage"));
        page->setValue(engine.PageCount() / 2);
    });
    show("Page Down", [&] { QTest::keyClick(&preview, Qt::Key_PageDown); });
    show("Home (primeira)", [&] { QTest::keyClick(&preview, Qt::Key_Home); });
    std::printf("páginas desenhadas: %d\n", preview.Sheets()->PagesDrawn());
    preview.close();
    engine.EndPages();
    return 0;
}
