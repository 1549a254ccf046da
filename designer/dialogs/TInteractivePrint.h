#pragma once
#include "designer/printing/TPrintEngine.h"

#include <QPointer>
#include <QWidget>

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

private:
    bool ShowDialog(TLayoutManager &PrintLayout, TPrintOptions &Options);

    TPrintEngine &FEngine;
    veltora::TObjectManager &FDocument;
    QPointer<QWidget> FDesigner;
};
