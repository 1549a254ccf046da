#include "designer/model/TObj_Text.h"

#include "designer/model/FieldMerge.h"
#include "platform/CodePage.h"
#include "platform/Rounding.h"

#include <QFont>
#include <QFontMetricsF>

namespace veltora {

TObj_Text::TObj_Text(TDragObj *owner) : TObj_Data(owner) { FRotatable = 1; }

void TObj_Text::SetOption(uint8_t value) {
    TObj_Data::SetOption(value);
    FRotatable = value ? 0 : 1;
}

void TObj_Text::SetSimple(uint8_t value) {
    FSimple = value;
    if (value)
        FRotatable = 0;
}

void TObj_Text::ResetCache() { FCharWidthRect = QRect(); }

void TObj_Text::SetMergeMode(uint8_t on) {
    if (on == FMergeMode)
        return;
    if (on) {
        FRtfSource = FRichText;
    } else {
        FRichText = FRtfSource;
        FRtfSource.clear();
    }
    TObj_Data::SetMergeMode(on);
}

bool TObj_Text::Refresh() {
    TObj_Data::Refresh();
    if (FMergeMode && IsTextBox()) {
        if (fieldmerge::isRtf(FRtfSource))
            FRichText = MergeRtf(FRtfSource);
        else
            FRichText = plat::toCp1252(MergeText(plat::fromCp1252(FRtfSource)));
    }
    return true;
}

QString TObj_Text::TextToDraw() {
    if (!FMergeMode)
        return FText;
    FChanged = 1;
    return MergeText(FText);
}

void TObj_Text::SetText(const QString &text) {
    if (!IsTextBox()) {
        FText = text;
    } else if (FMergeMode) {
        // The new text is the design content; what is shown derives from it.
        FRtfSource = plat::toCp1252(text);
        Refresh();
    } else {
        FRichText = plat::toCp1252(text);
    }
    FChanged = 1;
}

void TObj_Text::SetRichText(const QByteArray &value) {
    FRichText = value;
    FChanged = 1;
}

QByteArray TObj_Text::EditorRtf() const { return FMergeMode ? FRtfSource : FRichText; }

void TObj_Text::StoreEditorRtf(const QByteArray &rtf) {
    if (FMergeMode) {
        FRtfSource = rtf;
        Refresh();
    } else {
        SetRichText(rtf);
    }
    ResetCache();
}

int32_t TObj_Text::SearchCharWidth(int width, int length, const std::function<int(int)> &measure) {
    if (length <= 0)
        return 0;
    const int c0 = plat::roundInt((width / length) * 0.8);
    int c = c0;
    int result = c0;
    int step = 0;  // 0 until the first measurement sets a direction
    for (;;) {
        if (c <= 0)
            return c0;
        const bool fits = measure(c) <= width;
        if (step > 0 && !fits)
            return result;
        result = c;
        step = fits ? 1 : -1;
        c += step;
    }
}

int32_t TObj_Text::FitCharWidth(const TObjFont &font, const QRect &rect) {
    if (FText.isEmpty())
        return FCharWidth = 0;
    if (rect == FCharWidthRect)
        return FCharWidth;
    QFont qfont(font.Name);
    qfont.setPixelSize(std::max(1, rect.height()));
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    qfont.setStrikeOut(font.StrikeOut);
    const QFontMetricsF metrics(qfont);
    const double natural = metrics.horizontalAdvance(FText);
    const double average = std::max(1.0, metrics.averageCharWidth());
    // A character width of c draws the text horizontally scaled by c / the font's average width.
    const auto measure = [&](int c) { return plat::roundInt(natural * c / average); };
    FCharWidth = SearchCharWidth(rect.width(), static_cast<int>(FText.size()), measure);
    FCharWidthRect = rect;
    return FCharWidth;
}

}  // namespace veltora
