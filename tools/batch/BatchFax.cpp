// veltora-batch fax: the document rendered into monochrome fax pages; prints their file names.
#include "platform/Error.h"
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSession.h"

#include <cstdio>

int batchFax(const QStringList &arguments) {
    try {
        QStringList args = arguments;
        if (args.isEmpty() || args.first().startsWith(QStringLiteral("--")))
            throw plat::Error(QStringLiteral("Informe o documento a enviar por fax"));
        const QString fileName = args.takeFirst();
        BatchSession session(fileName, args);
        const QString widthText = BatchSession::TakeOption(args, QStringLiteral("--width"));
        if (!args.isEmpty()) throw plat::Error(QStringLiteral("Opção desconhecida: %1").arg(args.first()));
        int width = 1728;
        if (!widthText.isEmpty()) {
            bool ok = false;
            width = widthText.toInt(&ok);
            if (!ok || width < 1 || width > 20000) throw plat::Error(QStringLiteral("Largura inválida: %1").arg(widthText));
        }
        TPrintEngine::TResult result;
        const QString files = session.Engine().RenderFax(width, &result);
        if (!result.Succeeded) {
            const QStringList shown = session.Messages();
            std::fprintf(stderr, "%s\n",
                         qPrintable(!result.Message.isEmpty() ? result.Message
                                    : shown.isEmpty()         ? QStringLiteral("Nenhuma página gerada")
                                                              : shown.last()));
            return 1;
        }
        for (const QString &name : files.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            std::printf("%s\n", qPrintable(name));
        return 0;
    } catch (const plat::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
