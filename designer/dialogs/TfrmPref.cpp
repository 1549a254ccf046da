/*
 * Edits the stored preferences (arrow steps, the value of one centimetre and its unit name, the
 * default line width and two print options) together with the grid settings. FormCreate fills the
 * boxes from TPreferences::Read and TGridSettings::Read; accept checks every box, converts a
 * retyped grid spacing and writes both sets, closing only when both writes succeed. The grid
 * spacing is kept in hundredths of a millimetre and shown in the unit named beside the factor. The
 * unit box drives the spacing label's caption through a connection made before FormCreate runs.
 */
#include "designer/dialogs/TfrmPref.h"

#include "designer/dialogs/DialogParts.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/dialogs/TfrmTabCor.h"
#include "designer/model/TGridSettings.h"
#include "designer/model/TPreferences.h"
#include "platform/Rounding.h"
#include "platform/Error.h"
#include "platform/UserInteraction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

namespace veltora {

namespace {

QLineEdit *makeEdit(const QString &objectName, int maxLength) {
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    return edit;
}

// A number as the user types it here: a decimal comma, no needless zeros.
QString userNumber(double value) {
    // Four decimals with the Brazilian comma; the group separator is removed so 1234.5 reads
    // "1234,5", not "1.234,5".
    QString text = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', 4);
    text.remove(QLocale(QLocale::Portuguese, QLocale::Brazil).groupSeparator());
    // Trailing zeros and then the comma go only while a comma remains: 2.5 gives "2,5000" then
    // "2,5", and 3 gives "3", while "100" keeps its zeros.
    while (text.contains(u',') && (text.endsWith(u'0') || text.endsWith(u',')))
        text.chop(1);
    return text;
}

QString spacingCaption(const QString &unit) { return QStringLiteral("Espaçamento (%1):").arg(unit); }

// A label for an edit, as its buddy.
QLabel *labelFor(const QString &text, QWidget *edit) {
    auto *label = new QLabel(text);
    label->setBuddy(edit);
    return label;
}

}  // namespace

TfrmPref::TfrmPref(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPref"));
    setWindowTitle(QStringLiteral("Preferências"));
    FSaltoH = makeEdit(QStringLiteral("Edit1"), 5);
    FSaltoV = makeEdit(QStringLiteral("Edit2"), 5);
    FFator = makeEdit(QStringLiteral("Edit3"), 32767);
    FNomeEscala = makeEdit(QStringLiteral("Edit4"), 10);
    FPontos = makeEdit(QStringLiteral("Edit5"), 5);
    FOtimiza = new QCheckBox(QStringLiteral("Otimizar usando cópias da impressora"));
    FOtimiza->setObjectName(QStringLiteral("CheckBox1"));
    FBaixaRes = new QCheckBox(QStringLiteral("Utilizar baixa res. para textos (win95/98/ME e imp. > 300 dpi)"));
    FBaixaRes->setObjectName(QStringLiteral("CheckBox2"));

    auto *layout = new QVBoxLayout(this);
    auto *steps = new QGroupBox(QStringLiteral("Salto das setas (mm)"));
    auto *stepGrid = new QGridLayout(steps);
    stepGrid->addWidget(labelFor(QStringLiteral("Salto Horizontal:"), FSaltoH), 0, 0);
    stepGrid->addWidget(FSaltoH, 0, 1);
    stepGrid->addWidget(labelFor(QStringLiteral("Salto Vertical:"), FSaltoV), 1, 0);
    stepGrid->addWidget(FSaltoV, 1, 1);
    layout->addWidget(steps);

    auto *scale = new QGroupBox(QStringLiteral("Fator que equivale a um cm (global) :"));
    auto *scaleRow = new QHBoxLayout(scale);
    scaleRow->addWidget(labelFor(QStringLiteral("1 CM ="), FFator));
    scaleRow->addWidget(FFator);
    scaleRow->addWidget(FNomeEscala);
    FNomeEscala->setAccessibleName(QStringLiteral("Unidade"));
    layout->addWidget(scale);

    auto *line = new QGroupBox(QStringLiteral("Linha Padrão"));
    auto *lineRow = new QHBoxLayout(line);
    lineRow->addWidget(labelFor(QStringLiteral("N. de Pontos"), FPontos));
    lineRow->addWidget(FPontos);
    lineRow->addStretch();
    layout->addWidget(line);

    FGradeEspaco = makeEdit(QStringLiteral("EditGrade"), 10);
    // The caption starts with "Metro" and is replaced by the connection below as soon as
    // FormCreate sets the unit box.
    FGradeRotulo = labelFor(spacingCaption(QStringLiteral("Metro")), FGradeEspaco);
    FMostrarGrade = new QCheckBox(QStringLiteral("Mostrar grade"));
    FMostrarGrade->setObjectName(QStringLiteral("chkMostrarGrade"));
    FAjustarGrade = new QCheckBox(QStringLiteral("Ajustar à grade"));
    FAjustarGrade->setObjectName(QStringLiteral("chkAjustarGrade"));
    FGuias = new QCheckBox(QStringLiteral("Guias inteligentes"));
    FGuias->setObjectName(QStringLiteral("chkGuias"));
    auto *grid = new QGroupBox(QStringLiteral("Grade"));
    grid->setObjectName(QStringLiteral("GroupGrade"));
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->addWidget(FGradeRotulo, 0, 0);
    gridLayout->addWidget(FGradeEspaco, 0, 1);
    gridLayout->addWidget(FMostrarGrade, 1, 0, 1, 2);
    gridLayout->addWidget(FAjustarGrade, 2, 0, 1, 2);
    gridLayout->addWidget(FGuias, 3, 0, 1, 2);
    layout->addWidget(grid);
    // The spacing is in the unit named beside the factor.
    connect(FNomeEscala, &QLineEdit::textChanged, this,
            [this](const QString &unit) { FGradeRotulo->setText(spacingCaption(unit)); });

    layout->addWidget(FOtimiza);
    layout->addWidget(FBaixaRes);

    QPushButton *tables = addPushButton(addOkCancelRow(layout, this), QStringLiteral("Tabelas de Cores"),
                                        QStringLiteral("btnTabelas"), 0);
    veltora::TCommandGuard::Connect(tables, &QPushButton::clicked, this, &TfrmPref::TabelasClick);
    FormCreate();
}

void TfrmPref::FormCreate() {
    const TPreferences p = TPreferences::Read();
    FSaltoH->setText(p.SaltoH);
    FSaltoV->setText(p.SaltoV);
    FFator->setText(p.FatorEscala);
    FNomeEscala->setText(p.NomeEscala);
    FPontos->setText(p.PontosDaLinha);
    FOtimiza->setChecked(p.OtimizaCopias);
    FBaixaRes->setChecked(p.BaixaResRTF);
    const TGridSettings grid = TGridSettings::Read();
    // The stored value is kept as is, so an untouched box is written back without the rounding of
    // its four-decimal text.
    FGradeCentesimos = grid.Spacing;
    // Hundredths to millimetres, then centimetres times the factor: 500 with a factor of 1 shows
    // "0,5", and with a factor of 10 shows "5".
    FGradeEspaco->setText(userNumber(grid.Spacing / 100.0 * p.ScaleFactor() / 10));
    FMostrarGrade->setChecked(grid.ShowGrid);
    FAjustarGrade->setChecked(grid.SnapToGrid);
    FGuias->setChecked(grid.SmartGuides);
}

void TfrmPref::accept() {
    // Each of the four boxes must read as a number; the first that fails shows the message and
    // keeps the dialog open, and this check is what lets the factor be read without testing it
    // again below.
    for (const QLineEdit *edit : {FSaltoH, FSaltoV, FFator, FPontos}) {
        if (!TPreferences::ParseNumber(edit->text())) {
            plat::ui().showError(QStringLiteral("Digite valores numéricos para Salto Horizontal e Vertical"));
            return;
        }
    }
    // The line width is a whole number of points; "1,5" would have been stored and read as none.
    if (!TPreferences::ParseInteger(FPontos->text())) {
        plat::ui().showError(QStringLiteral("Digite um número inteiro para N. de Pontos"));
        return;
    }
    TGridSettings grid;
    grid.Spacing = FGradeCentesimos;
    // A spacing typed anew is in the unit of the factor now in the dialog.
    if (FGradeEspaco->isModified()) {
        const std::optional<double> spacing = TPreferences::ParseNumber(FGradeEspaco->text());
        if (!spacing) {
            plat::ui().showError(QStringLiteral("Digite um valor numérico para o espaçamento da grade"));
            return;
        }
        // The inverse of the display conversion: "0,5" with a factor of 1 gives 500 hundredths; a
        // factor of 0 gives an infinite value, which the next check refuses.
        const double hundredths = *spacing * 1000 / *TPreferences::ParseNumber(FFator->text());
        if (!std::isfinite(hundredths) || !TGridSettings::ValidSpacing(hundredths)) {
            plat::ui().showError(QStringLiteral("O espaçamento da grade deve ficar entre 0,1 mm e 1000 mm"));
            return;
        }
        // Stored as whole hundredths of a millimetre.
        grid.Spacing = plat::roundInt(hundredths);
    }
    grid.ShowGrid = FMostrarGrade->isChecked();
    grid.SnapToGrid = FAjustarGrade->isChecked();
    grid.SmartGuides = FGuias->isChecked();
    TPreferences p;
    p.SaltoH = FSaltoH->text();
    p.SaltoV = FSaltoV->text();
    p.FatorEscala = FFator->text();
    p.NomeEscala = FNomeEscala->text();
    p.PontosDaLinha = FPontos->text();
    p.OtimizaCopias = FOtimiza->isChecked();
    p.BaixaResRTF = FBaixaRes->isChecked();
    try {
        // The preferences are written before the grid; when the grid write throws, the preferences
        // already written stay written and the dialog remains open with the message.
        p.Write();
        grid.Write();
    } catch (const plat::Error &error) {
        reportError(error.message());
        return;
    }
    // Reached only after both writes succeed.
    QDialog::accept();
}

void TfrmPref::TabelasClick() {
    // The colour tables are edited in their own modal dialog, apart from OK or Cancel here.
    TfrmTabCor tables(this);
    tables.exec();
}

}  // namespace veltora
