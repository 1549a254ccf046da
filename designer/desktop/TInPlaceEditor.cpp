/*
 * Runs the text-box editor over a QTextEdit. Open loads the box's stored content, multiplies font
 * sizes and indents by the zoom and shows the editor. Content copies the document, divides the
 * copy by the same zoom and encodes it. FZoom links these two calls, so the content read back has
 * the sizes it had before opening, and SetTypingFont scales typed text the same way. Selection and
 * caret moves are passed on through OnSelChange.
 */
#include "designer/desktop/TInPlaceEditor.h"

#include "designer/desktop/TextBoxContent.h"
#include "platform/rtf/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <memory>

namespace veltora {

namespace {

// Multiplies every font size of the document by factor, the default font's included.
void scaleFontSizes(QTextDocument &doc, double factor) {
    QFont base = doc.defaultFont();
    const double baseSize = base.pointSizeF();
    // A default font given in pixels has no point size, so it is left as it is.
    if (baseSize > 0) {
        base.setPointSizeF(baseSize * factor);
        doc.setDefaultFont(base);
    }
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Runs without their own size follow the default font, already scaled above, so they
            // are skipped. At zoom 1.5 an explicit 10 pt run becomes 15 pt.
            const double size = fragment.charFormat().fontPointSize();
            if (size <= 0)
                continue;
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // Merging a format that holds only the size keeps every other property of the run.
            QTextCharFormat format;
            format.setFontPointSize(size * factor);
            cursor.mergeCharFormat(format);
        }
    }
}

// A copy of the document. QTextDocument::clone() gives an empty document's copy the block format
// as it is, and when that block is a list item its list reference points at nothing in the copy,
// which crashes Qt: an empty list item is copied as a new list of the same kind.
std::unique_ptr<QTextDocument> copyOf(const QTextDocument &doc) {
    QTextCursor from(const_cast<QTextDocument *>(&doc));
    const QTextList *list = from.currentList();
    // Non-empty documents, and empty ones outside a list, are cloned as usual.
    if (!doc.isEmpty() || !list) return std::unique_ptr<QTextDocument>(doc.clone());
    auto copy = std::make_unique<QTextDocument>();
    copy->setDefaultFont(doc.defaultFont());
    QTextBlockFormat format = from.blockFormat();
    // The object index ties the block to the original's list. It is cleared, and createList then
    // makes a fresh list of the same format in the copy.
    format.clearProperty(QTextFormat::ObjectIndex);
    QTextCursor to(copy.get());
    to.setBlockFormat(format);
    // Keeping the block's character format carries the empty item's typing font into the copy.
    to.setBlockCharFormat(from.blockCharFormat());
    to.createList(list->format());
    return copy;
}

}  // namespace

TInPlaceEditor::TInPlaceEditor(QWidget *surface) : QTextEdit(surface) {
    setObjectName(QStringLiteral("Editor"));
    setAccessibleName(QStringLiteral("Texto"));
    setFrameStyle(QFrame::NoFrame);
    setAcceptRichText(true);
    setTabChangesFocus(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no margin, the text starts where the box draws its content.
    document()->setDocumentMargin(0);
    QFont font(QStringLiteral("Arial"));
    setFont(font);
    hide();
    const auto notify = [this] {
        if (OnSelChange)
            OnSelChange();
    };
    // Both signals call the same notifier, so a caret move without any selection also reaches
    // OnSelChange.
    connect(this, &QTextEdit::selectionChanged, this, notify);
    connect(this, &QTextEdit::cursorPositionChanged, this, notify);
}

void TInPlaceEditor::Open(const QRect &rect, const QByteArray &rtf, double zoom) {
    FZoom = zoom;
    setGeometry(rect);
    loadTextBoxContent(rtf, *document());
    scaleFontSizes(*document(), zoom);
    plat::scaleIndents(*document(), zoom);
    show();
    raise();
}

void TInPlaceEditor::Close() { hide(); }

// An empty document still holds one block, so it is counted here as 0 lines.
int TInPlaceEditor::LineCount() const { return document()->isEmpty() ? 0 : document()->lineCount(); }

void TInPlaceEditor::SetTypingFont(const QString &name, int pointSize) {
    QTextCharFormat format;
    format.setFontFamilies({name});
    // Sizes in the editor are zoomed: 10 pt at zoom 2 is set as 20 pt.
    format.setFontPointSize(pointSize * FZoom);
    format.setForeground(Qt::black);
    setCurrentCharFormat(format);
}

void TInPlaceEditor::Focus() { setFocus(Qt::OtherFocusReason); }

QByteArray TInPlaceEditor::Content() const {
    // Only the copy is unzoomed, so the open editor keeps its zoomed sizes while its content is
    // read.
    const std::unique_ptr<QTextDocument> copy = copyOf(*document());
    copy->setIndentWidth(document()->indentWidth());
    scaleFontSizes(*copy, 1.0 / FZoom);
    plat::scaleIndents(*copy, 1.0 / FZoom);
    return textBoxContent(*copy);
}

}  // namespace veltora
