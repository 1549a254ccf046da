#pragma once
#include <QLine>
#include <QPolygon>
#include <QWidget>
#include <map>
#include <vector>

namespace veltora {

// The dotted outlines of a mouse drag, drawn above the design surface's objects, so that the
// objects below need no redrawing to erase them.
class TDragOverlay : public QWidget {
    Q_OBJECT
public:
    struct Outline {
        QPolygon points;
        bool closed = true;
    };

    explicit TDragOverlay(QWidget *surface);

    void ShowOutline(const void *owner, const QPolygon &points, bool closed);
    void HideOutline(const void *owner);
    const std::map<const void *, Outline> &Outlines() const { return FOutlines; }
    // The snapping guides of a drag; none hides them.
    void ShowGuides(const std::vector<QLine> &lines);
    const std::vector<QLine> &Guides() const { return FGuides; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect area(const Outline &outline) const;

    std::map<const void *, Outline> FOutlines;
    std::vector<QLine> FGuides;
};

}  // namespace veltora
