#pragma once

namespace veltora {

// The process-wide pixels per millimetre of the screen, per axis. Measured once, when the first
// document is created; document drawing at another resolution replaces them for its duration.
class TScreenMetrics {
public:
    static double PixelsPerMmX();
    static double PixelsPerMmY();
    // The screen's own values, which an override leaves alone: the reference resolution of
    // drawings that must look the same on every device.
    static double ScreenPixelsPerMmX();
    static double ScreenPixelsPerMmY();

    // Takes the screen's logical dots per inch unless already measured (or set).
    static void EnsureMeasured();
    static void SetPixelsPerMm(double x, double y);

    // Replaces the values until the end of the scope.
    class Override {
    public:
        Override(double x, double y);
        ~Override();
        Override(const Override &) = delete;
        Override &operator=(const Override &) = delete;

    private:
        double FX;
        double FY;
    };
};

}  // namespace veltora
