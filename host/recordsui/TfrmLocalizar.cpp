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
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edtLocalizar"));
    m_text->setValidator(new Cp1252Validator(m_text));
    label->setBuddy(m_text);
    // Keys are compared in upper case; the box shows what is compared.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const int at = m_text->cursorPosition();
        m_text->setText(typed.toUpper());
        m_text->setCursorPosition(at);
    });
    m_wholeWord = new QCheckBox(QStringLiteral("&Palavra inteira"), this);
    m_wholeWord->setObjectName(QStringLiteral("chkPalavraInteira"));

    auto *find = new QPushButton(QStringLiteral("Localizar &próxima"), this);
    find->setObjectName(QStringLiteral("btnLocalizar"));
    find->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    connect(find, &QPushButton::clicked, this, [this] { emit findNext(text(), wholeWord()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->addWidget(find, 0, 2);
    grid->addWidget(m_wholeWord, 1, 0, 1, 2);
    grid->addWidget(cancel, 1, 2);
    grid->setColumnMinimumWidth(1, 180);
}

QString TfrmLocalizar::text() const {
    return m_text->text();
}

bool TfrmLocalizar::wholeWord() const {
    return m_wholeWord->isChecked();
}
