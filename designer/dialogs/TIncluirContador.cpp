/*
 * Lists counter names in the shared field-list dialog, each with the detail "Contador", and on
 * include checks that one is chosen.
 */
#include "designer/dialogs/TIncluirContador.h"

#include "platform/UserInteraction.h"

#include <QLabel>

TIncluirContador::TIncluirContador(QWidget *Parent)
    : TFieldListDialog(QStringLiteral("Incluir Contador"), QStringLiteral("Escolha um contador"), Parent) {
    // The source-name header is hidden for this list.
    HideSourceName();
}

int TIncluirContador::Execute(const QStringList &Names) {
    for (const QString &name : Names) AddRow(name, QStringLiteral("Contador"));
    ShowRows();
    return exec() == QDialog::Accepted ? 1 : 2;
}

// Overrides the base include action: with no chosen row it shows an error and returns without
// calling Include().
void TIncluirContador::IncludeClicked() {
    if (!ChosenRow()) {
        plat::ui().showError(QStringLiteral("Selecione um contador da lista"));
        return;
    }
    Include();
}
