#include "designer/dialogs/TOpenDocDialog.h"

#include "platform/UserInteraction.h"

namespace veltora {

TOpenDocDialog::TOpenDocDialog(QWidget *parent) : QFileDialog(parent) {}

TOpenDocDialog::~TOpenDocDialog() = default;

// Goes through the user interaction layer so tests can answer it.
bool TOpenDocDialog::Execute() {
    const QString chosen = plat::ui().openFileName(windowTitle(), nameFilters().join(QStringLiteral(";;")), directory().path());
    if (chosen.isEmpty()) return false;
    selectFile(chosen);
    m_chosen = chosen;
    return true;
}

QString TOpenDocDialog::FileName() const { return m_chosen; }

int TOpenDocDialog::DataSourceKind() const { return 255; }

}  // namespace veltora
