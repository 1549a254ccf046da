#pragma once
#include <QDialog>

class QLineEdit;

// "Novo cadastro": asks for the name of a new database (at most 8 characters).
class TNovoCadastro : public QDialog {
    Q_OBJECT
public:
    explicit TNovoCadastro(QWidget *parent = nullptr);
    QString name() const;

private:
    QLineEdit *Edit1;
};
