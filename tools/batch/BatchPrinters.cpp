// veltora-batch printers: what --printer, --paper and --source of print accept, printer by printer.
#include "platform/Error.h"
#include "platform/printer/Printer.h"
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSupport.h"

#include <QCommandLineParser>
#include <QLocale>

namespace batch {
namespace {

// Sizes arrive in tenths of a millimetre and are shown in millimetres with a Brazilian decimal
// comma and up to 6 significant digits: 2100 gives "210" and 2159 gives "215,9".
QString millimetres(int tenths) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(tenths / 10.0, 'g', 6); }

QString describe(plat::Printer &printer, int index, bool isDefault) {
    // Capabilities are queried from the selected printer, so this switches the selection; once
    // runPrinters finishes, the last printer listed stays selected.
    printer.setPrinterIndex(index);
    QString text = printer.printers().at(index) + (isDefault ? QStringLiteral(" (padrão)\n") : QStringLiteral("\n"));
    try {
        const plat::PrinterCapabilities caps = printer.capabilities();
        text += QStringLiteral("  Papéis:\n");
        for (const plat::PrinterPaper &paper : caps.papers)
            text += QStringLiteral("    %1 (%2 x %3 mm)\n").arg(paper.name, millimetres(paper.width), millimetres(paper.height));
        text += QStringLiteral("  Origens de papel:\n");
        for (const plat::PrinterBin &bin : caps.bins) text += QStringLiteral("    %1\n").arg(bin.name);
        text += QStringLiteral("  Resoluções:\n");
        for (const plat::PrinterResolution &r : caps.resolutions)
            text += QStringLiteral("    %1 x %2 dpi\n").arg(r.x).arg(r.y);
    } catch (const plat::Error &e) {
        // One printer that does not answer must not hide the others.
        text += QStringLiteral("  %1\n").arg(e.message());
    }
    return text;
}

}  // namespace

// printers takes no arguments and no options.
void definePrinters(QCommandLineParser &parser) { Q_UNUSED(parser); }

int runPrinters(const QCommandLineParser &parser) {
    // Asking for exactly 0 positional arguments rejects any extra word on the command line.
    positionalArguments(parser, 0);
    plat::Printer &printer = plat::printer();
    const int count = int(printer.printers().size());
    const int defaultIndex = printer.defaultPrinterIndex();
    QString text;
    // A printer is marked as the default only when its index equals defaultPrinterIndex, so no
    // printer is marked if that index matches none of them.
    for (int i = 0; i < count; ++i) text += describe(printer, i, i == defaultIndex);
    printOutput(text.toUtf8());
    return ExitDone;
}

}  // namespace batch
