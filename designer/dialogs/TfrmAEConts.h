#pragma once
#include "designer/printing/TCountersFile.h"

#include <QDialog>

class QLineEdit;

// "Contadores": the form in which one counter is entered or edited.
class TfrmAEConts : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAEConts(QWidget *Parent = nullptr);

    // Fills the edits; a counter being changed keeps its name.
    void SetFields(const TCountersFile::TFields &Fields, bool NameEditable);
    TCountersFile::TFields Fields() const;

private:
    QLineEdit *edtNome;
    QLineEdit *edtIncremento;
    QLineEdit *edtValor;
    QLineEdit *edtRepeticoes;
    QLineEdit *edtMascara;
};
