#pragma once
#include "designer/printing/TCountersFile.h"

#include <QDialog>

class QTreeWidget;

// "Alterar Contadores": lists the print counters with their increments and values, creates a
// counter ("Novo") or changes one ("Alterar", or a double click). Every change reaches
// "counters.ini" at once.
class TfrmContadores : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContadores(QWidget *Parent = nullptr);

private:
    void NovoClick();
    void AlterarClick();
    void FillList();
    // Opens the counter's form and writes what was typed; false when cancelled or refused.
    bool EditCounter(const TCountersFile::TFields &Fields, bool IsNew);

    TCountersFile FFile;
    QTreeWidget *ListBox1;
};
