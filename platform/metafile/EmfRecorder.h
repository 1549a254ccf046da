#pragma once
#include <QByteArray>
#include <QPaintDevice>
#include <QSizeF>
#include <memory>

class QPaintEngine;

namespace plat {

// A paint device that records what is painted on it as an enhanced metafile our player draws:
// every fill and every stroke becomes a filled polygon set in one solid colour, pictures become
// bitmap records. Painting is in pixels at 96 dots per inch over the given size; colours that
// are not opaque are mixed with white, gradients and patterns take the colour of their middle.
class EmfRecorder : public QPaintDevice {
public:
    explicit EmfRecorder(QSizeF size);
    ~EmfRecorder() override;

    QPaintEngine *paintEngine() const override;
    // The metafile of what was painted so far (paint with a QPainter that has ended).
    QByteArray bytes() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF FSize;
    std::unique_ptr<QPaintEngine> FEngine;
};

}  // namespace plat
