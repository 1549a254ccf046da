#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// A dialog that offers names in a two-column list ("Campo" and "Descrição") and answers the
// placeholder «NAME» of the one chosen: the base of the insert-field and insert-counter dialogs.
class TFieldListDialog : public QDialog {
    Q_OBJECT
public:
    const QString &Placeholder() const { return FPlaceholder; }

protected:
    TFieldListDialog(const QString &Caption, const QString &Prompt, QWidget *Parent);

    void AddRow(const QString &Name, const QString &Detail);
    QTreeWidgetItem *ChosenRow() const;
    // Once the rows are in: the first one chosen, so the default button includes it, and the list
    // tall enough for all of them, as far as the screen has room.
    void ShowRows();
    // Without the source's name, and the icon beside it.
    void HideSourceName();
    // "Incluir Campo" with the row chosen: sets the placeholder and closes with OK.
    void Include();
    // What "Incluir Campo" does; the default includes the chosen row.
    virtual void IncludeClicked() { Include(); }

    QLabel *Label2;
    QLabel *Image1;
    QTreeWidget *ListView1;
    QPushButton *FIncludeButton;

private:
    QString FPlaceholder;
};
