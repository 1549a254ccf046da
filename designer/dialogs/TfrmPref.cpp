#include "designer/dialogs/TfrmPref.h"

#include "designer/dialogs/DialogParts.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/dialogs/TfrmTabCor.h"
#include "designer/model/TPreferences.h"
#include "platform/Error.h"
#include "platform/UserInteraction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltora {

namespace {

QLineEdit *makeEdit(const QString &objectName, int maxLength) {
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    return edit;
}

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
}

void TfrmPref::accept() {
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
    TPreferences p;
    p.SaltoH = FSaltoH->text();
    p.SaltoV = FSaltoV->text();
    p.FatorEscala = FFator->text();
    p.NomeEscala = FNomeEscala->text();
    p.PontosDaLinha = FPontos->text();
    p.OtimizaCopias = FOtimiza->isChecked();
    p.BaixaResRTF = FBaixaRes->isChecked();
    try {
        p.Write();
    } catch (const plat::Error &error) {
        reportError(error.message());
        return;
    }
    QDialog::accept();
}

void TfrmPref::TabelasClick() {
    TfrmTabCor tables(this);
    tables.exec();
}

}  // namespace veltora
