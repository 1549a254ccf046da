#pragma once
#include <QString>
#include <QStringList>

namespace veltora {
class TObjectManager;
}

// What every subcommand of veltora-batch shares.
namespace batch {

inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// Wrong arguments; main prints the message and the usage.
struct UsageError {
    QString message;
};

// Takes "--program-dir DIR" out of any subcommand's arguments and makes DIR the program folder (stock
// catalogue, Layout.ini, images); without it the program folder is the executable's folder.
// Throws UsageError when DIR is missing or not a folder.
QStringList takeProgramDir(const QStringList &args);

// The value that follows option in args, removed with it; empty when absent.
QString takeOption(QStringList &args, const QString &option);

// The arguments that are not options; throws UsageError when there are not exactly count of them
// or an unknown option is left.
QStringList positionalArguments(const QStringList &args, int count);

// Loads a document into the manager as printing does (the surface left alone). On failure the
// system's message goes to stderr and the result is false.
bool loadDocument(veltora::TObjectManager &manager, const QString &fileName);

void printError(const QString &message);
void printOutput(const QByteArray &bytes);

}  // namespace batch
