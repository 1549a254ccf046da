#include "designer/model/TObj_Text.h"

#include "designer/model/DocumentStream.h"
#include "designer/model/FieldMerge.h"
#include "designer/model/TDragObj.h"
#include "platform/BinaryReader.h"
#include "platform/CodePage.h"
#include "platform/Rounding.h"
#include "platform/rtf/Rtf.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QTextCursor>
#include <QTextDocument>

namespace veltora {

namespace {

// Plain text as rich text, all of it in the given font.
QByteArray plainTextInFont(const QString &text, const TObjFont &font) {
    QTextDocument document;
    QTextCharFormat format;
    format.setFontFamilies({font.Name});
    format.setFontPointSize(font.Size > 0 ? font.Size : TObj_Text::TextBoxFontSize);
    format.setFontWeight(font.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.Italic);
    format.setFontUnderline(font.Underline);
    format.setFontStrikeOut(font.StrikeOut);
    const uint32_t color = static_cast<uint32_t>(font.Color);
    format.setForeground(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    QTextCursor cursor(&document);
    cursor.setCharFormat(format);
    cursor.insertText(text, format);
    return plat::writeRtf(document);
}

}  // namespace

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

void TObj_Text::LoadFromStreamV1(plat::BinaryReader &stream) {
    FRotation = stream.readInt16();
    FAlignment = stream.readInt16();
    SetOption(stream.readUInt8());
    const QString text = plat::fromCp1252(docstream::readInt16Prefixed(stream));
    FSimple = 0;
    if (FOption)
        FText = text;
    else
        FRichText = plainTextInFont(text, FOwner ? FOwner->Font() : TObjFont());
    FWordWrap = 1;
    FRotatable = 1;
    FChanged = 1;
}

void TObj_Text::LoadFromStream(plat::BinaryReader &stream) {
    FRotation = stream.readInt16();
    FAlignment = stream.readInt16();
    SetOption(stream.readUInt8());
    FSimple = FRecordVersion > 3 ? stream.readUInt8() : 0;
    const QByteArray content = docstream::readInt16Prefixed(stream);
    if (IsTextBox())
        FRichText = content;
    else
        FText = plat::fromCp1252(content);
    FRotatable = IsTextBox() ? 1 : 0;
    FChanged = 1;
}

void TObj_Text::SaveToStream(plat::BinaryWriter &stream) const {
    stream.writeInt16(FRotation);
    stream.writeInt16(FAlignment);
    stream.writeUInt8(FOption);
    stream.writeUInt8(FSimple);
    docstream::writeInt16Prefixed(stream, IsTextBox() ? EditorRtf() : plat::toCp1252(FText));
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
