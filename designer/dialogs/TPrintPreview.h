#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TPreviewSheets;
class TPrintEngine;

// "Visualizar Impressão": the pages a print run will make, one or two at a time, with the
// print's own drawing. "Imprimir" closes it accepted, so that its caller prints with the same
// options; "Fechar" closes it rejected.
class TPrintPreview : public QDialog {
    Q_OBJECT
public:
    // Engine: pages begun (TPrintEngine::BeginPages); not owned.
    explicit TPrintPreview(TPrintEngine &Engine, QWidget *Parent = nullptr);

    int CurrentPage() const;  // from 0
    void ShowPage(int Page);
    TPreviewSheets *Sheets() const { return FSheets; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    bool PageKey(int Key);
    void ApplyZoom();
    void StepZoom(int Direction);
    void UpdateControls();

    TPrintEngine &FEngine;
    TPreviewSheets *FSheets;
    QScrollArea *FScroll;
    QPushButton *FFirst;
    QPushButton *FPrior;
    QSpinBox *FPage;
    QLabel *FPageCount;
    QPushButton *FNext;
    QPushButton *FLast;
    QComboBox *FZoom;
    QCheckBox *FTwoPages;
    QCheckBox *FOutlines;
};
