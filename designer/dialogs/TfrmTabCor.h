#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QTableWidget;
class QToolButton;

namespace veltora {

// "Tabela de cores": the colour and stripes of each character of filing labels, in named tables
// ("<name>.clt" in the program folder), one of them the active table.
class TfrmTabCor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTabCor(QWidget *parent = nullptr);

    const QString &TableName() const { return FTableName; }
    // Saves the table shown and shows another; false (nothing changed) when saving failed.
    bool SwitchTable(const QString &name);

protected:
    // "OK": saves the table shown, makes it the active one and closes.
    void accept() override;

private:
    void FormCreate();
    void LoadTable(const QString &name);
    // Throws plat::Error when the file cannot be written.
    void SaveTable(const QString &name);
    void TableChosen(int index);
    void CellSelected(int row, int column);
    void CellDoubleClicked(int row, int column);
    void StripeClick();
    void NewTableClick();
    void DeleteTableClick();
    uint8_t ButtonStyle() const;
    bool IsColorCell(int row, int column) const { return row >= 0 && column % 2 == 1; }

    QString FTableName;
    QComboBox *FTables;
    QToolButton *FNewButton;
    QToolButton *FDeleteButton;
    QTableWidget *FGrid;
    QToolButton *FOneStripe;
    QToolButton *FTwoStripes;
};

}  // namespace veltora
