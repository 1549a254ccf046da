#pragma once
#include <QDialog>

class QButtonGroup;

// "Nova fonte de dados": where a new data source comes from.
class Tnovaf : public QDialog {
    Q_OBJECT
public:
    enum Origin { Pessoas = 0, Produtos = 1, Importar = 2 };

    explicit Tnovaf(QWidget *parent = nullptr);
    // The chosen item of the radio group.
    int itemIndex() const;

private:
    QButtonGroup *FItems;
};
