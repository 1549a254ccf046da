#pragma once
#include <QDialog>
#include <QSize>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TLayoutManager;
class TPrinterInfo;

namespace veltora {

class TPreviewFrame;

// "Configuração da Página": what a document is printed on. Edits a copy of a label layout, either
// a page of a printer's paper ("Documentos") or a stock model of the catalogue ("Impressos"), and
// assigns the copy back when the user confirms.
class TfrmCfgEti : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCfgEti(QWidget *parent = nullptr);
    ~TfrmCfgEti() override;

    // Each answers true when the layout was changed.
    bool ApplyDefaultPage(TLayoutManager &layout);         // no dialog
    bool ConfigureNew(TLayoutManager &layout, int code);   // -1: document page, else a stock family code
    bool Configure(TLayoutManager &layout);                // the open document's layout

    // The dialog's own copy.
    TLayoutManager &Layout() const { return *FLayout; }

    // Reads the controls into the copy; throws plat::Error when a box is not a number or the
    // measures make no sheet.
    void ApplyToLayout();

private:
    void BuildDocumentsPage(QWidget *page);
    void BuildStockPage(QWidget *page);
    void RefreshFromLayout();
    void PrinterChosen();
    void PaperChosen();
    void SizeKindChosen();
    void FamilyChosen();
    void ModelChosen();
    void ShowModel();
    void BoxLeft(QLineEdit *box);
    void OkClick();
    void OriginalMeasuresClick();
    void PageChanged();
    void UpdatePreview();
    void SelectPaperBySize(double width, double height);
    QSize PaperSize(int index);  // tenths of a millimetre
    bool StockActive() const;
    bool ApplyOrReport();
    void ReportError(const std::exception &error);
    bool RunDialog(TLayoutManager &layout);

    std::unique_ptr<TLayoutManager> FLayout;
    std::unique_ptr<TPrinterInfo> FPrinterInfo;
    int FDefaultPrinter = -1;
    bool FLoading = false;
    bool FRefreshing = false;  // the controls are being set from the layout
    bool FApplying = false;    // a box's check is showing its message

    QTabWidget *PageControl1;
    QListWidget *ListBox1;
    QPushButton *btnPropriedades;
    QLabel *lblOnde;
    QRadioButton *rbPadrao;
    QComboBox *ComboBox1;
    QLabel *lblTamanho;
    QRadioButton *rbPersonalizado;
    QLineEdit *EditLargura;
    QLineEdit *EditAltura;
    QRadioButton *rbRetrato;
    QRadioButton *rbPaisagem;
    QComboBox *cbTipo;
    QComboBox *cbModelo;
    QLineEdit *EditMargEsq;
    QLineEdit *EditMargSup;
    QLineEdit *EditTamHoriz;
    QLineEdit *EditTamVert;
    QLineEdit *EditEspEntrCol;
    QLineEdit *EditEspEntrLin;
    QLineEdit *EditNumCol;
    TPreviewFrame *PreviewFrame;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
    QPushButton *btnMedidasOriginais;
};

}  // namespace veltora
