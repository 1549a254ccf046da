/*
 * Shows a quarter-turn count as four radio buttons in a group box and keeps the count in FValue. A
 * click stores the clicked button's id (0 to 3), and SetValue stores the value it is given and
 * checks the matching button, or no button at all.
 */
#include "designer/dialogs/TRotationGroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

TRotationGroup::TRotationGroup(const QString &namePrefix, QWidget *parent)
    : QGroupBox(QStringLiteral("Rotação"), parent) {
    auto *layout = new QHBoxLayout(this);
    FGroup = new QButtonGroup(this);
    const char *captions[] = {"0", "90", "180", "270"};
    for (int i = 0; i < 4; ++i) {
        FButtons[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        FButtons[i]->setObjectName(namePrefix + QString::number(i));
        // The id given here is the quarter-turn count itself, so idClicked can hand it straight to
        // FValue.
        FGroup->addButton(FButtons[i], i);
        layout->addWidget(FButtons[i]);
    }
    connect(FGroup, &QButtonGroup::idClicked, this, [this](int id) { FValue = id; });
}

int TRotationGroup::Value() const { return FValue; }

void TRotationGroup::SetValue(int quarterTurns) {
    FValue = quarterTurns;
    // An exclusive group cannot uncheck its last button, so it lets go meanwhile.
    FGroup->setExclusive(false);
    for (int i = 0; i < 4; ++i)
        FButtons[i]->setChecked(i == quarterTurns);
    FGroup->setExclusive(true);
}
