// veltora-batch's command line as a user meets it: help and version on stdout, wrong arguments
// and failures on stderr with their exit codes, the printers and their papers.
#include "designer/Version.h"
#include "tests/printing/PrinterCupsSuite.h"
#include "tests/tools/BatchRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The subcommands that the top-level help must list, each of which must also answer --help on its
// own.
const QStringList Subcommands = {QStringLiteral("info"), QStringLiteral("render"), QStringLiteral("print"),
                                 QStringLiteral("fax"), QStringLiteral("printers"), QStringLiteral("stocks")};

// Sample documents shipped in the build's program folder, under arquivos.
QString sample(const QString &name) { return testing_support::programDir() + QStringLiteral("/arquivos/") + name; }

TEST(BatchCommandLine, HelpAndVersionGoToStandardOutput) {
    const BatchRun version = runBatch({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // The version line goes to stdout exactly as "veltora-batch <version>" plus a newline, with
    // nothing on stderr.
    EXPECT_EQ(version.out, QStringLiteral("veltora-batch %1\n").arg(veltora::version()).toUtf8());
    EXPECT_TRUE(version.err.isEmpty());

    const BatchRun tool = runBatch({QStringLiteral("--help")});
    EXPECT_EQ(tool.exitCode, 0);
    EXPECT_TRUE(tool.err.isEmpty());
    // Each subcommand must appear indented by two spaces at the start of a line and be followed by
    // a space, as in a command table.
    for (const QString &name : Subcommands)
        EXPECT_TRUE(tool.out.contains("\n  " + name.toUtf8() + ' ')) << name.toStdString() << tool.out.toStdString();

    // Each subcommand's help names it on the usage line and lists its own options.
    const QMap<QString, QStringList> options = {
        {QStringLiteral("render"), {QStringLiteral("--dpi"), QStringLiteral("--size")}},
        {QStringLiteral("print"),
         {QStringLiteral("--data"), QStringLiteral("--csv"), QStringLiteral("--output"), QStringLiteral("--printer"),
          QStringLiteral("--paper"), QStringLiteral("--source"), QStringLiteral("--pages"), QStringLiteral("--records"),
          QStringLiteral("--copies")}},
        {QStringLiteral("fax"), {QStringLiteral("--width")}},
        {QStringLiteral("stocks"), {QStringLiteral("--search"), QStringLiteral("--import")}},
    };
    for (const QString &name : Subcommands) {
        const BatchRun help = runBatch({name, QStringLiteral("--help")});
        EXPECT_EQ(help.exitCode, 0) << name.toStdString();
        EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
        const QString text = QString::fromUtf8(help.out);
        // The first line of each subcommand's help is its usage line and must name "veltora-batch
        // <subcommand>".
        EXPECT_TRUE(text.section(u'\n', 0, 0).contains(QStringLiteral("veltora-batch ") + name)) << text.toStdString();
        // Every subcommand also lists --program-dir. Subcommands absent from options, such as info
        // and printers, are checked for that option alone.
        for (const QString &option : options.value(name) + QStringList{QStringLiteral("--program-dir")})
            EXPECT_TRUE(text.contains(option)) << name.toStdString() << " " << option.toStdString();
    }
}

TEST(BatchCommandLine, WrongArgumentsExitWithTwoAndSayWhy) {
    const struct {
        QStringList args;
        QString message;  // a line of stderr; empty: any message
    } cases[] = {
        {{}, QStringLiteral("Informe um subcomando")},
        {{QStringLiteral("desenhar")}, QStringLiteral("Subcomando desconhecido: desenhar")},
        {{QStringLiteral("--nada")}, {}},
        {{QStringLiteral("info")}, QStringLiteral("Número de argumentos errado")},
        {{QStringLiteral("info"), sample(QStringLiteral("produto.etq")), QStringLiteral("--nada")}, {}},
        {{QStringLiteral("render"), sample(QStringLiteral("produto.etq")), QStringLiteral("x.png"), QStringLiteral("--dpi")}, {}},
        {{QStringLiteral("render"), sample(QStringLiteral("produto.etq")), QStringLiteral("x.png"), QStringLiteral("--size"),
          QStringLiteral("0")},
         QStringLiteral("--size pede um número de 1 a 4096: 0")},
        {{QStringLiteral("render"), sample(QStringLiteral("produto.etq")), QStringLiteral("x.png"), QStringLiteral("--size"),
          QStringLiteral("64"), QStringLiteral("--dpi"), QStringLiteral("72")},
         QStringLiteral("Use --dpi ou --size, não ambos")},
        {{QStringLiteral("print"), sample(QStringLiteral("produto.etq")), QStringLiteral("--data"), QStringLiteral("Pessoas"),
          QStringLiteral("--csv"), QStringLiteral("a.csv")},
         QStringLiteral("Use --data ou --csv, não ambos")},
        {{QStringLiteral("printers"), QStringLiteral("extra")}, QStringLiteral("Número de argumentos errado")},
    };
    // The cases cover a missing subcommand, an unknown subcommand or option, an option without its
    // value, an out-of-range size and pairs of options that exclude each other. Each must exit
    // with 2, print nothing on stdout and print something on stderr.
    for (const auto &c : cases) {
        const BatchRun r = runBatch(c.args);
        const std::string shown = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_TRUE(r.out.isEmpty()) << shown;
        EXPECT_FALSE(r.err.trimmed().isEmpty()) << shown;
        if (!c.message.isEmpty()) {
            // A given message must be a whole line of stderr, not just part of one.
            EXPECT_TRUE(r.err.split(u'\n').contains(c.message)) << shown << "\n" << r.err.toStdString();
        }
    }
}

// Unreadable inputs of several kinds: a missing file, a folder given as a document, and a missing
// CSV next to a readable document. Each must end with exit code 1 and name the path that failed in
// stderr.
TEST(BatchCommandLine, AFileThatCannotBeReadIsNamed) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nao-existe.etq"));
    const QString folder = dir.filePath(QStringLiteral("pasta.etq"));
    QDir().mkpath(folder);
    const QString csv = dir.filePath(QStringLiteral("sem-dados.csv"));
    const QString document = sample(QStringLiteral("endereco.etq"));
    const struct {
        QStringList args;
        QString path;
    } cases[] = {
        {{QStringLiteral("info"), missing}, missing},
        {{QStringLiteral("info"), folder}, folder},
        {{QStringLiteral("render"), missing, dir.filePath(QStringLiteral("x.png"))}, missing},
        {{QStringLiteral("print"), missing, QStringLiteral("--output"), dir.filePath(QStringLiteral("x.pdf"))}, missing},
        {{QStringLiteral("print"), document, QStringLiteral("--csv"), csv, QStringLiteral("--output"),
          dir.filePath(QStringLiteral("x.pdf"))},
         csv},
        {{QStringLiteral("fax"), folder}, folder},
    };
    for (const auto &c : cases) {
        const BatchRun r = runBatch(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.path)) << r.err.toStdString();
    }
    // Only regular files are counted, so the pasta.etq folder the test made does not count. No
    // subcommand may leave an output file behind after its failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "nothing written";
}

// The tool talks to the suite's private server: its CUPS_SERVER is in this process's environment.
class BatchPrinters : public PrinterCupsSuite {};

TEST_F(BatchPrinters, ListsEachPrinterWithWhatItOffers) {
    const BatchRun r = runBatch({QStringLiteral("printers")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = QString::fromUtf8(r.out);
    // The private queue (the default) and the built-in file printer, each with its own lists.
    const qsizetype queue = text.indexOf(QStringLiteral("PDF (CUPS) (padrão)\n"));
    // The multiline "^PDF\n" finds a line that is exactly "PDF", the file printer's header, and
    // not the "PDF (CUPS)" line.
    const qsizetype files = text.indexOf(QRegularExpression(QStringLiteral("^PDF\\n"), QRegularExpression::MultilineOption));
    ASSERT_GE(queue, 0) << text.toStdString();
    ASSERT_GE(files, 0) << text.toStdString();
    // The queue's block runs from its header up to the file printer's header when that comes after
    // it, or else to the end. This way, lines listed under the file printer cannot satisfy the
    // checks below.
    const QString queuePart = queue < files ? text.mid(queue, files - queue) : text.mid(queue);
    // Entries under a printer are indented by four spaces and matched as whole lines. Letter's
    // size is written with a decimal comma.
    for (const QString &line : {QStringLiteral("    A4 (210 x 297 mm)"), QStringLiteral("    Letter (215,9 x 279,4 mm)"),
                                QStringLiteral("    Bandeja superior"), QStringLiteral("    Alimentação manual"),
                                QStringLiteral("    300 x 300 dpi")})
        EXPECT_TRUE(queuePart.split(u'\n').contains(line)) << line.toStdString() << "\n" << queuePart.toStdString();
}

TEST_F(BatchPrinters, PrintsOnTheNamedPaperAndSource) {
    const BatchRun r = runBatch({QStringLiteral("print"), sample(QStringLiteral("produto.etq")), QStringLiteral("--printer"),
                                 QStringLiteral("PDF (CUPS)"), QStringLiteral("--paper"), QStringLiteral("letter"),
                                 QStringLiteral("--source"), QStringLiteral("Alimentação manual")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The job passes through the private server, which writes the PDF. An empty path means none
    // arrived, and the server's log is shown instead.
    const QString pdf = s_server->waitForOutput();
    ASSERT_FALSE(pdf.isEmpty()) << s_server->logTail().toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    // Letter is 8.5 by 11 inches, which is 612 by 792 points at 72 points an inch, so this shows
    // the named paper reached the output.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792"))));

    const struct {
        QString option, value, message;
    } refused[] = {
        {QStringLiteral("--paper"), QStringLiteral("A9"), QStringLiteral("O papel A9 não existe na impressora PDF (CUPS)")},
        {QStringLiteral("--source"), QStringLiteral("Gaveta"),
         QStringLiteral("A origem de papel Gaveta não existe na impressora PDF (CUPS)")},
    };
    // A paper or source that the printer does not offer fails the run with exit code 1 and a
    // stderr line naming both that paper or source and the printer.
    for (const auto &c : refused) {
        const BatchRun bad = runBatch({QStringLiteral("print"), sample(QStringLiteral("produto.etq")), QStringLiteral("--printer"),
                                       QStringLiteral("PDF (CUPS)"), c.option, c.value});
        EXPECT_EQ(bad.exitCode, 1);
        EXPECT_TRUE(bad.err.split(u'\n').contains(c.message)) << bad.err.toStdString();
    }
}

}  // namespace
