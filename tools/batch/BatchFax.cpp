// veltora-batch fax: the document rendered into monochrome fax pages; prints their file names.
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSession.h"
#include "tools/batch/BatchSupport.h"

#include <QCommandLineParser>

namespace batch {

// Declares the document argument, then the data options that BatchSession reads when it opens the
// document, then --width.
void defineFax(QCommandLineParser &parser) {
    parser.addPositionalArgument(QStringLiteral("ARQUIVO"), QStringLiteral("O documento (.etq) ou modelo (.etm)."));
    BatchSession::DefineDataOptions(parser);
    parser.addOption({QStringLiteral("width"), QStringLiteral("Largura das páginas em pontos (padrão 1728)."),
                      QStringLiteral("LARGURA")});
}

int runFax(const QCommandLineParser &parser) {
    const QString fileName = positionalArguments(parser, 1).front();
    // The call passes bounds of 1 to 20000 and a default of 1728 for when --width is absent; %1 in
    // the message takes the rejected text.
    const int width = intOption(parser, QStringLiteral("width"), 1, 20000, 1728, QStringLiteral("Largura inválida: %1"));
    BatchSession session(fileName, parser);
    TPrintEngine::TResult result;
    // The page file names come back in one string separated by CRLF, and the outcome comes back in
    // result.
    const QString files = session.Engine().RenderFax(width, &result);
    if (!result.Succeeded) {
        const QStringList shown = session.Messages();
        // The engine's own message is preferred, then the last message the session collected; the
        // generic text is used only when both are empty.
        printError(!result.Message.isEmpty() ? result.Message
                   : shown.isEmpty()         ? QStringLiteral("Nenhuma página gerada")
                                             : shown.last());
        return ExitFailed;
    }
    // Skipping empty parts drops the empty piece left by a trailing CRLF, and each name is printed
    // with a plain LF.
    for (const QString &name : files.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        printOutput((name + QLatin1Char('\n')).toUtf8());
    return ExitDone;
}

}  // namespace batch
