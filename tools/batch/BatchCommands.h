#pragma once
#include <QStringList>

// The subcommands of veltora-batch. Each takes the arguments after its name and returns the
// process's exit code: 0 done, 1 failed (the message is on stderr), 2 wrong arguments.
namespace batch {

// info FILE [--program-dir DIR]: the document as one JSON object on stdout.
int runInfo(const QStringList &args);

}  // namespace batch
