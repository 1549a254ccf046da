// veltora-batch print: one print run of a document, as the designer prints it once the print
// dialog is confirmed with its defaults, on paper of the stock's sheet size.
#include "designer/printing/TLayoutManager.h"
#include "platform/Error.h"
#include "platform/printer/Printer.h"
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSession.h"
#include "tools/batch/BatchSupport.h"

#include <QFileInfo>

namespace batch {
namespace {

int printerIndexNamed(const QString &name) {
    const qsizetype index = plat::printer().printers().indexOf(name);
    if (index < 0) throw plat::Error(QStringLiteral("Impressora %1 não encontrada").arg(name));
    return int(index);
}

}  // namespace

int runPrint(const QStringList &arguments) {
    QStringList args = arguments;
    if (args.isEmpty() || args.first().startsWith(QStringLiteral("--")))
        throw UsageError{QStringLiteral("Informe o documento a imprimir")};
    const QString fileName = args.takeFirst();
    BatchSession session(fileName, args);
    const QString output = takeOption(args, QStringLiteral("--output"));
    const QString printerName = takeOption(args, QStringLiteral("--printer"));
    const QString copies = takeOption(args, QStringLiteral("--copies"));
    positionalArguments(args, 0);
    if (!output.isEmpty() && !printerName.isEmpty())
        throw UsageError{QStringLiteral("Use --output ou --printer, não ambos")};

    TPrintOptions options;
    if (!copies.isEmpty()) {
        bool ok = false;
        options.Copies = copies.toInt(&ok);
        if (!ok || options.Copies < 1) throw UsageError{QStringLiteral("Número de cópias inválido: %1").arg(copies)};
    }
    if (!output.isEmpty()) {
        options.PrinterIndex = printerIndexNamed(QStringLiteral("PDF"));
        options.OutputFile = QFileInfo(output).absoluteFilePath();
    } else if (!printerName.isEmpty()) {
        options.PrinterIndex = printerIndexNamed(printerName);
    }
    // The sheet of the stock is the paper.
    const TLayoutManager &layout = session.Document().Layout();
    const bool turned = layout.Landscape != 0;
    options.PaperMm = QSizeF(turned ? layout.PageHeight : layout.PageWidth,
                             turned ? layout.PageWidth : layout.PageHeight);

    const TPrintEngine::TResult result =
        session.Engine().PrintDocument(TPrintEngine::TTarget::Printer, false, options);
    if (!result.Succeeded) {
        const QStringList shown = session.Messages();
        printError(!result.Message.isEmpty() ? result.Message
                   : !shown.isEmpty()        ? shown.last()
                                             : QStringLiteral("Impressão cancelada"));
        return ExitFailed;
    }
    printOutput(QStringLiteral("%1 itens impressos em %2 páginas\n").arg(result.Items).arg(result.Pages).toUtf8());
    return ExitDone;
}

}  // namespace batch
