#pragma once
#include <QDialog>

class QListWidget;

// "Excluir fonte de dados": which data source to delete; "OK" confirms before closing.
class Tdelds : public QDialog {
    Q_OBJECT
public:
    explicit Tdelds(QWidget *parent = nullptr);

    void addNames(const QStringList &names);
    // The selected name; empty with no selection.
    QString selectedName() const;

private:
    void OkClick();

    QListWidget *ListBox1;
};
