#pragma once
#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

// "Rotação": the radio buttons "0", "90", "180", "270" for a quarter-turn count.
class TRotationGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRotationGroup(const QString &namePrefix, QWidget *parent = nullptr);

    int Value() const;
    // Values outside 0 to 3 check no button, and Value then answers the value given.
    void SetValue(int quarterTurns);

private:
    QButtonGroup *FGroup;
    QRadioButton *FButtons[4];
    int FValue = 0;
};
