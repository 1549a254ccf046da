// veltora-batch stocks: the stock catalogue the designer offers (the program's and the user's
// imported stocks), one JSON object per stock model, and the import of label templates into it.
#include "designer/printing/LabelTemplateReader.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "designer/printing/UserStockCatalog.h"
#include "platform/Error.h"
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSupport.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace batch {
namespace {

const QString SearchOption = QStringLiteral("search");
const QString ImportOption = QStringLiteral("import");

// Sizes of zero or less come out as JSON null. The empty QSizeF(), whose sides are -1, therefore
// gives null width and height.
QJsonValue measure(double millimetres) { return millimetres > 0 ? QJsonValue(millimetres) : QJsonValue(); }

// The current model of the layout; the page is null for a catalogue model whose sheet is the
// printer's.
QJsonObject stockJson(TLayoutManager &layout) {
    // Imported stocks keep their own page size. Catalogue models look up PageSizeCode instead, and
    // an unknown code falls back to the empty size.
    const TImportedStock *imported = layout.ImportedStock();
    QSizeF page(layout.PageWidth, layout.PageHeight);
    if (!imported) page = PageSizeOfCode(layout.PageSizeCode).value_or(QSizeF());
    return {{"family", layout.CatalogName()},
            {"model", layout.FieldText(0)},
            {"description", imported ? imported->Description : QString()},
            {"pageWidth", measure(page.width())},
            {"pageHeight", measure(page.height())},
            {"labelWidth", layout.LabelWidth},
            {"labelHeight", layout.LabelHeight},
            {"columns", layout.Columns},
            {"rows", layout.Rows},
            {"continuous", layout.Continuous != 0}};
}

// Uses a case-insensitive substring test on three fields, so "a4" matches a family named "A4
// Laser". An empty search matches every stock.
bool matches(const QJsonObject &stock, const QString &search) {
    if (search.isEmpty()) return true;
    for (const char *key : {"family", "model", "description"})
        if (stock.value(QLatin1String(key)).toString().contains(search, Qt::CaseInsensitive)) return true;
    return false;
}

int listStocks(const QString &search) {
    QByteArray out;
    // Each family gets a fresh TLayoutManager, so a family that fails to select leaves nothing
    // behind for the next one.
    for (const TDocTypeInfo &family : StockCatalog()) {
        // A family or a model that cannot be read must not hide the others.
        TLayoutManager layout;
        try {
            layout.SelectCatalog(family.Name);
        } catch (const plat::Error &e) {
            printError(QStringLiteral("%1: %2").arg(family.Name, e.message()));
            continue;
        }
        // Each model is loaded on its own. A failure is reported with a number counted from 1
        // (RecordIndex 0 is shown as "modelo 1"), and the loop goes on to the next model.
        for (layout.First(); !layout.AtEnd(); layout.Next()) {
            try {
                layout.LoadRecord();
                const QJsonObject stock = stockJson(layout);
                if (matches(stock, search)) out += QJsonDocument(stock).toJson(QJsonDocument::Compact) + '\n';
            } catch (const plat::Error &e) {
                printError(QStringLiteral("%1 (modelo %2): %3").arg(family.Name).arg(layout.RecordIndex + 1).arg(e.message()));
            }
        }
    }
    // Matching stocks are collected as one compact JSON line each and written once, after the
    // scan, while errors went to stderr as they occurred. The result is ExitDone even if some
    // families or models failed.
    printOutput(out);
    return ExitDone;
}

int importStocks(const QString &path) {
    // A missing path fails here with its own message, before ReadLabelTemplates runs. After that
    // the import is saved and then its report is printed.
    if (!QFileInfo::exists(path)) throw plat::Error(QStringLiteral("Arquivo ou pasta não encontrado: %1").arg(path));
    const TTemplateImport import = ReadLabelTemplates({path});
    SaveImport(import);
    printOutput((ImportReport(import) + QLatin1Char('\n')).toUtf8());
    return ExitDone;
}

}  // namespace

void defineStocks(QCommandLineParser &parser) {
    parser.addOption({SearchOption, QStringLiteral("Lista só os modelos cuja marca, referência ou descrição contém TEXTO."),
                      QStringLiteral("TEXTO")});
    parser.addOption({ImportOption,
                      QStringLiteral("Importa os modelos de etiqueta de ARQUIVO ou de todos os arquivos .xml da PASTA "
                                     "para o catálogo do usuário (substitui o que veio antes dos mesmos arquivos)."),
                      QStringLiteral("ARQUIVO|PASTA")});
}

int runStocks(const QCommandLineParser &parser) {
    // The subcommand takes no positional arguments. Since both options are refused together,
    // exactly one branch applies, and with neither option every stock is listed.
    positionalArguments(parser, 0);
    refuseBoth(parser, SearchOption, ImportOption);
    if (parser.isSet(ImportOption)) return importStocks(parser.value(ImportOption));
    return listStocks(parser.value(SearchOption));
}

}  // namespace batch
