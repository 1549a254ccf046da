#pragma once
#include <QColor>
#include <QImage>
#include <QToolButton>

// A speed button that also carries a bitmap resource name. It paints as any tool button: the
// resource, its mask colour and the flat setting are kept for the forms that set them.
class TKVSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString Resource READ Resource WRITE SetResource)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(QColor MaskColor READ MaskColor WRITE SetMaskColor)
public:
    explicit TKVSpeedButton(QWidget *parent = nullptr);

    const QString &Resource() const { return FResource; }
    // A name the resources lack is reported to the user and the previous name kept.
    void SetResource(const QString &name);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value) { FFlat = value; }
    QColor MaskColor() const { return FMaskColor; }
    void SetMaskColor(const QColor &color) { FMaskColor = color; }
    const QImage &ResourceGlyph() const { return FGlyph; }

    QSize sizeHint() const override;

private:
    QString FResource;
    bool FFlat = false;
    QColor FMaskColor{192, 192, 192};
    QImage FGlyph;
};
