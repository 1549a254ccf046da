#pragma once
#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

class TLayoutManager;

// The picture of a label sheet on which positions are clicked: a click on a label toggles it,
// shown inverted with a focus frame; the pointer becomes a pointing hand over a label.
class TSheetPicture : public QWidget {
    Q_OBJECT
public:
    explicit TSheetPicture(QWidget *Parent = nullptr);

    // Draws the layout's sheet to fit the widget's size.
    void SetLayout(TLayoutManager *Layout);
    // Toggles the inversion of a label's rectangle (picture pixels).
    void Invert(const QRect &Rect);
    const QImage &Picture() const { return FPicture; }
    // Where the picture lies inside the widget.
    QRect PictureRect() const;

signals:
    // A click on the label at that position (column, row) whose rectangle is Rect.
    void LabelClicked(QPoint Position, QRect Rect);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void resizeEvent(QResizeEvent *) override;

private:
    bool LabelAt(QPoint WidgetPoint, QPoint &Position, QRect &Rect) const;
    void Redraw();

    TLayoutManager *FLayout = nullptr;
    QImage FSheet;    // the sheet as drawn
    QImage FPicture;  // the sheet with the chosen labels inverted
    QRect FPlaced;
    QList<QRect> FInverted;
};
