/*
 * Turns lengths kept in hundredths of a millimetre into the position panel's texts, and derives
 * from the window's work area the rectangle that a fit zoom must fill.
 */
#include "designer/desktop/TMeasures.h"

#include <QLocale>
#include <limits>

namespace veltora {

namespace {
constexpr int FitMargin = 20;
}

QString TMeasures::Length(int32_t hundredthsMm, double scaleFactor) {
    static const QLocale brazilian(QLocale::Portuguese, QLocale::Brazil);
    // Dividing by 100 gives millimetres, dividing by 10 gives centimetres, and scaleFactor then
    // converts to the user's unit. For example, 1234560 with factor 1 becomes 1234.56, which shows
    // as "1.234,56" and is returned as "1234,56".
    QString text = brazilian.toString(hundredthsMm / 100.0 * scaleFactor / 10, 'f', 2);
    return text.remove(brazilian.groupSeparator());
}

TMeasures::Texts TMeasures::Of(const QRect &bounds, double scaleFactor) {
    return {Length(bounds.left(), scaleFactor), Length(bounds.top(), scaleFactor),
            Length(bounds.width(), scaleFactor), Length(bounds.height(), scaleFactor)};
}

std::optional<QRect> TMeasures::FitArea(const QRect &workArea, bool fullPage) {
    if (workArea.width() <= FitMargin || (fullPage && workArea.height() <= FitMargin))
        return std::nullopt;
    QRect area = workArea;
    area.setRight(area.right() - FitMargin);
    if (fullPage)
        area.setBottom(area.bottom() - FitMargin);
    else
        area.setBottom(std::numeric_limits<int>::max() / 2);
    return area;
}

}  // namespace veltora
