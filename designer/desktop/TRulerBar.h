#pragma once
#include "designer/desktop/TRuler.h"

#include <QWidget>
#include <optional>

namespace veltora {

// One ruler beside the work area: the page's extent, the ticks and numbers, and either the single
// selected object's extent or, while a text box is edited in place, the two paragraph indent
// markers, which the mouse drags. Everything is drawn from this state; nothing is inverted on the
// screen. Positions are in paint-box pixels, which scroll with the work area.
class TRulerBar : public QWidget {
    Q_OBJECT
    // For tools that see the ruler only as a widget: its zoom, and the extent marker (-1 for none).
    Q_PROPERTY(double zoom READ Zoom)
    Q_PROPERTY(int extentStart READ ExtentStart)
    Q_PROPERTY(int extentLength READ ExtentLength)
    Q_PROPERTY(bool editingText READ EditingText)
public:
    static constexpr int Thickness = 23;

    TRulerBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation Orientation() const { return FOrientation; }
    // Rebuilds the ticks for the zoom over extent pixels of paint box.
    void Rebuild(double zoom, double pxPerMm, int extent);
    const std::vector<TRuler::Tick> &Ticks() const { return FTicks; }
    void SetScaleFactor(double value);
    // Where the paint box's origin lies in the panel; it follows the work area's scrolling.
    void SetPaintBoxLeft(int left);
    int PaintBoxLeft() const { return FOffset; }
    void SetPage(int start, int length);
    // The selected object's extent along the ruler; none clears it.
    void SetExtent(std::optional<std::pair<int, int>> extent);
    std::optional<std::pair<int, int>> Extent() const { return FExtent; }
    double Zoom() const { return FZoom; }
    int ExtentStart() const { return FExtent ? FExtent->first : -1; }
    int ExtentLength() const { return FExtent ? FExtent->second : -1; }
    // While editing text: the left edges of the first-line and left-indent markers.
    void SetIndentMarkers(bool editing, int firstLeft, int leftLeft);
    bool EditingText() const { return FEditing; }
    int FirstIndentLeft() const { return FFirstLeft; }
    int LeftIndentLeft() const { return FLeftLeft; }
    QRect FirstIndentMarker() const;
    QRect LeftIndentMarker() const;

    QSize sizeHint() const override;

signals:
    // An indent marker was dropped: the new left edges of both markers.
    void IndentsMoved(int firstLeft, int leftLeft);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void PaintTicks(QPainter &painter, int across) const;
    void PaintIndentMarker(QPainter &painter, const QRect &marker, bool pointingDown) const;

    Qt::Orientation FOrientation;
    std::vector<TRuler::Tick> FTicks;
    double FZoom = 1.0;
    double FScaleFactor = 1.0;
    int FOffset = 0;
    int FPageStart = 0;
    int FPageLength = 0;
    std::optional<std::pair<int, int>> FExtent;
    bool FEditing = false;
    int FFirstLeft = -1;
    int FLeftLeft = -1;
    // The marker being dragged (0 first-line, 1 left indent) and the distance moved.
    int FDragging = -1;
    int FDragStart = 0;
    int FDragDelta = 0;
};

}  // namespace veltora
