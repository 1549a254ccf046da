#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace veltora {

// "Preferências": arrow-key steps, the measurement scale, the width of new lines and two printing
// options, kept in "zozedure.ini" as typed.
class TfrmPref : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPref(QWidget *parent = nullptr);

protected:
    // "OK": refuses values that are no numbers, writes the preferences and closes.
    void accept() override;

private:
    void FormCreate();
    void TabelasClick();

    QLineEdit *FSaltoH;
    QLineEdit *FSaltoV;
    QLineEdit *FFator;
    QLineEdit *FNomeEscala;
    QLineEdit *FPontos;
    QCheckBox *FOtimiza;
    QCheckBox *FBaixaRes;
};

}  // namespace veltora
