#include "designer/dialogs/TInteractivePrint.h"

#include "designer/dialogs/TfrmPrint.h"
#include "designer/dialogs/TfrmPrintStat.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Error.h"

TInteractivePrint::TInteractivePrint(TPrintEngine &Engine, veltora::TObjectManager &Document, QWidget *Designer)
    : FEngine(Engine), FDocument(Document), FDesigner(Designer) {}

bool TInteractivePrint::ShowDialog(TLayoutManager &PrintLayout, TPrintOptions &Options) {
    TfrmPrint dialog;
    dialog.SetDocumentPath(FEngine.DocumentFileName());
    dialog.SetHasDataSource(FDocument.DataSourceKind() != 255);
    if (PrintLayout.Rows > 0) dialog.SetForcedItems(QString::number(PrintLayout.Rows * PrintLayout.Columns));
    if (!dialog.Execute(PrintLayout)) return false;
    dialog.FillOptions(Options);
    return true;
}

TPrintEngine::TResult TInteractivePrint::Print(bool Silent) {
    if (FEngine.Printing()) throw plat::Error(QStringLiteral("Impressão em andamento"));
    TfrmPrintStat progress(FDesigner);
    FEngine.SetProgress(&progress);
    FEngine.PrintDialog = [this](TLayoutManager &layout, TPrintOptions &options) { return ShowDialog(layout, options); };
    struct Restore {
        TPrintEngine &engine;
        ~Restore() {
            engine.SetProgress(nullptr);
            engine.PrintDialog = nullptr;
        }
    } restore{FEngine};
    const TPrintEngine::TResult result = FEngine.PrintDocument(TPrintEngine::TTarget::Printer, Silent);
    if (FDesigner) FDesigner->update();
    return result;
}
