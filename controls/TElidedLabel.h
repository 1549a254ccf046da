#pragma once
#include <QLabel>

// A one-line label that yields its width to its neighbours: where its text does not fit, it ends
// in "…" and shows the whole text as its tip, so it never covers or cuts another control's text.
class TElidedLabel : public QLabel {
public:
    explicit TElidedLabel(QWidget *parent = nullptr);

    void SetFullText(const QString &text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Elide();

    QString FFullText;
};
