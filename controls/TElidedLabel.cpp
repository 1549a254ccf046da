/*
 * Label that keeps its full text apart from the text shown. Each change of the full text, and each
 * resize, re-elides it to the contents width. The hints report the full width but a minimum width
 * of zero.
 */
#include "controls/TElidedLabel.h"

TElidedLabel::TElidedLabel(QWidget *parent) : QLabel(parent) {
    // The Ignored horizontal policy lets layouts give the label any width, down to zero.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetFullText(const QString &text) {
    FFullText = text;
    setToolTip(text);
    updateGeometry();
    Elide();
}

QSize TElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(FFullText) + m.left() + m.right(), QLabel::sizeHint().height()};
}

QSize TElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void TElidedLabel::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    Elide();
}

void TElidedLabel::Elide() { setText(fontMetrics().elidedText(FFullText, Qt::ElideRight, contentsRect().width())); }
