#pragma once
#include "designer/desktop/TDesignSurface.h"

#include <QPixmap>
#include <functional>

namespace veltora {

// The page panel: the document's surface whose own drawing (the label outline) is rendered into
// an off-screen buffer on each resize or Refresh, so ordinary repaints only copy it. A page too
// large for a buffer draws straight on the screen.
class TPanelEx : public TDesignSurface {
    Q_OBJECT
public:
    static constexpr qint64 MaxBufferPixels = 2000000;

    explicit TPanelEx(QWidget *parent = nullptr);

    // Draws the page on the painter it is given: the buffer's, or the panel's own when direct.
    std::function<void(QPainter &)> OnPaint;

    // Renders the page again (after the document or its layout changed) and repaints.
    void Refresh();
    bool Direct() const { return FDirect; }
    const QPixmap &Buffer() const { return FBuffer; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void PaintBackground(QPainter &painter, const QRect &area) override;

private:
    void Render();

    bool FBuffered = true;
    QPixmap FBuffer;
    bool FDirect = false;
};

}  // namespace veltora
