#pragma once
#include <QPair>
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace veltora {
class TObjectManager;
}

// What every subcommand of veltora-batch shares.
namespace batch {

inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// Wrong arguments; main prints the message and how to ask for help.
struct UsageError {
    QString message;
};

// The positional arguments; throws UsageError unless there are exactly count of them.
QStringList positionalArguments(const QCommandLineParser &parser, int count);

// The option's whole-number value within [min, max]; fallback when the option is absent.
// Throws UsageError with message (its %1 the value given) when the value is not such a number.
int intOption(const QCommandLineParser &parser, const QString &name, int min, int max, int fallback,
              const QString &message);

// Page numbers as a user writes them ("3,5-7", from 1) as page indexes from 0, in that order.
// Throws UsageError with message (its %1 the text given) when the list is not such a list.
QList<int> pageList(const QString &text, const QString &message);

// Records as a user writes them ("11-20", "11-" for every record from the 11th, "7" for the 7th) as the first
// record and the last (0: to the source's last), from 1. Throws UsageError with message (its %1
// the text given) when the text is not such a range.
QPair<int, int> recordRange(const QString &text, const QString &message);

// Throws UsageError when both options were given.
void refuseBoth(const QCommandLineParser &parser, const QString &first, const QString &second);

// Throws plat::Error naming the path when fileName is missing or cannot be read, before any
// reader makes its own, vaguer message.
void requireReadableFile(const QString &fileName);

// Loads a document into the manager as printing does (the surface left alone). On failure the
// system's message goes to stderr and the result is false.
bool loadDocument(veltora::TObjectManager &manager, const QString &fileName);

void printError(const QString &message);
void printOutput(const QByteArray &bytes);

}  // namespace batch
