// veltora-batch print: one print run of a document, as the designer prints it once the print
// dialog is confirmed with its defaults, on paper of the stock's sheet size unless a paper is named.
#include "designer/printing/TLayoutManager.h"
#include "platform/Error.h"
#include "platform/printer/Printer.h"
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSession.h"
#include "tools/batch/BatchSupport.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <algorithm>
#include <tuple>

namespace batch {
namespace {

// indexOf looks for the exact name in the printer list; an unknown name throws plat::Error naming
// it.
int printerIndexNamed(const QString &name) {
    const qsizetype index = plat::printer().printers().indexOf(name);
    if (index < 0) throw plat::Error(QStringLiteral("Impressora %1 não encontrada").arg(name));
    return int(index);
}

// The entry a name given on the command line means: its name as listed or the printing system's
// key, without regard to case.
template <typename Entry>
const Entry &entryNamed(const QList<Entry> &entries, const QString &name, const QString &missing) {
    // Either the listed name or the key matches, ignoring case, and the first matching entry in
    // list order wins.
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry &e) {
        return e.name.compare(name, Qt::CaseInsensitive) == 0 || e.key.compare(name, Qt::CaseInsensitive) == 0;
    });
    // %1 is the name asked for and %2 the currently selected printer, so the message names the
    // printer that was actually searched.
    if (found == entries.end()) throw plat::Error(missing.arg(name, plat::printer().printerName()));
    return *found;
}

// The named paper and paper source become the printer's settings for the run.
void choosePaper(const QString &paper, const QString &source) {
    // Capabilities and settings are those of the printer selected at this moment, so runPrint must
    // select its printer before calling this.
    plat::Printer &printer = plat::printer();
    const plat::PrinterCapabilities caps = printer.capabilities();
    plat::PrinterSettings settings = printer.settings();
    if (!paper.isEmpty()) {
        const plat::PrinterPaper &chosen =
            entryNamed(caps.papers, paper, QStringLiteral("O papel %1 não existe na impressora %2"));
        // The paper's code, width and height are copied together, so the settings describe one
        // paper.
        settings.paperCode = chosen.code;
        settings.paperWidth = chosen.width;
        settings.paperHeight = chosen.height;
    }
    if (!source.isEmpty())
        settings.binCode = entryNamed(caps.bins, source, QStringLiteral("A origem de papel %1 não existe na impressora %2")).code;
    // The settings are written back even when neither name was given, in which case they are
    // unchanged.
    printer.setSettings(settings);
}

}  // namespace

void definePrint(QCommandLineParser &parser) {
    parser.addPositionalArgument(QStringLiteral("ARQUIVO"), QStringLiteral("O documento (.etq) ou modelo (.etm)."));
    BatchSession::DefineDataOptions(parser);
    parser.addOption({QStringLiteral("output"),
                      QStringLiteral("Imprime na impressora PDF embutida, neste arquivo."), QStringLiteral("SAIDA.pdf")});
    parser.addOption({QStringLiteral("printer"),
                      QStringLiteral("Imprime nesta impressora, com o nome que o subcomando printers mostra "
                                     "(sem --printer nem --output: a impressora padrão)."),
                      QStringLiteral("NOME")});
    parser.addOption({QStringLiteral("paper"),
                      QStringLiteral("Papel da impressora (sem ele: o tamanho da folha do documento)."),
                      QStringLiteral("NOME")});
    parser.addOption({QStringLiteral("source"), QStringLiteral("Origem de papel (bandeja) da impressora."),
                      QStringLiteral("NOME")});
    parser.addOption({QStringLiteral("pages"),
                      QStringLiteral("Imprime só estas páginas da impressão, na ordem dada (ex.: 3,5-7)."),
                      QStringLiteral("LISTA")});
    parser.addOption({QStringLiteral("records"),
                      QStringLiteral("Imprime só estes registros da fonte de dados, contados a partir de 1 "
                                     "(ex.: 11-20; 11- até o último; 7 só o sétimo)."),
                      QStringLiteral("N-M")});
    parser.addOption({QStringLiteral("copies"),
                      QStringLiteral("Número de itens (cópias) de um documento sem dados (padrão 1)."), QStringLiteral("N")});
}

int runPrint(const QCommandLineParser &parser) {
    const QString fileName = positionalArguments(parser, 1).front();
    // --output and --printer cannot be given together.
    refuseBoth(parser, QStringLiteral("output"), QStringLiteral("printer"));
    TPrintOptions options;
    // Copies must be between 1 and 1000000, and the default is 1.
    options.Copies = intOption(parser, QStringLiteral("copies"), 1, 1000000, 1, QStringLiteral("Número de cópias inválido: %1"));
    if (parser.isSet(QStringLiteral("records")))
        std::tie(options.FirstRecord, options.LastRecord) =
            recordRange(parser.value(QStringLiteral("records")), QStringLiteral("Intervalo de registros inválido: %1"));
    QList<int> pages;
    if (parser.isSet(QStringLiteral("pages")))
        pages = pageList(parser.value(QStringLiteral("pages")), QStringLiteral("Lista de páginas inválida: %1"));
    BatchSession session(fileName, parser);
    // Without data there are no records to choose: the option would be silently ignored.
    if (parser.isSet(QStringLiteral("records")) && session.Document().DataSourceKind() == 255)
        throw UsageError{QStringLiteral("--records pede um documento com fonte de dados (ou --data, --csv)")};
    const QString output = parser.value(QStringLiteral("output"));
    const QString printerName = parser.value(QStringLiteral("printer"));
    plat::Printer &printer = plat::printer();
    if (!output.isEmpty()) {
        options.PrinterIndex = printerIndexNamed(QStringLiteral("PDF"));
        // Output goes through the printer listed as PDF; the file name is made absolute against
        // the current directory before the print engine sees it.
        options.OutputFile = QFileInfo(output).absoluteFilePath();
    } else if (!printerName.isEmpty()) {
        options.PrinterIndex = printerIndexNamed(printerName);
    }
    // PrinterIndex holds a value only with --output or --printer; without them the selected
    // printer, the default, stays in use.
    if (options.PrinterIndex) printer.setPrinterIndex(*options.PrinterIndex);
    const QString paper = parser.value(QStringLiteral("paper"));
    // This runs after the printer is selected, so --paper and --source are looked up among that
    // printer's papers and bins.
    choosePaper(paper, parser.value(QStringLiteral("source")));
    if (paper.isEmpty()) {
        // The sheet of the stock is the paper.
        const TLayoutManager &layout = session.Document().Layout();
        const bool turned = layout.Landscape != 0;
        // Landscape swaps the sheet's sides: a page stored as 210 x 297 mm gives PaperMm 297 x
        // 210.
        options.PaperMm = QSizeF(turned ? layout.PageHeight : layout.PageWidth,
                                 turned ? layout.PageWidth : layout.PageHeight);
    }

    TPrintEngine &engine = session.Engine();
    // With --pages the engine prints only the listed pages, in the order given; otherwise the
    // whole document goes to the printer.
    const TPrintEngine::TResult result = pages.isEmpty()
                                             ? engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options)
                                             : engine.PrintPages(options, pages);
    if (!result.Succeeded) {
        const QStringList shown = session.Messages();
        // As in fax, the engine's message comes first, then the session's last message, and the
        // cancellation text only when both are empty.
        printError(!result.Message.isEmpty() ? result.Message
                   : !shown.isEmpty()        ? shown.last()
                                             : QStringLiteral("Impressão cancelada"));
        return ExitFailed;
    }
    // On success the counts of printed items and pages go to stdout.
    printOutput(QStringLiteral("%1 itens impressos em %2 páginas\n").arg(result.Items).arg(result.Pages).toUtf8());
    return ExitDone;
}

}  // namespace batch
