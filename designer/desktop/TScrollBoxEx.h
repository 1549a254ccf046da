#pragma once
#include <QPointF>
#include <QScrollArea>
#include <functional>

namespace veltora {

// The work area: a scroll box whose background is painted by its owner in content coordinates
// (so a picture drawn there moves with scrolling) and which reports every scroll.
class TScrollBoxEx : public QScrollArea {
    Q_OBJECT
public:
    // Scroll codes as the handlers receive them.
    static constexpr int ScrollPosition = 4;
    static constexpr int ScrollEnd = 8;

    explicit TScrollBoxEx(QWidget *parent = nullptr);

    // The widget that holds the page; children placed on it are scrolled.
    QWidget *Content() const { return widget(); }

    // Paints over the background, in content coordinates.
    std::function<void(QPainter &)> OnPaint;
    // Each scroll, with its code; a handler may change the position.
    std::function<void(int code, int &position)> OnHScroll;
    std::function<void(int code, int &position)> OnVScroll;
    // Ctrl with the wheel: whole notches turned (positive away from the user), and the pointer in
    // the visible area.
    std::function<void(int notches, QPoint pointer)> OnZoomWheel;

    // Raises both scroll handlers with the given code and the current positions.
    void ReportScroll(int code);
    // The content's size follows its children and the visible area.
    void UpdateContentSize();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The wheel scrolls vertically, with Shift horizontally, with Ctrl it zooms. A touchpad's
    // pixel deltas scroll by their pixels; turns smaller than a notch add up.
    void wheelEvent(QWheelEvent *event) override;

private:
    void Scrolled(Qt::Orientation orientation, int value);
    bool FReporting = false;
    int FZoomTurn = 0;       // eighths of a degree turned with Ctrl, not yet a whole notch
    QPointF FScrollRest;     // fractions of a pixel not yet scrolled
};

}  // namespace veltora
