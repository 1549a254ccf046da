#pragma once
#include "designer/dialogs/TFieldListDialog.h"

#include <QStringList>

// "Incluir Contador": picks a print counter and answers its placeholder.
class TIncluirContador : public TFieldListDialog {
    Q_OBJECT
public:
    explicit TIncluirContador(QWidget *Parent = nullptr);

    // Lists the names and shows the dialog: 1 = OK, 2 = Cancel.
    int Execute(const QStringList &Names);

protected:
    void IncludeClicked() override;
};
