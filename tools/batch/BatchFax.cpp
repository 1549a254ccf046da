// veltora-batch fax: the document rendered into monochrome fax pages; prints their file names.
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSession.h"
#include "tools/batch/BatchSupport.h"

namespace batch {

int runFax(const QStringList &arguments) {
    QStringList args = arguments;
    if (args.isEmpty() || args.first().startsWith(QStringLiteral("--")))
        throw UsageError{QStringLiteral("Informe o documento a enviar por fax")};
    const QString fileName = args.takeFirst();
    BatchSession session(fileName, args);
    const QString widthText = takeOption(args, QStringLiteral("--width"));
    positionalArguments(args, 0);
    int width = 1728;
    if (!widthText.isEmpty()) {
        bool ok = false;
        width = widthText.toInt(&ok);
        if (!ok || width < 1 || width > 20000) throw UsageError{QStringLiteral("Largura inválida: %1").arg(widthText)};
    }
    TPrintEngine::TResult result;
    const QString files = session.Engine().RenderFax(width, &result);
    if (!result.Succeeded) {
        const QStringList shown = session.Messages();
        printError(!result.Message.isEmpty() ? result.Message
                   : shown.isEmpty()         ? QStringLiteral("Nenhuma página gerada")
                                             : shown.last());
        return ExitFailed;
    }
    for (const QString &name : files.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        printOutput((name + QLatin1Char('\n')).toUtf8());
    return ExitDone;
}

}  // namespace batch
