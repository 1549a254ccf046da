#pragma once
#include "designer/model/TObj_Data.h"
#include "designer/model/TObjFont.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <functional>

namespace veltora {

// Text boxes (rich text, option 0), artistic text (option 1) and simple text (FSimple).
class TObj_Text : public TObj_Data {
public:
    // The font of a text box's content when it is given as plain text.
    static constexpr const char *TextBoxFontName = "Arial";
    static constexpr int TextBoxFontSize = 10;

    explicit TObj_Text(TDragObj *owner);

    void SetOption(uint8_t value) override;
    void ResetCache() override;
    void SetMergeMode(uint8_t on) override;
    // In merge mode a text box shows its design content merged with the current record.
    bool Refresh() override;
    // The content is the plain text of artistic and simple text, the rich text of a text box (its
    // design content while merge mode is on). Older files hold plain text only, which a text box
    // takes in the object's font, drawn word-wrapped.
    void LoadFromStreamV1(plat::BinaryReader &stream) override;
    void LoadFromStream(plat::BinaryReader &stream) override;
    void SaveToStream(plat::BinaryWriter &stream) const override;

    bool IsTextBox() const { return FOption == 0 && FSimple == 0; }

    // Artistic and simple text take Text as it is; a text box takes it as its content, RTF or plain.
    void SetText(const QString &text);

    // The rich text a properties editor works on (the design content while merge mode is on), and
    // storing it back.
    QByteArray EditorRtf() const;
    void StoreEditorRtf(const QByteArray &rtf);

    // Artistic text: the largest character width at which the text fits the width of rect, with
    // the font as high as rect; recomputed only when rect changes or after ResetCache.
    int32_t FitCharWidth(const TObjFont &font, const QRect &rect);
    // The search behind it: unit steps from c0 = 0.8 × (width div length), measure(c) giving the
    // text's width at character width c.
    static int32_t SearchCharWidth(int width, int length, const std::function<int(int)> &measure);

    uint8_t Simple() const { return FSimple; }
    void SetSimple(uint8_t value);
    // Content of a text box as RTF bytes in code page 1252 (plain text is accepted as well).
    const QByteArray &RichText() const { return FRichText; }
    void SetRichText(const QByteArray &value);
    const QString &Text() const { return FText; }
    // Artistic and simple text as drawn: merged with the current record in merge mode (which marks
    // the drawing changed), else FText.
    QString TextToDraw();
    const QByteArray &RtfSource() const { return FRtfSource; }
    void SetRtfSource(const QByteArray &value) { FRtfSource = value; }
    int32_t CharWidth() const { return FCharWidth; }
    int16_t Rotation() const { return FRotation; }
    void SetRotation(int16_t value) { FRotation = value; }
    int16_t Alignment() const { return FAlignment; }
    void SetAlignment(int16_t value) { FAlignment = value; }
    uint8_t WordWrap() const { return FWordWrap; }
    void SetWordWrap(uint8_t value) { FWordWrap = value; }

private:
    uint8_t FSimple = 0;
    QByteArray FRichText;
    QString FText;
    QByteArray FRtfSource;
    int32_t FCharWidth = 0;
    int16_t FRotation = 0;
    int16_t FAlignment = 0;
    uint8_t FWordWrap = 0;
    QRect FCharWidthRect;  // the frame FCharWidth was computed for
};

}  // namespace veltora
