#pragma once
#include "designer/dialogs/TFieldListDialog.h"

namespace veltora {
class TObjectManager;
}

// "Incluir Campo": picks one field of the document's data source and answers its placeholder.
// "Incluir Campo" stays disabled until a row is chosen.
class TIncluirCampo : public TFieldListDialog {
    Q_OBJECT
public:
    explicit TIncluirCampo(QWidget *Parent = nullptr);

    // The data source's name, shown in the header.
    void SetDataSourceName(const QString &Name);
    // Lists the manager's fields and shows the dialog: 1 = OK, 2 = Cancel.
    int Execute(veltora::TObjectManager &Manager);

    // A source that answers endlessly stops being listed here.
    static constexpr int MaxFields = 1000;
};
