// Times the new-document wizard from creation to shown with every offer of the program folder:
// the whole stock catalogue, the blank page and the templates. The first opening also reads the
// catalogue; the later ones find it built, as a second "Novo" does.
#include "designer/dialogs/TInitAssist.h"
#include "designer/printing/StockCatalog.h"
#include "platform/Folders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double openOnce() {
    QElapsedTimer timer;
    timer.start();
    veltora::TInitAssist wizard;
    wizard.Fill(veltora::TInitAssist::kTemplates | veltora::TInitAssist::kBlankPage |
                veltora::TInitAssist::kStockFamilies);
    wizard.show();
    if (!QTest::qWaitForWindowExposed(&wizard)) return -1;
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    wizard.hide();
    return ms;
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const double first = openOnce();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(openOnce());
    std::sort(times.begin(), times.end());
    std::printf("catalogue families: %lld\n", static_cast<long long>(StockCatalog().size()));
    std::printf("first opening: %.1f ms\n", first);
    std::printf("later openings (%d): median %.1f ms, max %.1f ms\n", runs, times[times.size() / 2], times.back());
    return first < 0 ? 1 : 0;
}
