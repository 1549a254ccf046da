#include "designer/dialogs/TRotationGroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

TRotationGroup::TRotationGroup(const QString &namePrefix, QWidget *parent)
    : QGroupBox(QStringLiteral("Rotação"), parent) {
    auto *layout = new QHBoxLayout(this);
    m_group = new QButtonGroup(this);
    const char *captions[] = {"0", "90", "180", "270"};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        m_buttons[i]->setObjectName(namePrefix + QString::number(i));
        m_group->addButton(m_buttons[i], i);
        layout->addWidget(m_buttons[i]);
    }
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { m_value = id; });
}

int TRotationGroup::Value() const { return m_value; }

void TRotationGroup::SetValue(int quarterTurns) {
    m_value = quarterTurns;
    // An exclusive group cannot uncheck its last button, so it lets go meanwhile.
    m_group->setExclusive(false);
    for (int i = 0; i < 4; ++i)
        m_buttons[i]->setChecked(i == quarterTurns);
    m_group->setExclusive(true);
}
