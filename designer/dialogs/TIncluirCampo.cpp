/*
 * Fills the shared field-list dialog with the fields the document manager reports and runs it
 * modally. The include button is enabled only while a row is chosen.
 */
#include "designer/dialogs/TIncluirCampo.h"

#include "designer/model/TObjectManager.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

TIncluirCampo::TIncluirCampo(QWidget *Parent)
    : TFieldListDialog(QStringLiteral("Incluir Campo"), QStringLiteral("Escolha um campo do Banco de Dados:"), Parent) {
    // Starts disabled because no row is selected yet; the connection below then keeps the button
    // in step with ChosenRow() on every selection change.
    FIncludeButton->setEnabled(false);
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this,
            [this] { FIncludeButton->setEnabled(ChosenRow() != nullptr); });
}

void TIncluirCampo::SetDataSourceName(const QString &Name) { Label2->setText(Name); }

int TIncluirCampo::Execute(veltora::TObjectManager &Manager) {
    for (int index = 0; index < MaxFields; ++index) {
        QString detail, name;
        // FieldInfo answering false ends the list; otherwise the loop stops after MaxFields
        // indices.
        if (!Manager.FieldInfo(index, detail, name)) break;
        // A name holding « or » could never be read back as one placeholder.
        if (name.contains(QChar(0xAB)) || name.contains(QChar(0xBB))) continue;
        AddRow(name, detail);
    }
    ShowRows();
    // Any result other than Accepted, closing the window included, maps to 2.
    return exec() == QDialog::Accepted ? 1 : 2;
}
