#pragma once
#include <QByteArray>
#include <QRect>
#include <QString>
#include <functional>

namespace veltora {

// The in-place editor of text boxes, shown over the design surface by the view.
class TTextEditor {
public:
    virtual ~TTextEditor() = default;

    // Shows the editor over rect (surface pixels) holding the text box's content, with its font
    // sizes multiplied by zoom.
    virtual void Open(const QRect &rect, const QByteArray &rtf, double zoom) = 0;
    virtual void Close() = 0;
    virtual bool IsShowing() const = 0;
    virtual int LineCount() const = 0;
    // Typing attributes of an empty editor, in black; the size in points at 100 %.
    virtual void SetTypingFont(const QString &name, int pointSize) = 0;
    virtual void Focus() = 0;
    // The content with every font size divided by the zoom it was opened with.
    virtual QByteArray Content() const = 0;
    virtual QString PlainText() const = 0;

    // Called when the editor's selection or caret moves.
    std::function<void()> OnSelChange;
};

}  // namespace veltora
