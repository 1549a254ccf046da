// veltora-batch: the designer's document operations without a window.
#include "tools/batch/BatchCommands.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

struct Subcommand {
    const char *name;
    int (*run)(const QStringList &args);
    const char *usage;
};

const Subcommand kSubcommands[] = {
    {"print", batchPrint,
     "print FILE [--source NAME | --csv FILE.csv] [--output OUT.pdf | --printer NAME] [--copies N] "
     "[--program-dir DIR]"},
    {"fax", batchFax, "fax FILE [--width W] [--program-dir DIR]"},
};

int usage() {
    std::fputs("uso: veltora-batch SUBCOMANDO ...\n", stderr);
    for (const Subcommand &s : kSubcommands) std::fprintf(stderr, "  veltora-batch %s\n", s.usage);
    return 2;
}

}  // namespace

int main(int argc, char *argv[]) {
    // Fonts and PDF output need the GUI library, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString name = args.takeFirst();
    for (const Subcommand &s : kSubcommands)
        if (name == QLatin1String(s.name)) return s.run(args);
    return usage();
}
