/*
 * Edits a risk map. Each category gets a bold checkbox in the category's colour and a count of
 * employees, followed by a total count and two choices for whether the map shows the total and the
 * per-category counts. Read fills the widgets from the map, Check validates all six count fields,
 * and Apply stores everything back. Apply reads the counts through countOf without testing them,
 * so it depends on Check having accepted the same text, which the dialog's apply step does first.
 */
#include "designer/dialogs/TObjPageMapa.h"

#include "designer/model/CanvasTools.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObj_MapaRisc.h"
#include "platform/UserInteraction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>

using namespace veltora;

namespace {

// A count as stored: a whole number of employees that fits the file's 16 bits.
std::optional<int16_t> countOf(const QLineEdit *edit) {
    bool ok = false;
    // Surrounding spaces are dropped before parsing: " 12 " gives 12, while "12a", "-1" or "40000"
    // give no value.
    const int value = edit->text().trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 0x7FFF)
        return std::nullopt;
    return int16_t(value);
}

QLineEdit *numberEdit(const QString &name, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(60);
    return edit;
}

}  // namespace

TObjPageMapa::TObjPageMapa(QWidget *parent) : TObjectPage(parent) {
    setObjectName(QStringLiteral("Mapa"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Riscos"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Funcionários"), this), 0, 1);
    for (int i = 0; i < TObj_MapaRisc::CategoryCount; ++i) {
        FRisks[i] = new QCheckBox(TObj_MapaRisc::CategoryName(i), this);
        FRisks[i]->setObjectName(QStringLiteral("Risk%1").arg(i));
        QFont bold = FRisks[i]->font();
        bold.setBold(true);
        FRisks[i]->setFont(bold);
        QPalette palette = FRisks[i]->palette();
        // The checkbox caption is drawn in the category's own colour.
        palette.setColor(QPalette::WindowText, canvas::colorOf(TObj_MapaRisc::CategoryColor(i)));
        FRisks[i]->setPalette(palette);
        FCounts[i] = numberEdit(QStringLiteral("RiskCount%1").arg(i), this);
        FCounts[i]->setAccessibleName(TObj_MapaRisc::CategoryName(i));
        grid->addWidget(FRisks[i], i + 1, 0);
        grid->addWidget(FCounts[i], i + 1, 1);
    }
    layout->addLayout(grid);
    auto *total = new QHBoxLayout;
    // The total sits after the categories in the same array, so Check's single loop validates it
    // too.
    FCounts[5] = numberEdit(QStringLiteral("TotalCount"), this);
    auto *totalLabel = new QLabel(QStringLiteral("Número de Funcionários:"), this);
    totalLabel->setBuddy(FCounts[5]);
    total->addWidget(totalLabel);
    total->addWidget(FCounts[5]);
    total->addStretch();
    layout->addLayout(total);
    FShowTotal = new QCheckBox(QStringLiteral("Mostrar N. Geral"), this);
    FShowTotal->setObjectName(QStringLiteral("ShowTotal"));
    FShowCounts = new QCheckBox(QStringLiteral("Mostrar N. por Risco"), this);
    FShowCounts->setObjectName(QStringLiteral("ShowCounts"));
    layout->addWidget(FShowTotal);
    layout->addWidget(FShowCounts);
    layout->addStretch();
}

void TObjPageMapa::Read(TDragObj &object) {
    const auto &map = static_cast<const TObj_MapaRisc &>(*object.Data());
    for (int i = 0; i < TObj_MapaRisc::CategoryCount; ++i) {
        // Any nonzero stored risk shows as checked, and Apply writes back only 0 or 1.
        FRisks[i]->setChecked(map.Risk(i) != 0);
        FCounts[i]->setText(QString::number(map.Count(i)));
    }
    FCounts[5]->setText(QString::number(map.Total()));
    FShowTotal->setChecked(map.ShowTotal() != 0);
    FShowCounts->setChecked(map.ShowCounts() != 0);
}

bool TObjPageMapa::Check() {
    // Stops at the first invalid field and shows a single message, whichever field it is.
    for (const QLineEdit *edit : FCounts)
        if (!countOf(edit)) {
            plat::ui().showError(QStringLiteral("Digite valores numéricos válidos para os números de funcionários"));
            return false;
        }
    return true;
}

void TObjPageMapa::Apply(TDragObj &object) {
    auto &map = static_cast<TObj_MapaRisc &>(*object.Data());
    for (int i = 0; i < TObj_MapaRisc::CategoryCount; ++i) {
        map.SetRisk(i, FRisks[i]->isChecked() ? 1 : 0);
        // The optional is dereferenced directly; ApplyClick runs Check first, and Check refuses
        // any field for which countOf has no value.
        map.SetCount(i, *countOf(FCounts[i]));
    }
    map.SetTotal(*countOf(FCounts[5]));
    map.SetShowTotal(FShowTotal->isChecked() ? 1 : 0);
    map.SetShowCounts(FShowCounts->isChecked() ? 1 : 0);
}
