/*
 * Keeps process-wide pixels-per-millimetre in two pairs: working values and the screen's own
 * values, both starting at 96 dpi (96 / 25.4 ≈ 3.78 px/mm). EnsureMeasured or SetPixelsPerMm fill
 * both pairs. Override changes only the working pair for its scope and restores it when destroyed.
 */
#include "designer/model/TScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace veltora {

namespace {
constexpr double MmPerInch = 25.4;
constexpr double FallbackDpi = 96.0;

bool g_measured = false;
double g_pxPerMmX = FallbackDpi / MmPerInch;
double g_pxPerMmY = FallbackDpi / MmPerInch;
double g_screenX = FallbackDpi / MmPerInch;
double g_screenY = FallbackDpi / MmPerInch;
}  // namespace

double TScreenMetrics::PixelsPerMmX() { return g_pxPerMmX; }
double TScreenMetrics::PixelsPerMmY() { return g_pxPerMmY; }
double TScreenMetrics::ScreenPixelsPerMmX() { return g_screenX; }
double TScreenMetrics::ScreenPixelsPerMmY() { return g_screenY; }

void TScreenMetrics::EnsureMeasured() {
    if (g_measured)
        return;
    // The flag is set before the screen check, so with no primary screen the 96 dpi values stay
    // and later calls do not retry.
    g_measured = true;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    g_pxPerMmX = g_screenX = screen->logicalDotsPerInchX() / MmPerInch;
    g_pxPerMmY = g_screenY = screen->logicalDotsPerInchY() / MmPerInch;
}

void TScreenMetrics::SetPixelsPerMm(double x, double y) {
    g_measured = true;
    g_pxPerMmX = g_screenX = x;
    g_pxPerMmY = g_screenY = y;
}

// The values in effect are saved here. Nested overrides restore correctly only when destroyed in
// reverse order, as scoped objects are.
TScreenMetrics::Override::Override(double x, double y) : FX(g_pxPerMmX), FY(g_pxPerMmY) {
    g_pxPerMmX = x;
    g_pxPerMmY = y;
}

TScreenMetrics::Override::~Override() {
    g_pxPerMmX = FX;
    g_pxPerMmY = FY;
}

}  // namespace veltora
