/*
 * Holds three kinds of text object and draws them. A text box keeps RTF bytes in FRichText; while
 * merge mode is on, its design content sits in FRtfSource and Refresh derives FRichText from it.
 * Artistic and simple text keep plain FText. A text box is laid out into two QTextDocuments, the
 * text and its grey shadow, at four times the frame's unscaled size, and is rebuilt only when the
 * content or that size changes. Plain text is drawn straight onto the painter, turned in quarter
 * turns, and artistic text is also stretched to a fitted character width. Loading and saving share
 * one record: rotation, alignment, option, simple flag and int16-prefixed content.
 */
#include "designer/model/TObj_Text.h"

#include "designer/model/CanvasTools.h"
#include "designer/model/DocumentStream.h"
#include "designer/model/FieldMerge.h"
#include "designer/model/RotatedPlayback.h"
#include "designer/model/TDragObj.h"
#include "platform/BinaryReader.h"
#include "platform/CodePage.h"
#include "platform/Rounding.h"
#include "platform/rtf/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace veltora {

namespace {

// Plain text as rich text, all of it in the given font.
QByteArray plainTextInFont(const QString &text, const TObjFont &font) {
    // The whole text goes in as one fragment of this format, and the document is then written out
    // as RTF; a font size of 0 or less falls back to TextBoxFontSize.
    QTextDocument document;
    QTextCharFormat format;
    format.setFontFamilies({font.Name});
    format.setFontPointSize(font.Size > 0 ? font.Size : TObj_Text::TextBoxFontSize);
    format.setFontWeight(font.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.Italic);
    format.setFontUnderline(font.Underline);
    format.setFontStrikeOut(font.StrikeOut);
    const uint32_t color = static_cast<uint32_t>(font.Color);
    // The colour packs red in the low byte, green in the next and blue in the third, so 0x0000FF
    // gives pure red; the top byte is not used.
    format.setForeground(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    QTextCursor cursor(&document);
    cursor.setCharFormat(format);
    cursor.insertText(text, format);
    return plat::writeRtf(document);
}

}  // namespace

// A new text starts rotatable; SetOption and SetSimple clear the flag for artistic and simple
// text, and loading sets it again from the record.
TObj_Text::TObj_Text(TDragObj *owner) : TObj_Data(owner) { FRotatable = 1; }

TObj_Text::~TObj_Text() = default;

void TObj_Text::SetOption(uint8_t value) {
    TObj_Data::SetOption(value);
    // Any nonzero option (artistic text) makes the object not rotatable, and option 0 makes it
    // rotatable again.
    FRotatable = value ? 0 : 1;
}

void TObj_Text::SetSimple(uint8_t value) {
    FSimple = value;
    // Clearing FSimple leaves FRotatable as it was.
    if (value)
        FRotatable = 0;
}

// Forgets the frame FitCharWidth last fitted, so its next call with a real frame measures again.
void TObj_Text::ResetCache() { FCharWidthRect = QRect(); }

void TObj_Text::SetMergeMode(uint8_t on) {
    // Switching to the mode already set does nothing, so the design content held in FRtfSource is
    // never overwritten by merged text.
    if (on == FMergeMode)
        return;
    if (on) {
        // Turning merge on: the current rich text becomes the design content, and Refresh later
        // derives FRichText from it.
        FRtfSource = FRichText;
    } else {
        // Turning merge off: the design content comes back as the shown text, and whatever the
        // merge produced is dropped.
        FRichText = FRtfSource;
        FRtfSource.clear();
    }
    TObj_Data::SetMergeMode(on);
}

bool TObj_Text::Refresh() {
    TObj_Data::Refresh();
    // Only a text box merges here; artistic and simple text merge when drawn, in TextToDraw. RTF
    // content goes through MergeRtf; anything else is taken as plain cp1252 text, merged as a
    // string and encoded back.
    if (FMergeMode && IsTextBox()) {
        if (fieldmerge::isRtf(FRtfSource))
            FRichText = MergeRtf(FRtfSource);
        else
            FRichText = plat::toCp1252(MergeText(plat::fromCp1252(FRtfSource)));
    }
    // Always reports a change, so RefreshAll invalidates the object whenever updates are not
    // suspended.
    return true;
}

QString TObj_Text::TextToDraw() {
    if (!FMergeMode)
        return FText;
    FChanged = 1;
    return MergeText(FText);
}

void TObj_Text::SetText(const QString &text) {
    // Artistic and simple text store the string itself; a text box stores it as cp1252 bytes,
    // either in the design content (merge mode, followed by an immediate Refresh) or directly as
    // the shown rich text.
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

// Writes to whichever copy EditorRtf read from, so an edit made in merge mode changes the design
// content and not the merged result; the fitted-width cache is dropped afterwards.
void TObj_Text::StoreEditorRtf(const QByteArray &rtf) {
    if (FMergeMode) {
        FRtfSource = rtf;
        Refresh();
    } else {
        SetRichText(rtf);
    }
    ResetCache();
}

// Older records carry no simple flag, and their text is always drawn word-wrapped and rotatable.
void TObj_Text::LoadFromStreamV1(plat::BinaryReader &stream) {
    FRotation = stream.readInt16();
    FAlignment = stream.readInt16();
    // SetOption runs before the content is placed because FOption decides below whether the text
    // stays plain or becomes RTF.
    SetOption(stream.readUInt8());
    const QString text = plat::fromCp1252(docstream::readInt16Prefixed(stream));
    FSimple = 0;
    // A nonzero option keeps the text as artistic text; option 0 turns it into RTF in the owner's
    // font, or in a default TObjFont when there is no owner.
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
    // The simple flag exists only in records after version 3; earlier records read it as 0, so
    // IsTextBox then depends on the option alone.
    FSimple = FRecordVersion > 3 ? stream.readUInt8() : 0;
    const QByteArray content = docstream::readInt16Prefixed(stream);
    // IsTextBox is checked only after FSimple is read, since a simple text with option 0 keeps its
    // content as plain text.
    if (IsTextBox())
        FRichText = content;
    else
        FText = plat::fromCp1252(content);
    // After loading, a text box is rotatable and artistic or simple text is not, whatever
    // SetOption set a moment earlier.
    FRotatable = IsTextBox() ? 1 : 0;
    FChanged = 1;
}

void TObj_Text::SaveToStream(plat::BinaryWriter &stream) const {
    stream.writeInt16(FRotation);
    stream.writeInt16(FAlignment);
    stream.writeUInt8(FOption);
    // The simple byte is always written, giving the layout LoadFromStream reads for record
    // versions above 3.
    stream.writeUInt8(FSimple);
    // A text box saves EditorRtf, which is its design content in merge mode, so merged record
    // values do not reach the file.
    docstream::writeInt16Prefixed(stream, IsTextBox() ? EditorRtf() : plat::toCp1252(FText));
}

// Starts at c0 and walks one unit at a time. If c0 fits, it climbs until a width fails and returns
// the last one that fitted. If c0 does not fit, it descends until one fits, steps up once, sees
// that fail and returns the fitting one. Example: width 100, length 10 and measure(c) = 11c give
// c0 = 8; 88 fits, 99 fits, 110 fails, so the result is 9.
int32_t TObj_Text::SearchCharWidth(int width, int length, const std::function<int(int)> &measure) {
    if (length <= 0)
        return 0;
    // width / length is integer division taken before the 0.8: width 95 and length 10 give 9 × 0.8
    // = 7.2, so c0 = 7.
    const int c0 = plat::roundInt((width / length) * 0.8);
    int c = c0;
    int result = c0;
    int step = 0;  // 0 until the first measurement sets a direction
    for (;;) {
        // Reaching 0 means not even width 1 fitted on the way down, and c0 itself is returned.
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
    // Empty text gets width 0 without touching the cached frame.
    if (FText.isEmpty())
        return FCharWidth = 0;
    // The same frame returns the cached width without measuring; ResetCache or a different rect
    // forces a new search.
    if (rect == FCharWidthRect)
        return FCharWidth;
    QFont qfont(font.Name);
    // The font's pixel size follows the frame's height, so taller frames measure wider text.
    qfont.setPixelSize(canvas::fontPixels(rect.height()));
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    qfont.setStrikeOut(font.StrikeOut);
    const QFontMetricsF metrics(qfont);
    const double natural = metrics.horizontalAdvance(FText);
    // Held at 1 or more so the scale below never divides by zero.
    const double average = std::max(1.0, metrics.averageCharWidth());
    // A character width of c draws the text horizontally scaled by c / the font's average width.
    const auto measure = [&](int c) { return plat::roundInt(natural * c / average); };
    FCharWidth = SearchCharWidth(rect.width(), static_cast<int>(FText.size()), measure);
    FCharWidthRect = rect;
    return FCharWidth;
}

}  // namespace veltora

// ---- drawing ----

namespace veltora {

void TObj_Text::Draw(QPainter &canvas, const QRect &rect, uint8_t, double scale, uint8_t shadow) {
    // The third argument is not used here.
    if (IsTextBox())
        DrawTextBox(canvas, rect, scale, shadow);
    else
        DrawPlainText(canvas, rect, scale, shadow);
}

namespace {
// Recordings are made this many times finer than 100 %, so that font sizes in whole pixels stay
// within a fraction of a percent of their points.
constexpr int RecordingDetail = 4;

// Point sizes become pixel sizes, as at 96 dots per inch: a recording played on a device of another
// resolution then keeps its text the size of its frame. The paragraph marks' sizes change too, for
// a list item's bullet takes its size and its distance from the text from its paragraph's mark.
void usePixelSizes(QTextDocument &doc) {
    // Example: 10 pt is 10 × 96 / 72 ≈ 13.33 px at 100 %, or 53.33 at RecordingDetail 4, before
    // canvas::fontPixels turns it into a pixel size.
    const auto pixels = [](double points) { return canvas::fontPixels(points * 96 / 72 * RecordingDetail); };
    const auto inPixels = [&pixels](QTextCharFormat &format) {
        // Only formats carrying an explicit point size change; text without one follows the
        // default font, which is converted next.
        if (!format.hasProperty(QTextFormat::FontPointSize))
            return false;
        const double points = format.fontPointSize();
        format.clearProperty(QTextFormat::FontPointSize);
        format.setProperty(QTextFormat::FontPixelSize, pixels(points));
        return true;
    };
    QFont font = doc.defaultFont();
    // A default font given in pixels has no point size (pointSizeF is not positive), so
    // TextBoxFontSize stands in.
    font.setPixelSize(pixels(font.pointSizeF() > 0 ? font.pointSizeF() : TObj_Text::TextBoxFontSize));
    doc.setDefaultFont(font);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextCharFormat mark = block.charFormat();
        // The paragraph mark's format is written back only when it actually held a point size.
        if (inPixels(mark))
            QTextCursor(block).setBlockCharFormat(mark);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!inPixels(format))
                continue;
            // Each converted fragment is reformatted over its own cursor range; its format already
            // holds every other property, so only the size changes.
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}
}  // namespace

void TObj_Text::RecordTextBox(QSize size) {
    // The layout is made at four times the unscaled frame so fonts rounded to whole pixels stay
    // close to their point sizes.
    const QSize detailed = size * RecordingDetail;
    const auto layOut = [&](const std::function<void(QTextDocument &)> &colour) {
        auto doc = std::make_unique<QTextDocument>();
        // Set before the RTF is read, so content without a font of its own comes out in
        // TextBoxFontName at TextBoxFontSize.
        doc->setDefaultFont(QFont(QString::fromLatin1(TextBoxFontName), TextBoxFontSize));
        doc->setDocumentMargin(0);
        plat::readRtf(FRichText, *doc);
        usePixelSizes(*doc);
        // Indents are scaled by the same detail factor as the fonts, so the layout keeps its
        // proportions.
        plat::scaleIndents(*doc, RecordingDetail);
        colour(*doc);
        // Wrapping is fixed at the detailed frame width here; playback only scales the result, so
        // line breaks stay the same at every zoom.
        doc->setTextWidth(detailed.width());
        return doc;
    };
    // The plain recording leaves the colours as read; the shadow recording greys every character
    // and paragraph mark.
    FRecording = layOut([](QTextDocument &) {});
    FShadowRecording = layOut([](QTextDocument &doc) {
        QTextCursor all(&doc);
        all.select(QTextCursor::Document);
        QTextCharFormat grey;
        grey.setForeground(canvas::ShadowGrey);
        all.mergeCharFormat(grey);
        all.mergeBlockCharFormat(grey);  // the bullets
    });
    // DrawTextBox compares this size and FChanged to decide whether to record again.
    FRecordingSize = size;
    FChanged = 0;
}

void TObj_Text::DrawTextBox(QPainter &canvas, const QRect &rect, double scale, uint8_t shadow) {
    // The unscaled frame: a rect 300 px wide at scale 1.5 gives 200.
    const QSize size(static_cast<int>(rect.width() / scale), static_cast<int>(rect.height() / scale));
    // An empty frame draws nothing and records nothing.
    if (size.isEmpty())
        return;
    // A new recording is made after a content change, when the unscaled size differs from the
    // recorded one, or when none exists yet.
    if (FChanged || size != FRecordingSize || !FRecording)
        RecordTextBox(size);
    const QRectF frame(QPointF(0, 0), size * RecordingDetail);
    const auto play = [&](const QTextDocument &doc, const QRect &at) {
        const PlayableMetafile laidOut = [&doc, frame](QPainter &p, const QRectF &target) {
            p.translate(target.topLeft());
            // Maps the detailed frame onto the target: a frame 800 wide drawn into 300 pixels
            // scales by 0.375.
            p.scale(target.width() / frame.width(), target.height() / frame.height());
            QAbstractTextDocumentLayout::PaintContext context;
            // Clipping to the frame keeps text that overflows the frame's height from being
            // painted.
            context.clip = frame;
            doc.documentLayout()->draw(&p, context);
        };
        // The layout is played through PlayRotatedMetafile with the object's angle.
        PlayRotatedMetafile(canvas, laidOut, at, FAngle, size.width(), size.height(), true, scale);
    };
    // The shadow is drawn first, moved down and right by the zoom's shadow offset, so the text
    // lands on top of it.
    if (shadow) {
        const int d = canvas::shadowOffset(scale);
        play(*FShadowRecording, rect.translated(d, d));
    }
    play(*FRecording, rect);
}

namespace {
// Stretch factor above which glyphs are filled as outlines instead of drawn as text.
constexpr double kMaxGlyphStretch = 64;
}  // namespace

void TObj_Text::DrawPlainText(QPainter &canvas, const QRect &rect, double scale, uint8_t shadow) {
    // Without an owner there is no font or colour to draw with.
    if (!FOwner)
        return;
    const QString text = TextToDraw();
    if (text.isEmpty())
        return;
    // Quarter turns counter-clockwise; a turned text lies along the frame's height.
    const int quarter = ((FRotation % 4) + 4) % 4;
    const QSize along = quarter % 2 ? rect.size().transposed() : rect.size();
    // Keeps the frame's corner with the swapped size; FitCharWidth caches its result by this rect.
    const QRect fitted(rect.topLeft(), along);
    QFont font = canvas.font();
    double stretch = 1.0;
    // Simple text keeps the painter's current font at stretch 1; only artistic text is sized and
    // fitted.
    if (!FSimple) {
        const TObjFont &objectFont = FOwner->Font();
        const int charWidth = FitCharWidth(objectFont, fitted);
        // The frame's height is the font's cell height, ascent and descent together.
        font = canvas::fontOf(objectFont, along.height());
        const QFontMetricsF full(font);
        // Example: a frame 40 high whose font cell measures 46 asks for 40 × 40 / 46 ≈ 34.8 px,
        // giving a cell about 40 high.
        font.setPixelSize(canvas::fontPixels(double(along.height()) * along.height() / full.height()));
        const QFontMetricsF metrics(font);
        // A width of 0 asks for the font's own width, as the simple text does; scaling the glyphs
        // to nothing would also leave the font engine a transform it cannot render.
        if (charWidth > 0) stretch = charWidth / std::max(1.0, metrics.averageCharWidth());
    }
    // On a printer wrapped text is clipped to its frame; on screen it may spill over.
    const bool onPaper = canvas::isPrinter(canvas);
    const auto drawAt = [&](const QRect &r, const QColor &colour) {
        canvas.save();
        canvas.setFont(font);
        canvas.setPen(colour);
        // Turning happens about the frame's centre, with the local rect centred on the origin, so
        // a turned text stays within the same frame.
        canvas.translate(QRectF(r).center());
        canvas.rotate(-90.0 * quarter);
        const QRectF local(-along.width() / 2.0, -along.height() / 2.0, along.width(), along.height());
        if (FWordWrap) {
            static constexpr Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
            // Alignments outside 0 to 2 draw no wrapped text.
            if (FAlignment >= 0 && FAlignment < 3) {
                const int flags = alignments[FAlignment] | Qt::AlignTop | Qt::TextWordWrap |
                                  (onPaper ? 0 : Qt::TextDontClip);
                canvas.drawText(local, flags, text);
            }
        } else {
            canvas.translate(local.topLeft());
            // The whole painter is widened along x only, so the glyphs are stretched and not
            // resized.
            canvas.scale(stretch, 1.0);
            // The baseline sits one ascent below the frame's top.
            const QPointF baseline(0, QFontMetricsF(font).ascent());
            // The font engine fails on glyphs stretched far beyond any lettering; their outlines
            // draw the same.
            if (stretch > kMaxGlyphStretch) {
                QPainterPath outline;
                outline.addText(baseline, font, text);
                canvas.fillPath(outline, colour);
            } else {
                canvas.drawText(baseline, text);
            }
        }
        canvas.restore();
    };
    if (shadow) {
        const int d = canvas::shadowOffset(scale);
        drawAt(rect.translated(d, d), canvas::ShadowGrey);
    }
    // The text itself takes the owner's font colour.
    drawAt(rect, canvas::colorOf(FOwner->Font().Color));
}

}  // namespace veltora
