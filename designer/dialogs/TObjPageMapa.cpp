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
        m_risks[i] = new QCheckBox(TObj_MapaRisc::CategoryName(i), this);
        m_risks[i]->setObjectName(QStringLiteral("Risk%1").arg(i));
        QFont bold = m_risks[i]->font();
        bold.setBold(true);
        m_risks[i]->setFont(bold);
        QPalette palette = m_risks[i]->palette();
        palette.setColor(QPalette::WindowText, canvas::colorOf(TObj_MapaRisc::CategoryColor(i)));
        m_risks[i]->setPalette(palette);
        m_counts[i] = numberEdit(QStringLiteral("RiskCount%1").arg(i), this);
        m_counts[i]->setAccessibleName(TObj_MapaRisc::CategoryName(i));
        grid->addWidget(m_risks[i], i + 1, 0);
        grid->addWidget(m_counts[i], i + 1, 1);
    }
    layout->addLayout(grid);
    auto *total = new QHBoxLayout;
    m_counts[5] = numberEdit(QStringLiteral("TotalCount"), this);
    auto *totalLabel = new QLabel(QStringLiteral("Número de Funcionários:"), this);
    totalLabel->setBuddy(m_counts[5]);
    total->addWidget(totalLabel);
    total->addWidget(m_counts[5]);
    total->addStretch();
    layout->addLayout(total);
    m_showTotal = new QCheckBox(QStringLiteral("Mostrar N. Geral"), this);
    m_showTotal->setObjectName(QStringLiteral("ShowTotal"));
    m_showCounts = new QCheckBox(QStringLiteral("Mostrar N. por Risco"), this);
    m_showCounts->setObjectName(QStringLiteral("ShowCounts"));
    layout->addWidget(m_showTotal);
    layout->addWidget(m_showCounts);
    layout->addStretch();
}

void TObjPageMapa::Read(TDragObj &object) {
    const auto &map = static_cast<const TObj_MapaRisc &>(*object.Data());
    for (int i = 0; i < TObj_MapaRisc::CategoryCount; ++i) {
        m_risks[i]->setChecked(map.Risk(i) != 0);
        m_counts[i]->setText(QString::number(map.Count(i)));
    }
    m_counts[5]->setText(QString::number(map.Total()));
    m_showTotal->setChecked(map.ShowTotal() != 0);
    m_showCounts->setChecked(map.ShowCounts() != 0);
}

bool TObjPageMapa::Check() {
    for (const QLineEdit *edit : m_counts)
        if (!countOf(edit)) {
            plat::ui().showError(QStringLiteral("Digite valores numéricos válidos para os números de funcionários"));
            return false;
        }
    return true;
}

void TObjPageMapa::Apply(TDragObj &object) {
    auto &map = static_cast<TObj_MapaRisc &>(*object.Data());
    for (int i = 0; i < TObj_MapaRisc::CategoryCount; ++i) {
        map.SetRisk(i, m_risks[i]->isChecked() ? 1 : 0);
        map.SetCount(i, *countOf(m_counts[i]));
    }
    map.SetTotal(*countOf(m_counts[5]));
    map.SetShowTotal(m_showTotal->isChecked() ? 1 : 0);
    map.SetShowCounts(m_showCounts->isChecked() ? 1 : 0);
}
