#pragma once
#include <QColor>
#include <QImage>
#include <QPushButton>

// A push button drawn by the program: a bevelled face in its own colour, an optional glyph from
// the bitmap resources drawn with a transparent colour, and an embossed caption when disabled.
class TKVButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Resource READ Resource WRITE SetResource)
    Q_PROPERTY(bool HasPicture READ HasPicture WRITE SetHasPicture)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor MaskColor READ MaskColor WRITE SetMaskColor)
public:
    explicit TKVButton(QWidget *parent = nullptr);
    explicit TKVButton(const QString &caption, QWidget *parent = nullptr);

    const QString &Resource() const { return FResource; }
    // A name the resources lack is reported to the user and the previous name kept.
    void SetResource(const QString &name);
    bool HasPicture() const { return FHasPicture; }
    void SetHasPicture(bool value);
    QColor Color() const;
    void SetColor(const QColor &color);
    QColor MaskColor() const { return FMaskColor; }
    void SetMaskColor(const QColor &color);
    const QImage &Glyph() const { return FGlyph; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString FResource;
    bool FHasPicture = false;
    QColor FColor;  // invalid: the palette's button face
    QColor FMaskColor{192, 192, 192};
    QImage FGlyph;
};
