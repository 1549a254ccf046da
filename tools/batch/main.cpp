// veltora-batch: the designer's documents from the command line, without a display.
//   veltora-batch SUBCOMMAND ARGUMENTS...
// A subcommand is a function in its own file (BatchCommands.h) with one line in the table below.
#include "platform/Error.h"
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSupport.h"

#include <QGuiApplication>
#include <algorithm>
#include <exception>
#include <iterator>

namespace {

struct Subcommand {
    const char *name;
    int (*run)(const QStringList &args);
    const char *usage;
};

const Subcommand subcommands[] = {
    {"info", batch::runInfo, "info ARQUIVO [--program-dir PASTA]   descreve o documento em JSON"},
    {"render", batch::runRender,
     "render ARQUIVO SAIDA [--dpi N] [--program-dir PASTA]   desenha a etiqueta em SAIDA (.png, .pdf, .svg)"},
    {"print", batch::runPrint,
     "print ARQUIVO [--source NOME | --csv ARQUIVO.csv] [--output SAIDA.pdf | --printer NOME] [--copies N]"
     " [--program-dir PASTA]"},
    {"fax", batch::runFax, "fax ARQUIVO [--width LARGURA] [--program-dir PASTA]"},
};

int usage() {
    QString text = QStringLiteral("uso: veltora-batch SUBCOMANDO ...\n");
    for (const Subcommand &command : subcommands)
        text += QStringLiteral("  veltora-batch %1\n").arg(QLatin1String(command.usage));
    text.chop(1);
    batch::printError(text);
    return batch::ExitUsage;
}

}  // namespace

int main(int argc, char **argv) {
    // The documents are drawn and measured with the platform's fonts, never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString name = args.takeFirst();
    const auto command = std::find_if(std::begin(subcommands), std::end(subcommands),
                                      [&](const Subcommand &c) { return name == QLatin1String(c.name); });
    if (command == std::end(subcommands)) {
        batch::printError(QStringLiteral("Subcomando desconhecido: %1").arg(name));
        return usage();
    }
    try {
        return command->run(batch::takeProgramDir(args));
    } catch (const batch::UsageError &e) {
        batch::printError(e.message);
        return usage();
    } catch (const plat::Error &e) {
        batch::printError(e.message());
        return batch::ExitFailed;
    } catch (const std::exception &e) {
        batch::printError(QString::fromLocal8Bit(e.what()));
        return batch::ExitFailed;
    }
}
