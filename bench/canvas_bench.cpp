// Painting the design page: a page of 500 objects of mixed kinds repainted at 100 % and 400 %
// over a window-sized area, and one object dragged across it (frames per second), without and with
// the grid and smart guides snapping the drag.
// Usage: bench-canvas [objects]
#include "bench/MixedPage.h"
#include "designer/desktop/TDesignSurface.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/model/TSnapper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace veltora;

namespace {

const QSize Window(1000, 700);

// Median milliseconds of a full repaint of the window-sized area.
double repaintMs(TDesignSurface &surface, int runs) {
    QImage target(Window, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        surface.render(&target, QPoint(), QRegion(QRect(QPoint(0, 0), Window)));
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void mouse(TDesignSurface &surface, QEvent::Type type, QPoint pos) {
    QMouseEvent event(type, pos, surface.mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(&surface, &event);
}

// Frames per second while one object is dragged across the page, each step moving the mouse and
// repainting what the move changed.
double dragFps(TDesignSurface &surface, TObjectManager &manager) {
    TDragObj *object = manager.Objects()[manager.Objects().size() / 2].get();
    manager.SelectOnly(object);
    const QPoint start = object->BoundsRect().center();
    mouse(surface, QEvent::MouseButtonPress, start);
    const int steps = 200;
    QImage target(Window, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= steps; ++i) {
        mouse(surface, QEvent::MouseMove, start + QPoint(i * 3, i * 2));
        QApplication::processEvents();
        surface.render(&target, QPoint(), QRegion(QRect(QPoint(0, 0), Window)));
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    mouse(surface, QEvent::MouseButtonRelease, start + QPoint(steps * 3, steps * 2));
    return steps / seconds;
}

// Microseconds of one drag step's snapping alone: the targets gathered from the page and the
// moved rectangle snapped to them.
double snapMicroseconds(TObjectManager &manager) {
    const TDragObj &object = *manager.Objects()[manager.Objects().size() / 2];
    const int runs = 2000;
    int snapped = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i) {
        const std::optional<TSnapper> snapper = TSnapper::ForDrag(manager, Qt::NoModifier);
        const double dx = (i % 200) * 37.0;
        const TSnapper::Result r = snapper->Move({object.MmLeft() + dx, double(object.MmTop()),
                                                  object.MmLeft() + object.MmWidth() + dx,
                                                  double(object.MmTop() + object.MmHeight())});
        snapped += r.Edges.Snapped();
    }
    const double micro = timer.nsecsElapsed() / 1e3 / runs;
    return snapped > 0 ? micro : -1;
}

}  // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    TScreenMetrics::EnsureMeasured();
    TDesignSurface surface;
    surface.resize(Window);
    TObjectManager manager(&surface);
    surface.SetManager(&manager);
    manager.SetEditable(true);
    PopulateMixedPage(manager, count);
    surface.resize(std::max(surface.width(), Window.width()), std::max(surface.height(), Window.height()));
    surface.show();
    QApplication::processEvents();
    repaintMs(surface, 3);  // the objects' drawing caches fill on the first paints

    std::printf("objects: %d, area %dx%d\n", count, Window.width(), Window.height());
    for (double zoom : {100.0, 400.0}) {
        manager.SetZoom(zoom);
        surface.resize(std::max(surface.width(), Window.width()), std::max(surface.height(), Window.height()));
        repaintMs(surface, 2);
        std::printf("repaint at %3.0f %%: %.2f ms (median of 15)\n", zoom, repaintMs(surface, 15));
    }
    manager.SetZoom(100);
    surface.resize(std::max(surface.width(), Window.width()), std::max(surface.height(), Window.height()));
    std::printf("dragging one object at 100 %%: %.1f frames/s\n", dragFps(surface, manager));
    TGridSettings snapping;
    snapping.SnapToGrid = true;
    snapping.SmartGuides = true;
    snapping.ShowGrid = true;
    surface.SetSnapSettings(snapping);
    std::printf("dragging with grid and smart guides at 100 %%: %.1f frames/s\n", dragFps(surface, manager));
    std::printf("snapping one drag step alone: %.1f us\n", snapMicroseconds(manager));
    return 0;
}
