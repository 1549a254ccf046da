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
        m_values[i] = new QLabel(this);
        m_values[i]->setObjectName(QString::fromLatin1(names[i]));
        m_values[i]->setMinimumWidth(m_values[i]->fontMetrics().horizontalAdvance(QStringLiteral("000,00")));
        caption->setBuddy(m_values[i]);
        layout->addWidget(caption);
        layout->addWidget(m_values[i]);
    }
    m_unit = new QLabel(QStringLiteral("Metro"), this);
    m_unit->setObjectName(QStringLiteral("lblUnit"));
    layout->addWidget(m_unit);
    layout->addStretch();
}

void TPositionPanel::SetUnit(double scaleFactor, const QString &unitName) {
    m_scaleFactor = scaleFactor;
    m_unit->setText(unitName);
}

void TPositionPanel::ShowMeasures(const QRect &bounds) {
    const TMeasures::Texts texts = TMeasures::Of(bounds, m_scaleFactor);
    const QString values[] = {texts.left, texts.top, texts.width, texts.height};
    for (int i = 0; i < 4; ++i)
        m_values[i]->setText(values[i]);
    show();
}

QString TPositionPanel::Text(int index) const { return m_values[index]->text(); }

}  // namespace veltora
