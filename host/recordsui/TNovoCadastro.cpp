#include "host/recordsui/TNovoCadastro.h"

#include "host/recordsui/Cp1252Validator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNovoCadastro::TNovoCadastro(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Novo cadastro"));
    auto *label = new QLabel(QStringLiteral("&Nome do novo cadastro:"), this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(8);
    Edit1->setValidator(new Cp1252Validator(Edit1));
    label->setBuddy(Edit1);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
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
