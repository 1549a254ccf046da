#include "designer/dialogs/TfrmCfgEti.h"

#include "designer/printing/TLayoutManager.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltora {

TfrmCfgEti::TfrmCfgEti(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCfgEti"));
    setWindowTitle(QStringLiteral("Configuração da Página"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Página A4"), this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TfrmCfgEti::~TfrmCfgEti() = default;

bool TfrmCfgEti::ApplyDefaultPage(TLayoutManager &layout) {
    layout.Positions.clear();
    layout.PageKind = 1;
    layout.PageWidth = layout.LabelWidth = 210;
    layout.PageHeight = layout.LabelHeight = 297;
    layout.MarginLeft = layout.MarginTop = layout.ColumnGap = layout.RowGap = 0;
    layout.Columns = 1;
    layout.Rows = 1;
    layout.Landscape = 0;
    layout.Changed();
    return true;
}

bool TfrmCfgEti::ConfigureNew(TLayoutManager &layout, int) {
    return exec() == QDialog::Accepted && ApplyDefaultPage(layout);
}

bool TfrmCfgEti::Configure(TLayoutManager &) { return exec() == QDialog::Accepted; }

}  // namespace veltora
