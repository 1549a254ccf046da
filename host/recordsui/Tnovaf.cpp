/*
 * Shows three radio buttons in one button group, with ids 0 to 2 in the order of the Origin
 * values. itemIndex returns the checked id.
 */
#include "host/recordsui/Tnovaf.h"

#include "host/recordsui/OkCancelButtons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

Tnovaf::Tnovaf(QWidget *parent) : QDialog(parent), FItems(new QButtonGroup(this)) {
    setWindowTitle(QStringLiteral("Nova fonte de dados"));
    auto *group = new QGroupBox(QStringLiteral("Escolha a origem da nova fonte de dados"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto *items = new QVBoxLayout(group);
    const struct {
        const char *name;
        const char *text;
    } radios[] = {{"rbPessoas", "&Pessoas"}, {"rbProdutos", "P&rodutos"}, {"rbImportar", "&Importar"}};
    // The count of 3 matches the entries of radios.
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QString::fromUtf8(radios[i].text), group);
        radio->setObjectName(QString::fromLatin1(radios[i].name));
        // The id i makes each button's id equal its Origin value: Pessoas 0, Produtos 1, Importar
        // 2.
        FItems->addButton(radio, i);
        items->addWidget(radio);
    }
    // Starting with one button checked means the exclusive group always has a checked id in 0..2.
    FItems->button(Pessoas)->setChecked(true);

    QHBoxLayout *buttons = okCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(268, 180);
}

int Tnovaf::itemIndex() const {
    return FItems->checkedId();
}
