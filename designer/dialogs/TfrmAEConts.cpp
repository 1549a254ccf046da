/*
 * Builds the counter form: five line edits in a form layout, with OK and Cancel below. SetFields
 * copies a TCountersFile::TFields into the edits and can lock the name. Fields reads the edits
 * back as plain text, without checking them.
 */
#include "designer/dialogs/TfrmAEConts.h"
#include "designer/dialogs/TCommandGuard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmAEConts::TfrmAEConts(QWidget *Parent) : QDialog(Parent) {
    setWindowTitle(QStringLiteral("Contadores"));
    auto *form = new QFormLayout;
    // Captures form by reference; it is only called inside the constructor, while form still
    // exists.
    auto addEdit = [&](const QString &objectName, const QString &caption) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(objectName);
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        return edit;
    };
    edtNome = addEdit(QStringLiteral("edtNome"), QStringLiteral("Nome:"));
    edtIncremento = addEdit(QStringLiteral("edtIncremento"), QStringLiteral("Incremento:"));
    edtValor = addEdit(QStringLiteral("edtValor"), QStringLiteral("Valor:"));
    edtRepeticoes = addEdit(QStringLiteral("edtRepeticoes"), QStringLiteral("Repetições:"));
    edtMascara = addEdit(QStringLiteral("edtMascara"), QStringLiteral("Máscara:"));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    veltora::TCommandGuard::Connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    veltora::TCommandGuard::Connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The width is fixed at 260, while the height follows the rows laid out above.
    resize(260, sizeHint().height());
}

void TfrmAEConts::SetFields(const TCountersFile::TFields &Fields, bool NameEditable) {
    edtNome->setText(Fields.Name);
    edtNome->setEnabled(NameEditable);
    edtIncremento->setText(Fields.Increment);
    edtValor->setText(Fields.Value);
    edtRepeticoes->setText(Fields.Repetitions);
    edtMascara->setText(Fields.Mask);
}

TCountersFile::TFields TfrmAEConts::Fields() const {
    // Listed in the same order SetFields writes them: name, increment, value, repetitions, mask.
    return {edtNome->text(), edtIncremento->text(), edtValor->text(), edtRepeticoes->text(), edtMascara->text()};
}
