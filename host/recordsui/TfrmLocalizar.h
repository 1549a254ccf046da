#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;

// The editor's find dialog: keys are searched in upper case, by their first characters or, with
// "Palavra inteira", as a whole. Not modal; each "Localizar próxima" asks for the next match.
class TfrmLocalizar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLocalizar(QWidget *parent = nullptr);

    QString text() const;
    bool wholeWord() const;

signals:
    void findNext(const QString &text, bool wholeWord);

private:
    QLineEdit *FText;
    QCheckBox *FWholeWord;
};
