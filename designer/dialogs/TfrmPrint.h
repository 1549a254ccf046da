#pragma once
#include "designer/printing/TPrintOptions.h"
#include "designer/printing/TPrinterInfo.h"

#include <QDialog>
#include <QPair>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TLayoutManager;
class TSheetPicture;

// "Imprimir": the dialog of an interactive print run. The user picks the printer, its paper
// source, paper size and resolution, how much to print, the positions of the first sheet, and
// further documents to print after this one. OK writes the choices into the printer's settings
// and into the run's layout, and remembers them for the next time ("LastPrint").
class TfrmPrint : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrint(QWidget *Parent = nullptr);
    ~TfrmPrint() override;

    // The document being printed (full path).
    void SetDocumentPath(const QString &Path) { FDocumentPath = Path; }
    // With a data source the run prints the current record or every record (or those of
    // "Registros: de ... até ..."), and the number is of copies; without one, pages or items.
    void SetHasDataSource(bool HasDataSource);
    // The text of "Forçar ... items p/ página".
    void SetForcedItems(const QString &Text);

    // Shows the dialog for a copy of Layout; on OK copies the edited layout back and answers true.
    bool Execute(TLayoutManager &Layout);
    // The first half of Execute: fills the dialog for a copy of Layout without showing it.
    void Prepare(TLayoutManager &Layout);
    // Chooses or gives back a position of the first sheet, as a click on its label does.
    void ToggleLabel(QPoint Position);

    // What OK checks and takes from the dialog as it stands, without closing it; copies the
    // edited layout back into Layout. False (the message shown) when a value is wrong.
    bool Confirm(TLayoutManager &Layout);
    // "Visualizar" (shown only when set): the pages of the run with the dialog's choices; true
    // when the user chose to print from there, which confirms the dialog.
    std::function<bool(TLayoutManager &Layout, const TPrintOptions &Options)> OnPreview;

    // Results, valid after OK.
    int Copies() const { return FCopies; }
    int BottomMargin() const { return FBottomMargin; }
    int TopAdjust() const { return FTopAdjust; }
    TPrintMode Mode() const;
    QList<quint32> Selection() const;  // packed positions, in the order clicked
    bool SelectionFirstOnly() const;
    int ForceItems() const;
    int PrinterIndex() const;
    // The queue: every row as (document, count << 16 | mode); the first row is this document.
    QList<QPair<QString, quint32>> GridList() const;
    // The run's options from the results.
    void FillOptions(TPrintOptions &Options) const;

    // A document chosen for the queue; also what "..." beside the document box does after the
    // file dialog. BoundToData: whether the file is bound to a data source.
    void SetQueueDocument(const QString &FileName, bool BoundToData);

private:
    void BuildConfigurationPage(QWidget *Page);
    void BuildQueuePage(QWidget *Page);
    void BuildSelectionPage(QWidget *Page);
    void LoadRemembered();
    void PrinterChanged(int Index);
    void SourceChanged(int Index);
    void ModeClicked(QRadioButton *Button);
    void PageChanged();
    void FillFirstQueueRow();
    void BrowseDocument();
    void IncludeClick();
    void ExcludeClick();
    void LabelClicked(QPoint Position, QRect Rect);
    bool CollectRecordRange();
    bool Collect();
    void OkClick();
    void PreviewClick();
    bool CheckPaperSource();
    void ApplyPaper();
    void StoreRemembered();
    int TableRows() const;
    QString Cell(int Row, int Column) const;
    void SetCell(int Row, int Column, const QString &Text);

    TPrinterInfo Info;
    std::unique_ptr<TLayoutManager> FLayout;
    QString FDocumentPath;
    QString LastPrinter;
    int DefaultPrinterIndex = -1;
    int FCopies = 1;
    int FBottomMargin = 0;
    int FTopAdjust = 0;
    int FFirstRecord = 1;
    int FLastRecord = 0;
    bool FQueueBoundToData = false;

    QComboBox *ComboBox1;
    QLabel *lblOnde;
    QTabWidget *PageControl1;
    QWidget *TabConfiguracao;
    QWidget *TabGrade;
    QWidget *TabSelecao;
    QRadioButton *rbPaginas;
    QRadioButton *rbItems;
    QRadioButton *rbItemCorrente;
    QRadioButton *rbTodos;
    QLabel *lblNumero;
    QLineEdit *Edit1;
    QLabel *lblOrigem;
    QComboBox *ComboBox2;
    QLabel *lblTamanho;
    QComboBox *ComboBox4;
    QComboBox *ComboBox3;
    QCheckBox *chkAjusteTopo;
    QLineEdit *Edit4;
    QCheckBox *chkMargInferior;
    QLineEdit *Edit5;
    QLineEdit *txtForce;
    QTableWidget *StringGrid1;
    QLineEdit *Edit6;
    QLineEdit *Edit7;
    QRadioButton *rbGradeItems;
    QRadioButton *rbGradePaginas;
    TSheetPicture *Image1;
    QListWidget *ListBox1;
    QCheckBox *ApplySelectionToFirst;
    QPushButton *btnVisualizar;
    QWidget *FRecordRange;
    QLineEdit *RecordsFrom;
    QLineEdit *RecordsTo;
};
