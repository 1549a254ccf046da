#pragma once
#include "designer/printing/TPrintEngine.h"

#include <QPointer>
#include <QWidget>

class TfrmPrint;

namespace veltora {
class TObjectManager;
}

// Print runs started by the user: the print dialog fills the run's options, the progress window
// shows the run and offers "Cancelar", and the designer window is disabled while it lasts.
class TInteractivePrint {
public:
    // Designer: the window disabled during a run and repainted after it (the guide lines of a
    // declined unprintable-area check); may be null.
    TInteractivePrint(TPrintEngine &Engine, veltora::TObjectManager &Document, QWidget *Designer);

    // One run on the printer: with the dialog, or silent (one copy, or every record).
    // Raises plat::Error while another run lasts.
    TPrintEngine::TResult Print(bool Silent);
    // "Visualizar Impressão": the pages of the run the print dialog's choices make as they stand,
    // and the run itself when the user chooses "Imprimir" there.
    TPrintEngine::TResult Preview();

private:
    using TDialog = std::function<bool(TLayoutManager &PrintLayout, TPrintOptions &Options)>;
    TPrintEngine::TResult Run(bool Silent, TDialog Dialog);
    void Configure(TfrmPrint &Dialog, const TLayoutManager &PrintLayout) const;
    bool ShowDialog(TLayoutManager &PrintLayout, TPrintOptions &Options);
    bool ShowPreview(TLayoutManager &PrintLayout, const TPrintOptions &Options);
    QString AskPdfFile() const;

    TPrintEngine &FEngine;
    veltora::TObjectManager &FDocument;
    QPointer<QWidget> FDesigner;
};
