// The process the crash-safety tests kill. It saves or prints without end and reports on standard
// output each step that is complete:
//   crash_save_loop document|records|ini FILE   saves versions 1, 2, ... of FILE, printing n
//                                               once version n is saved
//   crash_save_loop print FOLDER                 prints labels showing the counter, to PDF files in
//                                               FOLDER, printing each value once a label took it
// Settings ("counters.ini") live under $XDG_CONFIG_HOME, which the test chooses.
#include "designer/automation/IDataConnection.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/printing/TFieldResolver.h"
#include "designer/printing/TLayoutManager.h"
#include "designer/printing/TPrintCounters.h"
#include "designer/printing/TPrintEngine.h"
#include "platform/ScriptedUserInteraction.h"
#include "platform/printer/PdfFileBackend.h"
#include "platform/printer/Printer.h"
#include "tests/crash/SavedVersions.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

void report(long long value) {
    std::printf("%lld\n", value);
    std::fflush(stdout);
}

[[noreturn]] void saveForever(crash_test::SavedKind kind, const QString &path) {
    for (int n = 1;; ++n) {
        crash_test::saveVersion(kind, path, n);
        report(n);
    }
}

[[noreturn]] void printForever(const QString &folder) {
    plat::setUi(std::make_unique<plat::ScriptedUserInteraction>());
    plat::setPrinter(std::make_unique<plat::Printer>(nullptr, std::make_unique<plat::PdfFileBackend>(folder)));
    veltora::TScreenMetrics::SetPixelsPerMm(4.0, 4.0);
    veltora::TObjectManager document;
    TLayoutManager &layout = document.Layout();
    layout.PageWidth = 210;
    layout.PageHeight = 297;
    layout.LabelWidth = 100;
    layout.LabelHeight = 50;
    layout.Columns = 2;
    veltora::TDragObj *text = document.CreateObject(veltora::okTextBox, QRect(0, 0, 40, 10),
                                                    QStringLiteral("«%1»").arg(crash_test::kCounter), false);
    text->SetMmBounds(500, 500, 8000, 2000);
    text->SetMmBaseSize(8000, 2000);

    TPrintCounters counters;
    TFieldResolver resolver;
    resolver.SetCounters(&counters);
    document.OnData = [&resolver](veltora::TObjectManager &, const QString &source, const QString &field,
                                  uint8_t action, QString &value, bool &found) {
        resolver.ResolveField(source, field, DataActions(action), value, found);
        if (action == daFetch && field == QLatin1String(crash_test::kCounter) && plat::printer().printing())
            report(value.toLongLong());
    };
    TPrintEngine engine(document);
    engine.SetCounters(&counters);
    engine.SetResolver(&resolver);
    TPrintOptions options;
    options.PrinterIndex = int(plat::printer().printers().indexOf(QStringLiteral("PDF")));
    options.PaperMm = QSizeF(210, 297);
    options.Copies = 1000;
    for (;;) engine.PrintDocument(TPrintEngine::TTarget::Printer, false, options);
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) return 2;
    const QString mode = args[1];
    if (mode == QLatin1String("print")) printForever(args[2]);
    if (mode == QLatin1String("document")) saveForever(crash_test::SavedKind::Document, args[2]);
    if (mode == QLatin1String("records")) saveForever(crash_test::SavedKind::Records, args[2]);
    if (mode == QLatin1String("ini")) saveForever(crash_test::SavedKind::Ini, args[2]);
    return 2;
}
