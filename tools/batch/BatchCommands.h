#pragma once
class QCommandLineParser;

// The subcommands of veltora-batch. Each declares its arguments and options on a parser (the
// help, the manual page and the parsing all come from that declaration) and runs on the parsed
// command line, returning the process's exit code: 0 done, 1 failed (the message is on stderr),
// 2 wrong arguments (it throws batch::UsageError).
namespace batch {

// info FILE: the document as one JSON object on stdout.
void defineInfo(QCommandLineParser &parser);
int runInfo(const QCommandLineParser &parser);

// render FILE OUT: the label into OUT by its extension (.png, .pdf, .svg when built with SVG), at
// --dpi N or with its longer side --size N pixels.
void defineRender(QCommandLineParser &parser);
int runRender(const QCommandLineParser &parser);

// print FILE: one print run, as the designer prints once its print dialog is confirmed with its
// defaults: data from --data or --csv, on --printer (its --paper and --source) or into --output.
void definePrint(QCommandLineParser &parser);
int runPrint(const QCommandLineParser &parser);

// fax FILE: the document rendered into fax pages; their file names on stdout.
void defineFax(QCommandLineParser &parser);
int runFax(const QCommandLineParser &parser);

// printers: the printers with the papers, paper sources and resolutions they offer.
void definePrinters(QCommandLineParser &parser);
int runPrinters(const QCommandLineParser &parser);

// stocks: the stock catalogue as one JSON object per model (--search TEXT filters it), or
// --import FILE|FOLDER: label templates into the user catalogue.
void defineStocks(QCommandLineParser &parser);
int runStocks(const QCommandLineParser &parser);

}  // namespace batch
