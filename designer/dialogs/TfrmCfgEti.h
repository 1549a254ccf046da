#pragma once
#include <QDialog>

class TLayoutManager;

namespace veltora {

// "Configuração da Página": what a document is printed on.
class TfrmCfgEti : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCfgEti(QWidget *parent = nullptr);
    ~TfrmCfgEti() override;

    // Each answers true when the layout was changed.
    bool ApplyDefaultPage(TLayoutManager &layout);        // no dialog
    bool ConfigureNew(TLayoutManager &layout, int code);  // -1: document page, else a stock family code
    bool Configure(TLayoutManager &layout);               // the open document's layout
};

}  // namespace veltora
