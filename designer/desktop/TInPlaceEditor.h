#pragma once
#include "designer/model/TTextEditor.h"

#include <QTextEdit>

namespace veltora {

// The editor of text boxes on the design surface: shown over the box's content, its fonts at the
// document's zoom.
class TInPlaceEditor : public QTextEdit, public TTextEditor {
    Q_OBJECT
public:
    explicit TInPlaceEditor(QWidget *surface);

    void Open(const QRect &rect, const QByteArray &rtf, double zoom) override;
    void Close() override;
    bool IsShowing() const override { return isVisible(); }
    int LineCount() const override;
    void SetTypingFont(const QString &name, int pointSize) override;
    void Focus() override;
    QByteArray Content() const override;
    QString PlainText() const override { return toPlainText(); }

private:
    double FZoom = 1.0;
};

}  // namespace veltora
