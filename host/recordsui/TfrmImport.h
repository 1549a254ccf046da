#pragma once
#include "host/records/TextImport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class RecordStore;

// "Importação de Dados": a text file, fixed width or delimited, into a person or product
// database of the program folder, through the editor's record store. The field scheme of each
// combination of source and destination type and the last values typed are kept in the settings
// file. Several imports may run before "Fechar".
class TfrmImport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImport(RecordStore &store, QWidget *parent = nullptr);

    // Whether an import completed, and the bare name of the last destination.
    bool imported() const { return FImported; }
    QString destinationName() const { return FDestinationName; }
    // Program folder + destination name + ".dat" of the last import.
    QString destination() const { return FDestination; }

    void done(int result) override;

private:
    TextImport fromControls() const;
    QString schemeKey() const;
    void typeChanged();
    void rebuildGrid();
    void loadScheme();
    void saveScheme();
    void saveLastValues();
    void showSourceType();
    bool Validate(bool preview, TextImport &import);
    void tabChanged(int tab);
    void Importar();
    void chooseSource();
    void sourceChanged();
    void matchHeader();

    RecordStore &FStore;
    QLineEdit *edtOrigem;
    QComboBox *cmbTipoOrigem;
    QLabel *lblTamanho;
    QLineEdit *edtTamanho;
    QLabel *lblDelimitador;
    QComboBox *cmbDelimitador;
    QCheckBox *chkCabecalho;
    QLineEdit *edtDestino;
    QComboBox *cmbTipoDestino;
    QTabBar *TabSet1;
    QStackedWidget *Notebook1;
    QTableWidget *StringGrid1;
    QTableWidget *StringGrid2;

    bool FImported = false;
    QString FDestination;
    QString FDestinationName;
    QString FSchemeKey;
};
