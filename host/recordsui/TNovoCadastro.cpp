/*
 * Builds a small dialog with one line edit for a new database name. okCancelButtons accepts on OK
 * and rejects on Cancelar, and name() reads the edit afterwards.
 */
#include "host/recordsui/TNovoCadastro.h"

#include "host/recordsui/Cp1252Validator.h"
#include "host/recordsui/OkCancelButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TNovoCadastro::TNovoCadastro(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Novo cadastro"));
    auto *label = new QLabel(QStringLiteral("&Nome do novo cadastro:"), this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The 8-character cap and the code page 1252 validator are the only limits here, so name() can
    // still come back empty.
    Edit1->setMaxLength(8);
    Edit1->setValidator(new Cp1252Validator(Edit1));
    label->setBuddy(Edit1);

    QHBoxLayout *buttons = okCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(Edit1, 1);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(240, 74);
}

QString TNovoCadastro::name() const {
    return Edit1->text();
}
