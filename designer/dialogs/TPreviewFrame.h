#pragma once
#include <QFrame>
#include <QImage>
#include <functional>

namespace veltora {

// The framed area of a preview: a picture (or a child panel placed by the owner) standing on a
// black shadow 3 pixels down and right, inside a white frame when it is a picture.
class TPreviewFrame : public QFrame {
    Q_OBJECT
public:
    explicit TPreviewFrame(QWidget *parent = nullptr);

    // A picture drawn at place, with its white frame and shadow.
    void SetPicture(const QImage &picture, const QRect &place);
    // Only the shadow, under a panel the owner places at place.
    void SetShadow(const QRect &place);
    void ClearPreview();
    const QImage &Picture() const { return FPicture; }
    const QRect &Place() const { return FPlace; }
    // The owner fits its picture to the new size.
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage FPicture;
    QRect FPlace;
};

}  // namespace veltora
