// veltora-batch: the designer's documents from the command line, without a display.
//   veltora-batch SUBCOMANDO [opções] ARGUMENTOS...
// A subcommand is a pair of functions in its own file (BatchCommands.h) with one line in the table
// below; its help, the manual page and its parsing come from the options it declares.
#include "designer/Version.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSupport.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <exception>
#include <iterator>

namespace {

const QString Tool = QStringLiteral("veltora-batch");

struct Subcommand {
    const char *name;
    const char *summary;
    void (*define)(QCommandLineParser &parser);
    int (*run)(const QCommandLineParser &parser);
};

const Subcommand subcommands[] = {
    {"info", "Descreve o documento em JSON.", batch::defineInfo, batch::runInfo},
    {"render", "Desenha a etiqueta do documento em PNG, PDF ou SVG.", batch::defineRender, batch::runRender},
    {"print", "Imprime o documento, com dados de um cadastro ou de um arquivo CSV.", batch::definePrint,
     batch::runPrint},
    {"fax", "Gera as páginas de fax do documento e mostra os nomes dos arquivos.", batch::defineFax, batch::runFax},
    {"printers", "Lista as impressoras com seus papéis, origens de papel e resoluções.", batch::definePrinters,
     batch::runPrinters},
    {"stocks", "Lista o catálogo de etiquetas em JSON, ou importa modelos de etiqueta para ele.", batch::defineStocks,
     batch::runStocks},
};

// The help's first line names the tool and the subcommand, not the path it was started by.
QString helpText(const QCommandLineParser &parser, const QString &command) {
    QString text = parser.helpText();
    const QString invoked = QCoreApplication::arguments().constFirst();
    const qsizetype at = text.indexOf(invoked);
    if (at >= 0 && at < text.indexOf(QLatin1Char('\n'))) text.replace(at, invoked.size(), command);
    return text;
}

// The options every subcommand takes.
void defineCommon(QCommandLineParser &parser) {
    parser.addHelpOption();
    parser.addOption({QStringLiteral("program-dir"),
                      QStringLiteral("Usa outra pasta do programa (catálogo de etiquetas, Layout.ini, imagens, cadastros)."),
                      QStringLiteral("PASTA")});
}

void toolParser(QCommandLineParser &parser) {
    QString description = QStringLiteral("Trabalha com documentos de etiquetas (.etq) e modelos (.etm) sem tela.\n\nSubcomandos:\n");
    for (const Subcommand &command : subcommands)
        description += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(command.name).leftJustified(9), QString::fromUtf8(command.summary));
    description += QStringLiteral("\nA ajuda de cada subcomando: %1 SUBCOMANDO --help").arg(Tool);
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("SUBCOMANDO"), QStringLiteral("O que fazer (veja acima)."),
                                 QStringLiteral("SUBCOMANDO [opções] ARGUMENTOS"));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
}

// Wrong arguments: why, the usage line and where the whole help is.
int usageError(const QString &message, const QCommandLineParser &parser, const QString &command) {
    batch::printError(message);
    batch::printError(helpText(parser, command).section(QLatin1Char('\n'), 0, 0));
    batch::printError(QStringLiteral("Para ajuda: %1 --help").arg(command));
    return batch::ExitUsage;
}

int runSubcommand(const Subcommand &command, const QStringList &args) {
    const QString name = Tool + QLatin1Char(' ') + QLatin1String(command.name);
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(command.summary));
    defineCommon(parser);
    command.define(parser);
    if (!parser.parse(QStringList{QCoreApplication::arguments().constFirst()} + args))
        return usageError(parser.errorText(), parser, name);
    if (parser.isSet(QStringLiteral("help"))) {
        batch::printOutput(helpText(parser, name).toUtf8());
        return batch::ExitDone;
    }
    try {
        if (parser.isSet(QStringLiteral("program-dir"))) {
            const QString dir = parser.value(QStringLiteral("program-dir"));
            if (!QFileInfo(dir).isDir())
                throw batch::UsageError{QStringLiteral("Pasta do programa não encontrada: %1").arg(dir)};
            plat::setProgramDir(dir);
        }
        return command.run(parser);
    } catch (const batch::UsageError &e) {
        return usageError(e.message, parser, name);
    } catch (const plat::Error &e) {
        batch::printError(e.message());
        return batch::ExitFailed;
    } catch (const std::exception &e) {
        batch::printError(QString::fromLocal8Bit(e.what()));
        return batch::ExitFailed;
    }
}

QtMessageHandler qtMessages = nullptr;

// Started without a session (cron, services, file managers' sandboxes) Qt notes that there is no
// runtime folder; the tool never uses one, so the notice would only clutter its stderr.
void withoutRuntimeNotice(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
    qtMessages(type, context, message);
}

// Qt's own texts of the help (headings, the help and version options) in Portuguese.
void installTranslation(QCoreApplication &app) {
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

}  // namespace

int main(int argc, char **argv) {
    // The documents are drawn and measured with the platform's fonts, never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessages = qInstallMessageHandler(withoutRuntimeNotice);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(Tool);
    QCoreApplication::setApplicationVersion(veltora::version());
    installTranslation(app);

    QCommandLineParser parser;
    toolParser(parser);
    if (!parser.parse(QCoreApplication::arguments())) return usageError(parser.errorText(), parser, Tool);
    if (parser.isSet(QStringLiteral("version"))) {
        batch::printOutput(QStringLiteral("%1 %2\n").arg(Tool, veltora::version()).toUtf8());
        return batch::ExitDone;
    }
    QStringList args = parser.positionalArguments();
    if (parser.isSet(QStringLiteral("help"))) {
        batch::printOutput(helpText(parser, Tool).toUtf8());
        return batch::ExitDone;
    }
    if (args.isEmpty()) return usageError(QStringLiteral("Informe um subcomando"), parser, Tool);
    const QString name = args.takeFirst();
    const auto command = std::find_if(std::begin(subcommands), std::end(subcommands),
                                      [&](const Subcommand &c) { return name == QLatin1String(c.name); });
    if (command == std::end(subcommands)) return usageError(QStringLiteral("Subcomando desconhecido: %1").arg(name), parser, Tool);
    return runSubcommand(*command, args);
}
