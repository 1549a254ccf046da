/*
 * Wraps print runs started from the designer around a TPrintEngine. Run() installs a progress
 * window and a PrintDialog callback on the engine, calls PrintDocument, and the Restore guard
 * removes both when it returns or throws. Print() passes the TfrmPrint dialog as that callback.
 * Preview() first asks for options on a copy of the document's layout, shows the pages from a
 * companion engine, and when accepted runs the print with those stored choices. When the printer
 * writes files and no file is named, the callback asks for a PDF path before the run goes on.
 */
#include "designer/dialogs/TInteractivePrint.h"

#include "designer/dialogs/TPrintPreview.h"
#include "designer/dialogs/TfrmPrint.h"
#include "designer/dialogs/TfrmPrintStat.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/UserInteraction.h"
#include "platform/printer/Printer.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Section and key of the settings file that remember the last PDF folder.
const QString kPdfSection = QStringLiteral("ArquivoPDF");
const QString kPdfFolder = QStringLiteral("Pasta");
}  // namespace

TInteractivePrint::TInteractivePrint(TPrintEngine &Engine, veltora::TObjectManager &Document, QWidget *Designer)
    : FEngine(Engine), FDocument(Document), FDesigner(Designer) {}

void TInteractivePrint::Configure(TfrmPrint &Dialog, const TLayoutManager &PrintLayout) const {
    Dialog.SetDocumentPath(FEngine.DocumentFileName());
    // A data source kind of 255 counts as no data source.
    Dialog.SetHasDataSource(FDocument.DataSourceKind() != 255);
    // With rows set, the forced item count is Rows times Columns; for example, 3 rows by 2 columns
    // gives "6".
    if (PrintLayout.Rows > 0) Dialog.SetForcedItems(QString::number(PrintLayout.Rows * PrintLayout.Columns));
}

bool TInteractivePrint::ShowDialog(TLayoutManager &PrintLayout, TPrintOptions &Options) {
    TfrmPrint dialog;
    Configure(dialog, PrintLayout);
    // The dialog's preview reaches ShowPreview with the layout and options as they stand in the
    // dialog.
    dialog.OnPreview = [this](TLayoutManager &layout, const TPrintOptions &options) { return ShowPreview(layout, options); };
    // Cancelling leaves Options untouched and makes the engine's callback answer false.
    if (!dialog.Execute(PrintLayout)) return false;
    dialog.FillOptions(Options);
    return true;
}

// The preview draws with an engine of its own: from the print dialog, the run's engine is
// already busy with the run the dialog belongs to.
bool TInteractivePrint::ShowPreview(TLayoutManager &PrintLayout, const TPrintOptions &Options) {
    const std::unique_ptr<TPrintEngine> pages = FEngine.CreateCompanion();
    // End is built only after BeginPages succeeds, so EndPages runs just for pages that began; a
    // failure shows nothing and returns false.
    if (!pages->BeginPages(Options, &PrintLayout)) return false;
    struct End {
        TPrintEngine &engine;
        ~End() { engine.EndPages(); }
    } end{*pages};
    // Parented to the designer's top window, or to none when the designer is null or already
    // destroyed.
    TPrintPreview preview(*pages, FDesigner ? FDesigner->window() : nullptr);
    return preview.exec() == QDialog::Accepted;
}

TPrintEngine::TResult TInteractivePrint::Print(bool Silent) {
    return Run(Silent, [this](TLayoutManager &layout, TPrintOptions &options) { return ShowDialog(layout, options); });
}

TPrintEngine::TResult TInteractivePrint::Preview() {
    // Checked before the dialog, so no one is asked for options while a run lasts.
    if (FEngine.Printing()) throw plat::Error(QStringLiteral("Impressão em andamento"));
    // The dialog's choices go to this copy, not to the document's own layout.
    const std::unique_ptr<TLayoutManager> layout = TLayoutManager::CreateCopy(FDocument.Layout());
    TPrintOptions options;
    {
        TfrmPrint dialog;
        Configure(dialog, *layout);
        dialog.Prepare(*layout);
        // Declining answers a default TResult without any run.
        if (!dialog.Confirm(*layout)) return {};
        dialog.FillOptions(options);
    }
    // Closing the preview without accepting also ends with a default result.
    if (!ShowPreview(*layout, options)) return {};
    // "Imprimir": the run with the choices shown, in place of the dialog.
    return Run(false, [&](TLayoutManager &printLayout, TPrintOptions &printOptions) {
        printLayout.Assign(*layout);
        printOptions = options;
        return true;
    });
}

// The file the built-in PDF printer writes, asked of the user: the document's name proposed in
// the folder used last (at first the folder silent runs write to). Empty when cancelled.
QString TInteractivePrint::AskPdfFile() const {
    plat::IniFile ini(plat::settingsFile(QStringLiteral("zozedure.ini")));
    QString folder = ini.readString(kPdfSection, kPdfFolder);
    // When no folder is stored, or the stored one no longer exists, ~/PDF is used and created if
    // needed.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath() + QStringLiteral("/PDF");
        QDir().mkpath(folder);
    }
    const QString document = FEngine.DocumentFileName();
    // An untitled document proposes "Tessaly.pdf". completeBaseName drops only the last suffix:
    // "ficha.v2.etm" gives "ficha.v2".
    const QString name = document.isEmpty() ? QStringLiteral("Tessaly") : QFileInfo(document).completeBaseName();
    QString chosen = plat::ui().saveFileName(QStringLiteral("Salvar PDF"), QStringLiteral("Arquivos PDF (*.pdf)"),
                                             QDir(folder).filePath(name + QStringLiteral(".pdf")));
    if (chosen.isEmpty()) return {};
    // ".pdf" is added only when there is no suffix; a name with another suffix is kept as typed.
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".pdf");
    const QFileInfo file(chosen);
    // The folder of the chosen file becomes the one proposed next time.
    ini.writeString(kPdfSection, kPdfFolder, file.absolutePath());
    return file.absoluteFilePath();
}

TPrintEngine::TResult TInteractivePrint::Run(bool Silent, TDialog Dialog) {
    if (FEngine.Printing()) throw plat::Error(QStringLiteral("Impressão em andamento"));
    // Lives for the duration of the run and is parented to the designer.
    TfrmPrintStat progress(FDesigner);
    FEngine.SetProgress(&progress);
    FEngine.PrintDialog = [this, Dialog = std::move(Dialog)](TLayoutManager &layout, TPrintOptions &options) {
        if (!Dialog(layout, options)) return false;
        // A caller that named the printer's file keeps it.
        plat::Printer &printer = plat::printer();
        // No file is asked for when the options already name one, the printer does not write
        // files, or the printer has its own file set. A cancelled file prompt makes the callback
        // answer false.
        if (!options.OutputFile.isEmpty() || !printer.writesFiles() || !printer.outputFile().isEmpty()) return true;
        options.OutputFile = AskPdfFile();
        return !options.OutputFile.isEmpty();
    };
    // Runs on return or on an exception from PrintDocument, so the engine is not left holding the
    // local progress window or this callback.
    struct Restore {
        TPrintEngine &engine;
        ~Restore() {
            engine.SetProgress(nullptr);
            engine.PrintDialog = nullptr;
        }
    } restore{FEngine};
    const TPrintEngine::TResult result = FEngine.PrintDocument(TPrintEngine::TTarget::Printer, Silent);
    // Repainted after the run, as the header describes.
    if (FDesigner) FDesigner->update();
    return result;
}
