/*
 * Holds helpers the subcommands share. Argument and option parsers throw UsageError, which main
 * turns into exit code 2 with the usage line. The file check throws plat::Error naming the path.
 * The two writers send bytes to stdout or stderr and flush them at once. Page lists and record
 * ranges are written by users from 1; page lists come back from 0, record ranges from 1.
 */
#include "tools/batch/BatchSupport.h"

#include "designer/model/TObjectManager.h"
#include "platform/Error.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace batch {

QStringList positionalArguments(const QCommandLineParser &parser, int count) {
    const QStringList args = parser.positionalArguments();
    if (args.size() != count) throw UsageError{QStringLiteral("Número de argumentos errado")};
    return args;
}

int intOption(const QCommandLineParser &parser, const QString &name, int min, int max, int fallback,
              const QString &message) {
    if (!parser.isSet(name)) return fallback;
    const QString text = parser.value(name);
    bool ok = false;
    // toInt fails on empty or fractional text, so "" or "3.5" is rejected like a value out of
    // range.
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max) throw UsageError{message.arg(text)};
    return value;
}

// "3,5-7" gives [2,4,5,6]. Order and duplicates are kept, so "2,2" gives [1,1]. An empty part, as
// in "3,", fails toInt and is rejected.
QList<int> pageList(const QString &text, const QString &message) {
    // A range longer than this is a typing error, not a request.
    constexpr int MaxPages = 1000000;
    QList<int> pages;
    for (const QString &part : text.split(u',')) {
        const QStringList ends = part.trimmed().split(u'-');
        bool okFirst = false, okLast = false;
        const int first = ends.value(0).trimmed().toInt(&okFirst);
        const int last = ends.size() == 2 ? ends[1].trimmed().toInt(&okLast) : first;
        if (ends.size() == 1) okLast = okFirst;
        // Rejects "0", "5-3" and "1-2-3". The last test caps the whole list: it throws when the
        // count after adding this range, pages.size() + last - first + 1, would exceed MaxPages.
        if (!okFirst || !okLast || ends.size() > 2 || first < 1 || last < first || last > MaxPages ||
            pages.size() + (last - first) >= MaxPages)
            throw UsageError{message.arg(text)};
        // Stored minus one, so page 1 becomes index 0.
        for (int page = first; page <= last; ++page) pages << page - 1;
    }
    return pages;
}

// "11-20" gives (11,20), "11-" gives (11,0), "7" gives (7,7). "-5" fails because the first number
// is empty, and "20-11" fails because last is below first.
QPair<int, int> recordRange(const QString &text, const QString &message) {
    const QStringList ends = text.split(u'-');
    bool okFirst = false, okLast = true;
    const int first = ends.value(0).trimmed().toInt(&okFirst);
    int last = first;  // one number is that record alone
    if (ends.size() == 2) {
        const QString lastText = ends[1].trimmed();
        last = lastText.isEmpty() ? 0 : lastText.toInt(&okLast);
    }
    if (ends.size() > 2 || !okFirst || !okLast || first < 1 || (last != 0 && last < first))
        throw UsageError{message.arg(text)};
    return {first, last};
}

void refuseBoth(const QCommandLineParser &parser, const QString &first, const QString &second) {
    if (parser.isSet(first) && parser.isSet(second))
        throw UsageError{QStringLiteral("Use --%1 ou --%2, não ambos").arg(first, second)};
}

void requireReadableFile(const QString &fileName) {
    const QFileInfo file(fileName);
    // The path is shown with the platform's separators, which are backslashes on Windows.
    const QString shown = QDir::toNativeSeparators(fileName);
    if (!file.exists()) throw plat::Error(QStringLiteral("Arquivo não encontrado: %1").arg(shown));
    // A directory exists but is not a file, so it gets the "cannot read" message.
    if (!file.isFile() || !file.isReadable())
        throw plat::Error(QStringLiteral("Não é possível ler o arquivo: %1").arg(shown));
}

bool loadDocument(veltora::TObjectManager &manager, const QString &fileName) {
    try {
        requireReadableFile(fileName);
        // Only plat::Error is caught here. The caller gets false and the message goes to stderr.
        manager.LoadFromFile(fileName, false, true, false);
        return true;
    } catch (const plat::Error &e) {
        printError(e.message());
        return false;
    }
}

void printError(const QString &message) {
    const QByteArray bytes = message.toUtf8() + '\n';
    // The UTF-8 bytes are written raw and flushed at once, so each message is out before the next
    // step runs.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void printOutput(const QByteArray &bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

}  // namespace batch
