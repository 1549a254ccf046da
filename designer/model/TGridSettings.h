#pragma once
#include <cstdint>

namespace veltora {

// The page grid and snapping, in a section of their own of "zozedure.ini" ("Grid"), so that
// programs that do not know them read the file as before. Everything is off by default: the
// designer looks and behaves as it always did until a user turns them on.
class TGridSettings {
public:
    // Grid spacing in hundredths of a millimetre, and the range a user may choose.
    static constexpr int32_t DefaultSpacing = 500;
    static constexpr int32_t MinSpacing = 10;
    static constexpr int32_t MaxSpacing = 100000;

    int32_t Spacing = DefaultSpacing;
    bool ShowGrid = false;
    bool SnapToGrid = false;
    bool SmartGuides = false;

    bool Snaps() const { return SnapToGrid || SmartGuides; }
    static bool ValidSpacing(double hundredths) { return hundredths >= MinSpacing && hundredths <= MaxSpacing; }

    // A spacing that is missing or out of range reads as the default.
    static TGridSettings Read();
    // Throws plat::Error when the settings file cannot be written.
    void Write() const;

    bool operator==(const TGridSettings &) const = default;
};

}  // namespace veltora
