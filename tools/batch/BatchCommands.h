#pragma once
#include <QStringList>

// The subcommands of veltora-batch. Each takes the arguments after its name and returns the
// process's exit code: 0 done, 1 failed (the message is on stderr), 2 wrong arguments.
namespace batch {

// info FILE [--program-dir DIR]: the document as one JSON object on stdout.
int runInfo(const QStringList &args);

// render FILE OUT [--dpi N] [--program-dir DIR]: the label into OUT, by its extension: .png at N
// dots per inch (300 without --dpi), .pdf one page the size of the label, .svg when built with SVG.
int runRender(const QStringList &args);

// print FILE [--source NAME | --csv FILE.csv] [--output OUT.pdf | --printer NAME] [--copies N]:
// one print run, as the designer prints once its print dialog is confirmed with its defaults.
int runPrint(const QStringList &args);

// fax FILE [--width W]: the document rendered into fax pages; their file names on stdout.
int runFax(const QStringList &args);

}  // namespace batch
