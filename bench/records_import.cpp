// Record databases at scale: imports a delimited text file of N people (default 100,000) into a
// fresh program folder, then opens the database editor on the result, sorts it and scrolls it,
// printing the wall time of each step. Run headless: QT_QPA_PLATFORM=offscreen.
#include "host/records/RecordStore.h"
#include "host/records/TextImport.h"
#include "host/recordsui/TfrmCadastro.h"
#include "platform/Folders.h"
#include "platform/ScriptedUserInteraction.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Runs the step once and answers its wall time in seconds, from the timer's nanoseconds, so each
// phase printed at the end is measured the same way.
template <typename F>
double seconds(F &&step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e9;
}

// Builds n CRLF-ended lines of five semicolon-separated fields (name, street, city, state,
// postcode); the import scheme below maps columns "0" to "4" onto them in that order.
QByteArray delimitedPeople(int n) {
    QByteArray text;
    const char *cities[] = {"Recife", "Natal", "Salvador", "Belém", "São Paulo", "Curitiba"};
    for (int i = 0; i < n; ++i) {
        // Keys in scrambled order, so sorting has real work to do.
        const int key = int((i * 2654435761u) % 1000003u);
        // For i = 0 the line is "Pessoa 0;Rua 0, 0;Recife;PE;50000-000"; for i = 1 the key is
        // 2654435761 % 1000003 = 427799. The street number is i % 997, and the city cycles through
        // the six names.
        text += "Pessoa " + QByteArray::number(key) + ";Rua " + QByteArray::number(i) + ", " +
                QByteArray::number(i % 997) + ";" + QByteArray(cities[i % 6]) + ";PE;50000-000\r\n";
    }
    return text;
}

}  // namespace

int main(int argc, char **argv) {
    // Set before QApplication is built, so settings read through XDG_CONFIG_HOME go to a temporary
    // folder that is deleted on exit.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The platform's user interaction is swapped for the scripted one before any step can ask the
    // user anything.
    plat::setUi(std::make_unique<plat::ScriptedUserInteraction>());
    // A first argument that is not a number gives 0 through toInt.
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir folder;
    // The program folder is a fresh temporary one, so the source file and the import's destination
    // are both made there.
    plat::setProgramDir(folder.path());

    QFile source(folder.filePath("pessoas.txt"));
    // Exits with code 1 when the source file cannot be opened or written, before anything is
    // timed.
    if (!source.open(QIODevice::WriteOnly) || source.write(delimitedPeople(n)) < 0) return 1;
    source.close();

    TextImport import;
    import.sourceType = TextImport::Delimited;
    import.sourceFile = source.fileName();
    import.delimiter = ";";
    import.destination = "grande";
    import.scheme = {{"0"}, {"1"}, {"2"}, {"3"}, {"4"}};

    RecordStore store;
    const double importing = seconds([&] {
        // Either check(true) answering true or a failed prepareDestination ends the run with code
        // 1 from inside the timed step.
        if (import.check(true) || !import.prepareDestination(store)) std::exit(1);
        import.importInto(store);
    });
    // Held by pointer, so it is built inside the timed step and outlives it for the sort and
    // scroll steps.
    std::unique_ptr<TfrmCadastro> editor;
    const double opening = seconds([&] {
        editor = std::make_unique<TfrmCadastro>(store);
        editor->show();
        // Processing events lets the shown window lay out and paint within the measured time.
        QApplication::processEvents();
    });
    const double sorting = seconds([&] {
        editor->findChild<QCheckBox *>("chkOrdenar")->click();
        QApplication::processEvents();
    });
    auto *list = editor->findChild<QListView *>("ListBox1");
    const double scrolling = seconds([&] {
        QScrollBar *bar = list->verticalScrollBar();
        for (int step = 0; step < 100; ++step) {
            // Step 0 goes to the top and step 99 to the maximum. With a maximum of 9900, for
            // example, the values are 0, 100, …, 9900.
            bar->setValue(bar->maximum() * step / 99);
            // repaint draws at once, so each scroll position's painting is counted rather than
            // merged into a later update.
            list->viewport()->repaint();
        }
    });
    // The file size is read from the destination after the import.
    std::printf("records %d (file %lld bytes)\n", store.recordCount(RecordKind::People),
                static_cast<long long>(QFile(import.destinationPath()).size()));
    std::printf("import      %.3f s\n", importing);
    std::printf("editor open %.3f s\n", opening);
    std::printf("sort        %.3f s\n", sorting);
    std::printf("scroll 100  %.3f s\n", scrolling);
    return 0;
}
