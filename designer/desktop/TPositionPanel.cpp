/*
 * Lays out four caption-and-value label pairs and the unit's label in one row. SetUnit stores the
 * factor that ShowMeasures later passes to TMeasures with the bounds; ShowMeasures then fills the
 * four values and makes the panel visible.
 */
#include "designer/desktop/TPositionPanel.h"

#include "designer/desktop/TMeasures.h"

#include <QHBoxLayout>
#include <QLabel>

namespace veltora {

TPositionPanel::TPositionPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PositionPanel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    const char *const captions[] = {"E:", "T:", "L:", "A:"};
    const char *const names[] = {"lblLeft", "lblTop", "lblWidth", "lblHeight"};
    for (int i = 0; i < 4; ++i) {
        auto *caption = new QLabel(QString::fromLatin1(captions[i]), this);
        FValues[i] = new QLabel(this);
        FValues[i]->setObjectName(QString::fromLatin1(names[i]));
        // Each value keeps room for a text as wide as "000,00", so the row does not shift as the
        // numbers change.
        FValues[i]->setMinimumWidth(FValues[i]->fontMetrics().horizontalAdvance(QStringLiteral("000,00")));
        // Links each caption to the value it names.
        caption->setBuddy(FValues[i]);
        layout->addWidget(caption);
        layout->addWidget(FValues[i]);
    }
    // Until SetUnit is called the unit reads "Metro" and the factor stays 1.
    FUnit = new QLabel(QStringLiteral("Metro"), this);
    FUnit->setObjectName(QStringLiteral("lblUnit"));
    layout->addWidget(FUnit);
    layout->addStretch();
}

void TPositionPanel::SetUnit(double scaleFactor, const QString &unitName) {
    FScaleFactor = scaleFactor;
    FUnit->setText(unitName);
}

void TPositionPanel::ShowMeasures(const QRect &bounds) {
    const TMeasures::Texts texts = TMeasures::Of(bounds, FScaleFactor);
    // The order matches the constructor's labels: left, top, width, height.
    const QString values[] = {texts.left, texts.top, texts.width, texts.height};
    for (int i = 0; i < 4; ++i)
        FValues[i]->setText(values[i]);
    show();
}

// index follows the construction order (0 left, 1 top, 2 width, 3 height) and must lie in 0 to 3.
QString TPositionPanel::Text(int index) const { return FValues[index]->text(); }

}  // namespace veltora
