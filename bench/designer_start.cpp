// Start of the designer as the host starts it, and a large document opened and painted:
//   bench-designer-start [--objects N] [--runs R]
// prints the wall time from the program's start to the designer shown, and the best of R runs of
// opening a document of N objects (rectangles, texts and barcodes) and painting it at 100 %.
#include "designer/automation/IVeltoraApp.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Folders.h"
#include "platform/ScriptedUserInteraction.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComPtr.h"
#include "platform/widgets/HandleTable.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Builds the document in memory and saves it: a single 210 x 297 layout of one column and one row,
// with the objects in rows of 20. Each object starts 10 mm right of the previous one and each row
// 11 mm below the last, from 5 mm in. Millimetres become pixels through the X density on both
// axes. For example, i = 45 is column 5, row 2, at (55, 27) mm. Barcodes get the data "123456",
// the others "Texto i".
QString writeDocument(const QString &fileName, int objects) {
    veltora::TObjectManager manager;
    TLayoutManager &layout = manager.Layout();
    layout.PageKind = 1;
    layout.PageWidth = layout.LabelWidth = 210;
    layout.PageHeight = layout.LabelHeight = 297;
    layout.Columns = layout.Rows = 1;
    const double px = veltora::TScreenMetrics::PixelsPerMmX();
    for (int i = 0; i < objects; ++i) {
        const QPoint at = (QPointF(5 + (i % 20) * 10, 5 + (i / 20) * 11) * px).toPoint();
        const QSize size = (QSizeF(9, 10) * px).toSize();
        const uint8_t kind = i % 3 == 0 ? 2 : i % 3 == 1 ? 11 : 7;  // rectangle, simple text, barcode
        manager.CreateObject(kind, QRect(at, size), kind == 7 ? QStringLiteral("123456") : QStringLiteral("Texto %1").arg(i),
                             false);
    }
    manager.SaveToFile(fileName, false);
    return fileName;
}

}  // namespace

// The timer starts before QApplication is built, so the start time also covers the application's
// construction.
int main(int argc, char **argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("objects"), QStringLiteral("Objects of the document."), QStringLiteral("n"), QStringLiteral("500")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs of the open and paint."), QStringLiteral("r"), QStringLiteral("5")});
    parser.process(app);
    plat::setUi(std::make_unique<plat::ScriptedUserInteraction>());

    QTemporaryDir settings;
    // Settings are read and written in a temporary directory that is removed on exit. The same
    // directory also holds the generated document.
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    plat::registerServerLibrary(plat::programDir() + QStringLiteral("libveltora.so"));

    QWidget host;
    host.resize(1024, 700);
    host.show();
    void *object = nullptr;
    // If the designer object can't be created, the program exits with 1 before printing anything.
    if (plat::FAILED(plat::CoCreateInstance(CLSID_VeltoraApp, IVeltoraApp::IID_, &object))) return 1;
    auto designer = plat::ComPtr<IVeltoraApp>::adopt(static_cast<IVeltoraApp *>(object));
    designer->put_Title(plat::Bstr(QStringLiteral("Tessaly")).get());
    // Binds the designer into the host widget by its handle id and sizes its workspace to the
    // host. The forced repaint puts the first paint inside the measured start time.
    designer->BindTo(plat::HandleTable::idOf(&host), nullptr, nullptr, nullptr);
    designer->ResizeWorkSpace(0, 0, host.width(), host.height());
    host.repaint();
    const qint64 startMs = sinceStart.elapsed();
    std::printf("start to designer shown: %lld ms\n", static_cast<long long>(startMs));

    // A value that isn't a number reads as 0, which gives an empty document.
    const int objects = parser.value(QStringLiteral("objects")).toInt();
    const QString document = writeDocument(settings.filePath(QStringLiteral("grande.etq")), objects);
    designer->put_SilentClose(plat::VARIANT_TRUE);
    qint64 best = -1;
    // Each run loads the same file into the same designer and repaints the host. Best keeps the
    // shortest run; with zero runs it stays at -1 and is printed as such.
    for (int run = 0; run < parser.value(QStringLiteral("runs")).toInt(); ++run) {
        QElapsedTimer timer;
        timer.start();
        plat::VARIANT_BOOL loaded = 0;
        designer->Load(plat::Bstr(document).get(), &loaded);
        host.repaint();
        const qint64 ms = timer.elapsed();
        // The time is taken before the check, but a failed load exits with 1 and prints nothing
        // for the runs.
        if (!loaded) return 1;
        if (best < 0 || ms < best) best = ms;
    }
    std::printf("%d-object document opened and painted at 100 %%: %lld ms (best of runs)\n", objects,
                static_cast<long long>(best));
    return 0;
}
