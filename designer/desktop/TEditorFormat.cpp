/*
 * Reads and changes the character and paragraph formatting of a QTextEdit on behalf of the font
 * toolbar. Read gathers the character formats of every fragment the selection touches, or the
 * caret's format when nothing is selected. It reports a family or size only when all of them
 * agree, and a style bit only when all of them have it. The setters each build a QTextCharFormat
 * that holds just one property and merge it in, so the selection's other properties keep their
 * values. Sizes pass through the zoom: the stored point size is points times zoom, and Read
 * divides it back.
 */
#include "designer/desktop/TEditorFormat.h"

#include "platform/Rounding.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QVariant>
#include <algorithm>
#include <functional>

namespace veltora {

namespace {

// The largest size ParseSize accepts; anything above it is rejected.
constexpr int MaxSize = 1638;

// The character formats the selection covers; the format at the caret without a selection.
std::vector<QTextCharFormat> selectedFormats(const QTextEdit &editor) {
    const QTextCursor cursor = editor.textCursor();
    if (!cursor.hasSelection())
        return {cursor.charFormat()};
    std::vector<QTextCharFormat> formats;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Walks the blocks from the one holding the selection's start, for as long as a block begins
    // before the selection's end.
    for (QTextBlock block = editor.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Half-open overlap test: a fragment at position 10 with length 5 covers 10 to 14, and
            // it is kept for a selection from 12 to 20 because 10 < 20 and 15 > 12.
            if (fragment.position() < end && fragment.position() + fragment.length() > start)
                formats.push_back(fragment.charFormat());
        }
    }
    // A selection that touches no fragment, such as one spanning only empty blocks, falls back to
    // the caret format, so Read's front() always has an element.
    if (formats.empty())
        formats.push_back(cursor.charFormat());
    return formats;
}

// Any bit other than bold, italic or underline is treated as strike-out. Bold counts from weight
// Bold upwards, so heavier weights also read as bold.
bool hasStyle(const QTextCharFormat &format, int bit) {
    switch (bit) {
    case TEditorFormat::fsBold:
        return format.fontWeight() >= QFont::Bold;
    case TEditorFormat::fsItalic:
        return format.fontItalic();
    case TEditorFormat::fsUnderline:
        return format.fontUnderline();
    default:
        return format.fontStrikeOut();
    }
}

// A change of character format on the selection, or for what is typed next.
void mergeFormat(QTextEdit &editor, const QTextCharFormat &format) { editor.mergeCurrentCharFormat(format); }

}  // namespace

// Every whole size from 5 to 19, then coarser steps, 23 entries in all; index 4 is "9", which
// FillLists selects.
QStringList TEditorFormat::SizeItems() {
    QStringList sizes;
    for (int size = 5; size <= 19; ++size)
        sizes.append(QString::number(size));
    for (int size : {25, 30, 35, 40, 45, 50, 60, 70})
        sizes.append(QString::number(size));
    return sizes;
}

std::optional<int> TEditorFormat::ParseSize(const QString &text) {
    bool ok = false;
    // Surrounding blanks are trimmed, so "12 " gives 12; "0", "abc" and "12.5" all give none,
    // since toInt rejects the decimal.
    const int size = text.trimmed().toInt(&ok);
    if (!ok || size < 1 || size > MaxSize)
        return std::nullopt;
    return size;
}

TEditorFormat::State TEditorFormat::Read(const QTextEdit &editor, double zoom) {
    const std::vector<QTextCharFormat> formats = selectedFormats(editor);
    const QTextCharFormat &first = formats.front();
    State state;
    // Compares each format's value with the first format's; a single format always agrees with
    // itself.
    const auto same = [&](const std::function<QVariant(const QTextCharFormat &)> &value) {
        return std::all_of(formats.begin(), formats.end(), [&](const auto &f) { return value(f) == value(first); });
    };
    const QStringList families = first.fontFamilies().toStringList();
    if (same([](const QTextCharFormat &f) { return f.fontFamilies(); }))
        state.Family = families.value(0, editor.document()->defaultFont().family());
    if (same([](const QTextCharFormat &f) { return f.fontPointSize(); })) {
        // fontPointSize is 0 when the format sets no size, so the document default is used
        // instead. For example, 18 points at zoom 2 reads as 9; a zoom of 0 or less gives 0, the
        // same as mixed sizes.
        const double points = first.fontPointSize() > 0 ? first.fontPointSize() : editor.document()->defaultFont().pointSizeF();
        state.Size = zoom > 0 ? plat::roundInt(points / zoom) : 0;
    }
    // The colour always comes from the first fragment, even when the selection mixes colours.
    state.Color = first.foreground().color();
    for (int bit : StyleBits)
        if (std::all_of(formats.begin(), formats.end(), [&](const auto &f) { return hasStyle(f, bit); }))
            state.Styles |= bit;
    const Qt::Alignment alignment = editor.alignment();
    // Centre is tested before right; any other alignment, justify included, reads as left.
    state.Alignment = alignment & Qt::AlignHCenter ? taCenter : alignment & Qt::AlignRight ? taRight : taLeft;
    const QTextList *list = editor.textCursor().currentList();
    // Only a disc list counts as bullets; lists of any other style read as no bullets.
    state.Bullets = list && list->format().style() == QTextListFormat::ListDisc;
    return state;
}

void TEditorFormat::SetFamily(QTextEdit &editor, const QString &family) {
    QTextCharFormat format;
    format.setFontFamilies({family});
    mergeFormat(editor, format);
}

void TEditorFormat::SetSize(QTextEdit &editor, int points, double zoom) {
    QTextCharFormat format;
    // For example, 10 points at zoom 1.5 is stored as 15.
    format.setFontPointSize(points * zoom);
    mergeFormat(editor, format);
}

void TEditorFormat::SetColor(QTextEdit &editor, const QColor &color) {
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormat(editor, format);
}

void TEditorFormat::SetStyle(QTextEdit &editor, int bit, bool on) {
    QTextCharFormat format;
    switch (bit) {
    case fsBold:
        // Turning bold off sets Normal weight, so any other weight the text had is replaced rather
        // than restored.
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case fsItalic:
        format.setFontItalic(on);
        break;
    case fsUnderline:
        format.setFontUnderline(on);
        break;
    default:
        format.setFontStrikeOut(on);
        break;
    }
    mergeFormat(editor, format);
}

void TEditorFormat::SetAlignment(QTextEdit &editor, int code) {
    // Unknown codes align left.
    editor.setAlignment(code == taCenter ? Qt::AlignHCenter : code == taRight ? Qt::AlignRight : Qt::AlignLeft);
}

void TEditorFormat::SetBullets(QTextEdit &editor, bool on) {
    QTextCursor cursor = editor.textCursor();
    // The edit block makes the whole bullet change a single undo step.
    cursor.beginEditBlock();
    if (on) {
        // When the caret's block is already in a list, nothing changes, whatever that list's
        // style.
        if (!cursor.currentList())
            cursor.createList(QTextListFormat::ListDisc);
    } else if (cursor.currentList()) {
        // Each selected paragraph leaves the list and keeps its place.
        const int end = cursor.selectionEnd();
        for (QTextBlock block = editor.document()->findBlock(cursor.selectionStart());
             block.isValid() && block.position() <= end; block = block.next()) {
            if (QTextList *owner = block.textList()) {
                owner->remove(block);
                QTextCursor at(block);
                QTextBlockFormat format = block.blockFormat();
                // Removing a block from its list leaves its indent behind, so the indent is reset
                // to 0.
                format.setIndent(0);
                at.setBlockFormat(format);
            }
        }
    }
    cursor.endEditBlock();
}

}  // namespace veltora
