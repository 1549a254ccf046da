#include "tools/batch/BatchSupport.h"

#include "designer/model/TObjectManager.h"
#include "platform/Error.h"
#include "platform/Folders.h"

#include <QFileInfo>
#include <cstdio>

namespace batch {

QStringList takeProgramDir(const QStringList &args) {
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--program-dir")) {
            rest.append(args[i]);
            continue;
        }
        if (i + 1 == args.size())
            throw UsageError{QStringLiteral("--program-dir precisa de uma pasta")};
        const QString dir = args[++i];
        if (!QFileInfo(dir).isDir())
            throw UsageError{QStringLiteral("Pasta do programa não encontrada: %1").arg(dir)};
        plat::setProgramDir(dir);
    }
    return rest;
}

QString takeOption(QStringList &args, const QString &option) {
    const qsizetype at = args.indexOf(option);
    if (at < 0)
        return {};
    if (at + 1 >= args.size())
        throw UsageError{QStringLiteral("Falta o valor de %1").arg(option)};
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

QStringList positionalArguments(const QStringList &args, int count) {
    for (const QString &arg : args)
        if (arg.startsWith(QLatin1String("--")))
            throw UsageError{QStringLiteral("Opção desconhecida: %1").arg(arg)};
    if (args.size() != count)
        throw UsageError{QStringLiteral("Número de argumentos errado")};
    return args;
}

bool loadDocument(veltora::TObjectManager &manager, const QString &fileName) {
    try {
        manager.LoadFromFile(fileName, false, true, false);
        return true;
    } catch (const plat::Error &e) {
        printError(e.message());
        return false;
    }
}

void printError(const QString &message) {
    const QByteArray bytes = message.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void printOutput(const QByteArray &bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

}  // namespace batch
