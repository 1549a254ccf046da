// Undo and redo on a page of 500 objects: the cost of recording a step, of undoing and of redoing
// it, and the memory the history holds after 100 steps, for steps that move one object and for
// steps that move every object.
// Usage: bench-undo [objects]
#include "bench/MixedPage.h"
#include "designer/desktop/TDesignSurface.h"
#include "designer/model/TDocumentHistory.h"
#include "designer/model/TScreenMetrics.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace veltora;

namespace {

constexpr int Steps = 100;

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures timeEach(int runs, const std::function<void(int)> &work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work(i);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

void report(const char *what, Figures f) { std::printf("%-28s median %6.2f ms, worst %6.2f ms\n", what, f.median, f.worst); }

// Records Steps steps, each made by change(i); then undoes and redoes them all.
void run(const char *title, TObjectManager &manager, const std::function<void(int)> &change) {
    TDocumentHistory history(manager, Steps);
    const QByteArray start = manager.SaveToBytes(false);
    std::printf("%s (document %lld bytes)\n", title, static_cast<long long>(start.size()));
    report("  change and record", timeEach(Steps, [&](int i) {
               change(i);
               history.Record(QStringLiteral("Mover"));
           }));
    const QByteArray end = manager.SaveToBytes(false);
    std::printf("  history after %d steps: %.1f KiB\n", Steps, history.MemoryUsage() / 1024.0);
    report("  undo", timeEach(Steps, [&](int) { history.Undo(); }));
    const bool backAtStart = manager.SaveToBytes(false) == start;
    report("  redo", timeEach(Steps, [&](int) { history.Redo(); }));
    std::printf("  bytes identical after undoing all: %s, after redoing all: %s\n", backAtStart ? "yes" : "NO",
                manager.SaveToBytes(false) == end ? "yes" : "NO");
}

}  // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    TScreenMetrics::EnsureMeasured();
    TDesignSurface surface;
    surface.resize(1000, 700);
    TObjectManager manager(&surface);
    surface.SetManager(&manager);
    manager.SetEditable(true);
    PopulateMixedPage(manager, count);
    surface.show();
    QApplication::processEvents();

    std::printf("objects: %d\n", count);
    run("one object moved per step", manager, [&](int i) {
        TDragObj &object = *manager.Objects()[size_t(i * 7) % manager.Objects().size()];
        object.SetMmBounds(object.MmLeft() + 100, object.MmTop(), object.MmWidth(), object.MmHeight());
    });
    manager.SelectAll();
    run("every object moved per step", manager, [&](int) { manager.MoveSelection(100, 0); });
    return 0;
}
