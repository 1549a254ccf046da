#pragma once
#include "platform/metafile/GdiObjects.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <optional>
#include <vector>

namespace plat {

// The device context that metafile records act on, drawing on a QPainter. Logical coordinates go
// through the world transform and the mapping mode into the metafile's device space, which
// deviceToTarget maps onto the painter's own coordinates. Selected objects are held by value, so
// deleting an object from the table never affects what is drawn.
class MetafileContext {
public:
    enum MapMode { MmText = 1, MmLoMetric, MmHiMetric, MmLoEnglish, MmHiEnglish, MmTwips, MmIsotropic, MmAnisotropic };
    enum ShapeKind { Arc, Chord, Pie };
    enum TextOptions : unsigned { EtoOpaque = 0x2, EtoClipped = 0x4 };
    enum ClipMode { RgnAnd = 1, RgnOr = 2, RgnXor = 3, RgnDiff = 4, RgnCopy = 5 };

    struct State {
        gdi::Pen pen;
        gdi::Brush brush;
        gdi::Font font;
        QColor textColor = Qt::black;
        QColor bkColor = Qt::white;
        int bkMode = 2;          // 1 transparent, 2 opaque
        unsigned textAlign = 0;  // TA_* flags
        int polyFillMode = 1;    // 1 alternate, 2 winding
        int mapMode = MmText;
        QPointF windowOrg, viewportOrg;
        QSizeF windowExt{1, 1}, viewportExt{1, 1};
        QTransform world;
        QPointF position;
        bool clockwiseArcs = false;
        std::optional<QPainterPath> clip;  // device space; none: no clipping of our own
    };

    // pixelsPerMm: of the metafile's reference device, for the fixed mapping modes.
    MetafileContext(QPainter &painter, const QTransform &deviceToTarget, State initial, QSizeF pixelsPerMm);
    ~MetafileContext();
    MetafileContext(const MetafileContext &) = delete;
    MetafileContext &operator=(const MetafileContext &) = delete;

    State &state() { return FState; }
    void saveDC();
    void restoreDC(int which);  // negative: relative to the current level; positive: absolute

    // Object table.
    void resizeTable(int size);
    int freeSlot() const;  // lowest free index, or -1
    void setObject(int index, gdi::Object object);
    void deleteObject(int index);
    void selectObject(int index);
    void select(const gdi::Object &object);
    const gdi::Object *object(int index) const;

    // Mapping.
    QTransform logicalToDevice() const;
    void modifyWorldTransform(const QTransform &t, int mode);

    // Clipping, rectangles in logical units, regions in device units.
    void intersectClipRect(const QRectF &r);
    void excludeClipRect(const QRectF &r);
    void offsetClip(QPointF logicalOffset);
    void combineClip(const std::optional<QPainterPath> &deviceRegion, int mode);

    // Paths: between begin and end, figures are collected instead of drawn.
    void beginPath();
    void endPath() { FPathOpen = false; }
    void abortPath();
    void closeFigure();
    void fillPath(bool fill, bool stroke);
    void selectClipPath(int mode);

    // Figures, in logical units.
    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void polyline(const QPolygonF &points);
    void polylineTo(const QPolygonF &points);
    void polyPolyline(const QList<QPolygonF> &lines);
    void polygon(const QPolygonF &points) { polyPolygon({points}); }
    void polyPolygon(const QList<QPolygonF> &polygons);
    void polyBezier(const QPolygonF &points, bool fromCurrent);
    void rectangle(const QRectF &r);
    void roundRect(const QRectF &r, QSizeF corner);
    void ellipse(const QRectF &r);
    void arc(const QRectF &box, QPointF start, QPointF end, ShapeKind kind, bool lineFromCurrent = false);
    void setPixel(QPointF p, const QColor &c);
    void fillRegion(const QPainterPath &deviceRegion, const gdi::Brush &brush);

    // Text: dx holds the advance of each character in logical units, or is empty.
    void text(QPointF reference, const QString &text, const std::vector<double> &dx, unsigned options,
              const std::optional<QRectF> &rect);

    // Raster output. src is in the image's top-down pixels; rop is the ternary raster operation.
    void image(const QRectF &dest, const QImage &image, const QRectF &src, uint32_t rop);
    void patBlt(const QRectF &dest, uint32_t rop);

private:
    QTransform full() const;  // logical to the painter's device
    void applyClip();
    void drawShape(const QPainterPath &logical, bool fill, bool stroke);
    QPen makePen() const;
    QBrush makeBrush(const gdi::Brush &b) const;
    void ensurePathStart();

    QPainter &FPainter;
    QTransform FDeviceToTarget;
    QTransform FBase;  // the painter's transform on entry
    bool FHadClip;
    QPainterPath FBaseClip;
    QSizeF FPixelsPerMm;
    State FState;
    std::vector<State> FSaved;
    std::vector<gdi::Object> FObjects;
    QPainterPath FPath;  // logical units
    bool FPathOpen = false;
    bool FClipDirty = true;
};

}  // namespace plat
