#pragma once
#include <QRect>
#include <QWidget>

class QLabel;

namespace veltora {

// The status bar's position panel: left, top, width and height of the single selected object
// in the user's unit, after "E:", "T:", "L:" and "A:", and the unit's name.
class TPositionPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPositionPanel(QWidget *parent = nullptr);

    // The user's unit: 1 cm is scaleFactor units named unitName.
    void SetUnit(double scaleFactor, const QString &unitName);
    // Shows the bounds (1/100 mm).
    void ShowMeasures(const QRect &bounds);
    QString Text(int index) const;

private:
    double FScaleFactor = 1.0;
    QLabel *FValues[4];
    QLabel *FUnit;
};

}  // namespace veltora
