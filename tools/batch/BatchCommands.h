#pragma once
#include <QStringList>

// The subcommands of veltora-batch: each takes its own arguments (without the subcommand's
// name), writes its result on stdout and answers the process's exit code.
int batchPrint(const QStringList &args);
int batchFax(const QStringList &args);
