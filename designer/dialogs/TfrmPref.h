#pragma once
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;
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
    // "Grade": the spacing in the user's unit (1 CM = factor units), shown and grid switches.
    QLabel *FGradeRotulo;
    QLineEdit *FGradeEspaco;
    QCheckBox *FMostrarGrade;
    QCheckBox *FAjustarGrade;
    QCheckBox *FGuias;
    int32_t FGradeCentesimos = 0;  // the stored spacing, 1/100 mm, kept while its text is not edited
};

}  // namespace veltora
