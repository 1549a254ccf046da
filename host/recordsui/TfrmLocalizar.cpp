/*
 * Builds the find dialog: a box that upper-cases what is typed, a whole-word box, and two buttons.
 * "Localizar próxima" emits findNext with the current text and flag and leaves the dialog open,
 * while "Cancelar" rejects it.
 */
#include "host/recordsui/TfrmLocalizar.h"

#include "host/recordsui/Cp1252Validator.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmLocalizar::TfrmLocalizar(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Localizar"));
    auto *label = new QLabel(QStringLiteral("&Localizar:"), this);
    FText = new QLineEdit(this);
    FText->setObjectName(QStringLiteral("edtLocalizar"));
    FText->setValidator(new Cp1252Validator(FText));
    label->setBuddy(FText);
    // Keys are compared in upper case; the box shows what is compared.
    connect(FText, &QLineEdit::textEdited, this, [this](const QString &typed) {
        // setText moves the cursor to the end, so the position is saved and restored to let typing
        // in the middle carry on in place. textEdited is not emitted by setText, so the handler
        // does not call itself again.
        const int at = FText->cursorPosition();
        FText->setText(typed.toUpper());
        FText->setCursorPosition(at);
    });
    FWholeWord = new QCheckBox(QStringLiteral("&Palavra inteira"), this);
    FWholeWord->setObjectName(QStringLiteral("chkPalavraInteira"));

    auto *find = new QPushButton(QStringLiteral("Localizar &próxima"), this);
    find->setObjectName(QStringLiteral("btnLocalizar"));
    // Being the default button, it lets Enter in the box search for the next match.
    find->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    connect(find, &QPushButton::clicked, this, [this] { emit findNext(text(), wholeWord()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(FText, 0, 1);
    grid->addWidget(find, 0, 2);
    grid->addWidget(FWholeWord, 1, 0, 1, 2);
    grid->addWidget(cancel, 1, 2);
    grid->setColumnMinimumWidth(1, 180);
}

QString TfrmLocalizar::text() const {
    return FText->text();
}

bool TfrmLocalizar::wholeWord() const {
    return FWholeWord->isChecked();
}
