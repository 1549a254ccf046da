// veltora-batch print and fax, run as the user runs them, read back with the PDF and barcode tools.
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "host/sources/NamedSources.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "tests/printing/RollStockFixture.h"
#include "tests/sources/PrivatePostgres.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {

struct Outcome {
    // Stays -1 when the process crashed or did not end normally.
    int code = -1;
    QString out, err;
};

Outcome run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    // Waits up to five minutes. The output is read after the wait, however the process ended.
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Runs the built tool from the program folder.
Outcome batch(const QStringList &args) { return run(testing_support::programDir() + QStringLiteral("/veltora-batch"), args); }

// The tool started with its stderr on a terminal of the test's own, as from a shell: it shows its
// progress there, so the test can act at a known moment of the run while the tool is held still.
class TerminalBatch {
public:
    explicit TerminalBatch(const QStringList &args) {
        int terminal = -1;
        // When no terminal can be opened, the process is never started and FMaster stays -1, so
        // waitFor and finish then read nothing.
        if (::openpty(&FMaster, &terminal, nullptr, nullptr, nullptr) != 0) return;
        // Runs in the child before the tool starts: only stderr goes to the terminal, while stdout
        // stays the pipe that QProcess reads.
        FProcess.setChildProcessModifier([terminal] { ::dup2(terminal, STDERR_FILENO); });
        // Once started, the parent closes its own copy of the terminal side, so after the tool
        // exits, a read of FMaster fails and readSome answers false.
        FProcess.start(testing_support::programDir() + QStringLiteral("/veltora-batch"), args);
        ::close(terminal);
    }
    ~TerminalBatch() {
        // A tool still running is sent SIGCONT in case the test paused it, then killed and waited
        // for.
        if (FProcess.state() != QProcess::NotRunning) {
            resume();
            FProcess.kill();
            FProcess.waitForFinished();
        }
        if (FMaster >= 0) ::close(FMaster);
    }
    // Reads the terminal until it shows Text; false when the tool ended first or took too long.
    bool waitFor(const QString &Text) {
        QElapsedTimer clock;
        clock.start();
        // Everything read is kept in FShown, so text split across two reads is still found. The 60
        // s limit is checked only between reads, and each read waits up to one second.
        while (!FShown.contains(Text.toUtf8())) {
            // A second without any output also ends the wait with false.
            if (clock.elapsed() > 60000 || !readSome(1000)) return false;
        }
        return true;
    }
    // SIGSTOP freezes the whole process at once until resume sends SIGCONT.
    void pause() { ::kill(pid_t(FProcess.processId()), SIGSTOP); }
    void resume() { ::kill(pid_t(FProcess.processId()), SIGCONT); }
    // Lets the tool end: its exit code, its standard output and what the terminal showed.
    Outcome finish() {
        // Waits up to two minutes, then reads the terminal in 100 ms slices until a poll times out
        // or a read fails, so the last progress and error lines are collected.
        FProcess.waitForFinished(120000);
        while (readSome(100)) {
        }
        // err here is what the terminal showed, since stderr never reached QProcess.
        return {FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1,
                QString::fromUtf8(FProcess.readAllStandardOutput()), QString::fromUtf8(FShown)};
    }

private:
    bool readSome(int Ms) {
        pollfd ready{FMaster, POLLIN, 0};
        // poll answers 0 on a timeout and -1 on an error. Both of these, like a read of 0 or -1
        // bytes, answer false.
        if (FMaster < 0 || ::poll(&ready, 1, Ms) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
        if (n <= 0) return false;
        FShown.append(buffer, n);
        return true;
    }

    QProcess FProcess;
    int FMaster = -1;
    QByteArray FShown;
};

class BatchPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Record layouts and the stock catalogue are loaded before any test builds a document that
        // looks up a stock model.
        LoadRecordLayouts();
        RefreshStockCatalog();
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // A Letter sheet of Avery 5160 labels: a text (by default of two fields), a Code 128 and a QR
    // Code of a third field.
    QString makeDocument(const QString &text = QStringLiteral("«NOME» «CIDADE»")) {
        veltora::TObjectManager document;
        TLayoutManager &layout = document.Layout();
        // Takes the first catalogue family whose model list has the model, then sets the page to
        // Letter, 215.9 by 279.4 mm.
        for (const TDocTypeInfo &family : StockCatalog()) {
            layout.SelectCatalog(family.Name);
            if (layout.ListModels().contains(QStringLiteral("Avery 5160"))) {
                layout.SelectModel(QStringLiteral("Avery 5160"));
                break;
            }
        }
        layout.PageWidth = 215.9;
        layout.PageHeight = 279.4;
        // Each object is created with a placeholder rectangle and then given its millimetre bounds
        // from mm. Its base size is set to the same width and height.
        auto place = [&](uint8_t kind, const QString &data, QRect mm) {
            veltora::TDragObj *object = document.CreateObject(kind, QRect(0, 0, 40, 10), data, false);
            object->SetMmBounds(mm.x(), mm.y(), mm.width(), mm.height());
            object->SetMmBaseSize(mm.width(), mm.height());
            return object;
        };
        place(veltora::okTextBox, text, QRect(200, 150, 4000, 700));
        auto *code128 = place(veltora::okBarcode, QString(), QRect(200, 900, 4000, 1400));
        // Both barcodes encode the CODIGO field, which makeCsv fills as C plus a zero-padded
        // number.
        static_cast<veltora::TObj_Barcode *>(code128->Data())->SetCode(7, QStringLiteral("«CODIGO»"));
        auto *qr = place(veltora::okBarcode, QString(), QRect(4400, 150, 2100, 2100));
        static_cast<veltora::TObj_Barcode *>(qr->Data())->SetCode(13, QStringLiteral("«CODIGO»"));
        const QString file = path(QStringLiteral("etiquetas.etq"));
        document.SaveToFile(file, false);
        return file;
    }

    QString makeCsv(int records) {
        // Semicolon-separated, with a header row. Record i has city i % 7 and code C plus i padded
        // with zeros to five digits: i = 10 gives "Pessoa 10;Cidade 3;C00010".
        QByteArray csv = "NOME;CIDADE;CODIGO\n";
        for (int i = 1; i <= records; ++i)
            csv += QStringLiteral("Pessoa %1;Cidade %2;C%3\n").arg(i).arg(i % 7).arg(i, 5, 10, QChar(u'0')).toUtf8();
        // The file name is always the same, so a second call within one test overwrites the first
        // file.
        const QString file = path(QStringLiteral("dados.csv"));
        testing_support::writeFile(file, csv);
        return file;
    }

    QString pageText(const QString &pdf, int page) {
        // Extracts that page alone, keeping the layout, prints it to stdout ("-") and answers it
        // through Outcome.out.
        return run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .out;
    }

    QTemporaryDir dir;
};

TEST_F(BatchPrintTest, MergedSheetsCarryEveryRecordOnItsPage) {
    const QString document = makeDocument();
    const QString csv = makeCsv(35);
    const QString pdf = path(QStringLiteral("saida.pdf"));
    const Outcome r = batch({QStringLiteral("print"), document, QStringLiteral("--csv"), csv, QStringLiteral("--output"), pdf});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // At 30 labels a sheet, 35 records fill one page and put 5 on a second.
    EXPECT_EQ(r.out, QStringLiteral("35 itens impressos em 2 páginas\n"));
    const Outcome info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))));
    // The sheet is the stock's Letter page: 612 x 792 points.
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Page size:\\s+61[12]\\.?\\d* x 79[12]"))))
        << info.out.toStdString();
    const QString first = pageText(pdf, 1), second = pageText(pdf, 2);
    for (int i = 1; i <= 35; ++i) {
        const QString name = QStringLiteral("Pessoa %1 Cidade %2").arg(i).arg(i % 7);
        // Records 1 to 30 must be on page 1 only, and 31 to 35 on page 2 only. The trailing
        // newline or space keeps a name from matching only as the start of a longer text.
        EXPECT_EQ(first.contains(name + u'\n') || first.contains(name + u' '), i <= 30) << i;
        EXPECT_EQ(second.contains(name + u'\n') || second.contains(name + u' '), i > 30) << i;
    }
    // Every barcode of a page decodes at 300 dpi: 30 Code 128 and 30 QR Codes on the first.
    const QString image = path(QStringLiteral("pagina"));
    // Rasterises page 1 in grey at 300 dpi into a single file. With -singlefile, the tool names it
    // pagina.pgm.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-gray"),
                                     QStringLiteral("-singlefile"), pdf, image});
    const Outcome decoded = run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), image + QStringLiteral(".pgm")});
    QStringList code128, qr;
    for (const QString &line : decoded.out.split(u'\n', Qt::SkipEmptyParts)) {
        // The prefixes are 9 and 8 characters long, and what follows each is the decoded text.
        if (line.startsWith(QStringLiteral("CODE-128:"))) code128 << line.mid(9);
        if (line.startsWith(QStringLiteral("QR-Code:"))) qr << line.mid(8);
    }
    // Sorted because the decoder reports codes in image order, not record order.
    code128.sort();
    qr.sort();
    QStringList expected;
    // C00001 to C00030, the codes of the 30 records on the first sheet.
    for (int i = 1; i <= 30; ++i) expected << QStringLiteral("C%1").arg(i, 5, 10, QChar(u'0'));
    EXPECT_EQ(code128, expected);
    EXPECT_EQ(qr, expected);
}

TEST_F(BatchPrintTest, NamedExternalSourcesPrintLikeRecordFiles) {
    const QString document = makeDocument();
    makeCsv(3);
    // Registers the three-record CSV under the name "planilha".
    SourceDefinition text;
    text.name = QStringLiteral("planilha");
    text.file = path(QStringLiteral("dados.csv"));
    NamedSources::save(text);
    {
        // The block closes the database and lets db go out of scope before removeDatabase, so no
        // connection object is still in use when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("batch-sqlite"));
        db.setDatabaseName(path(QStringLiteral("loja.sqlite")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE pessoas (NOME TEXT, CIDADE TEXT, CODIGO TEXT, Copias INT)")));
        // Copias makes Banco 1 print twice, so two rows give the 3 items that the case expects.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO pessoas VALUES ('Banco 1', 'Recife', 'B1', 2), ('Banco 2', 'Natal', 'B2', 1)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("batch-sqlite"));
    SourceDefinition sqlite;
    sqlite.name = QStringLiteral("loja");
    sqlite.kind = SourceDefinition::Kind::SQLite;
    sqlite.file = path(QStringLiteral("loja.sqlite"));
    sqlite.table = QStringLiteral("pessoas");
    NamedSources::save(sqlite);
    const struct {
        QString source;
        QString printed;
        QStringList texts;
    } cases[] = {
        {QStringLiteral("planilha"), QStringLiteral("3 itens impressos em 1 páginas\n"),
         {QStringLiteral("Pessoa 1 Cidade 1"), QStringLiteral("Pessoa 3 Cidade 3")}},
        {QStringLiteral("loja"), QStringLiteral("3 itens impressos em 1 páginas\n"),
         {QStringLiteral("Banco 1 Recife"), QStringLiteral("Banco 2 Natal")}},
    };
    for (const auto &c : cases) {
        const QString pdf = path(c.source + QStringLiteral(".pdf"));
        const Outcome r = batch({QStringLiteral("print"), document, QStringLiteral("--data"), c.source, QStringLiteral("--output"), pdf});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.printed);
        const QString page = pageText(pdf, 1);
        for (const QString &t : c.texts) EXPECT_TRUE(page.contains(t)) << t.toStdString() << page.toStdString();
    }
    // The run stops with the source's name and the cause when it cannot be read.
    QFile::remove(path(QStringLiteral("loja.sqlite")));
    const Outcome r = batch({QStringLiteral("print"), document, QStringLiteral("--data"), QStringLiteral("loja"),
                             QStringLiteral("--output"), path(QStringLiteral("falha.pdf"))});
    EXPECT_EQ(r.code, 1);
    // The message must carry both the source's name and the missing file's path, and no PDF may be
    // left behind.
    EXPECT_TRUE(r.err.contains(QStringLiteral("loja")) && r.err.contains(QStringLiteral("loja.sqlite"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("falha.pdf"))));
    NamedSources::remove(QStringLiteral("planilha"));
    NamedSources::remove(QStringLiteral("loja"));
}

// A table of a PostgreSQL server of the test's own prints as the record files do, the copies from
// its "Copias" column; the password reaches the driver through libpq's own variable.
TEST_F(BatchPrintTest, APostgresTablePrintsLikeRecordFiles) {
    PrivatePostgres server;
    // Skips rather than fails when no private server could be started on this machine.
    if (!server.started()) GTEST_SKIP() << "no private PostgreSQL server: " << server.problem().toStdString();
    ASSERT_TRUE(server.execute(QStringLiteral("CREATE TABLE clientes (\"NOME\" text, \"CIDADE\" text, \"CODIGO\" text, "
                                              "\"Copias\" int); INSERT INTO clientes VALUES ('Servidor 1', 'Olinda', 'S1', 2), "
                                              "('Servidor 2', 'Caruaru', 'S2', 1)")))
        << server.problem().toStdString();
    const QString document = makeDocument();
    const SourceDefinition table = server.source(QStringLiteral("servidor"), QStringLiteral("clientes"));
    NamedSources::save(table);
    // The password is in the environment only for the tool's run. It is cleared right after,
    // before any assertion can end the test.
    qputenv("PGPASSWORD", PrivatePostgres::Password);
    const QString pdf = path(QStringLiteral("servidor.pdf"));
    const Outcome r = batch({QStringLiteral("print"), document, QStringLiteral("--data"), table.name, QStringLiteral("--output"), pdf});
    qunsetenv("PGPASSWORD");
    NamedSources::remove(table.name);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("3 itens impressos em 1 páginas\n"));
    const QString page = pageText(pdf, 1);
    // With Copias 2 and 1, the first row prints twice and the second once, giving 3 items.
    EXPECT_EQ(page.count(QStringLiteral("Servidor 1 Olinda")), 2) << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("Servidor 2 Caruaru")), 1) << page.toStdString();
}

// Mended: a server that went away in the middle of a run ended it as a success, with a PDF cut
// where the rows stopped coming; one down when the run started failed it as a source without
// records. For the middle, the tool is held still at its first label while the server stops.
TEST_F(BatchPrintTest, AServerStoppedBeforeOrDuringTheRunFailsIt) {
    const struct {
        const char *what;
        bool duringRun;
    } cases[] = {{"during the run", true}, {"before the run", false}};
    // Each case starts its own server. GTEST_SKIP returns from the whole test, not just from the
    // current case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PrivatePostgres server;
        if (!server.started()) GTEST_SKIP() << "no private PostgreSQL server: " << server.problem().toStdString();
        // 3000 rows are far more than one sheet holds, so the run is still reading rows when the
        // server is stopped.
        ASSERT_TRUE(server.execute(QStringLiteral("CREATE TABLE muitos AS SELECT 'Linha ' || n AS \"NOME\", 'Cidade' AS \"CIDADE\", "
                                                  "'L' || n AS \"CODIGO\" FROM generate_series(1, 3000) AS n")))
            << server.problem().toStdString();
        const QString document = makeDocument();
        const SourceDefinition table = server.source(QStringLiteral("parado"), QStringLiteral("muitos"));
        NamedSources::save(table);
        // In the before-the-run case, the server stops before the tool starts, so the tool's very
        // first read fails.
        if (!c.duringRun) server.stop();
        qputenv("PGPASSWORD", PrivatePostgres::Password);
        const QString pdf = path(QStringLiteral("parado.pdf"));
        TerminalBatch tool({QStringLiteral("print"), document, QStringLiteral("--data"), table.name, QStringLiteral("--output"), pdf});
        // In the before-the-run case, printing is true without waiting. In the during-the-run
        // case, it holds only if the progress text " itens, página" appeared on the terminal.
        const bool printing = !c.duringRun || tool.waitFor(QStringLiteral(" itens, página"));
        if (c.duringRun && printing) {
            // The tool is frozen while the server stops and continues only afterwards, so the stop
            // always falls after its first label and before the rows run out.
            tool.pause();
            server.stop();
            tool.resume();
        }
        // Cleanup runs before any assertion, so a failed check leaves neither the named source nor
        // the password behind.
        const Outcome r = tool.finish();
        qunsetenv("PGPASSWORD");
        NamedSources::remove(table.name);
        ASSERT_TRUE(printing) << r.err.toStdString();
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        // Neither a success summary nor the no-record message may appear: the stop must be
        // reported as a read failure.
        EXPECT_FALSE(r.err.contains(QStringLiteral("itens impressos")));
        EXPECT_FALSE(r.err.contains(QStringLiteral("nenhum registro"))) << r.err.toStdString();
        // The source's name, once, then the cause on a line of its own.
        const QString named = QStringLiteral("Não foi possível ler a fonte de dados parado:");
        EXPECT_EQ(r.err.count(named), 1) << r.err.toStdString();
        const qsizetype at = r.err.indexOf(named);
        ASSERT_GE(at, 0) << r.err.toStdString();
        // The line after the one carrying the named message is the cause, and it must not be
        // blank.
        EXPECT_FALSE(r.err.mid(at).section(u'\n', 1, 1).trimmed().isEmpty()) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// Whatever else fails during a run fails it: here the printer's file cannot be written.
TEST_F(BatchPrintTest, AnOutputThatCannotBeWrittenFailsTheRun) {
    const QString document = makeDocument();
    const QString csv = makeCsv(40);
    // A plain file named arquivo stands where the output's folder would be, so arquivo/saida.pdf
    // cannot be created.
    testing_support::writeFile(path(QStringLiteral("arquivo")), "não é uma pasta");
    const QString pdf = path(QStringLiteral("arquivo/saida.pdf"));
    const Outcome r = batch({QStringLiteral("print"), document, QStringLiteral("--csv"), csv, QStringLiteral("--output"), pdf});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Não foi possível executar a impressão"))) << r.err.toStdString();
}

TEST_F(BatchPrintTest, ADocumentWithoutDataPrintsItsCopies) {
    const QString document = makeDocument();
    const QString pdf = path(QStringLiteral("copias.pdf"));
    const Outcome r = batch({QStringLiteral("print"), document, QStringLiteral("--copies"), QStringLiteral("31"),
                         QStringLiteral("--output"), pdf});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // At 30 labels a sheet, 31 copies need a second page.
    EXPECT_EQ(r.out, QStringLiteral("31 itens impressos em 2 páginas\n"));
}

// A roll of labels prints a page a label of the label's size, not on the sheet the tool would
// otherwise take the stock's.
TEST_F(BatchPrintTest, ARollOfLabelsPrintsAPageALabel) {
    // The roll catalogue object lives for the whole test, across the stock selection and the run
    // below.
    const roll_stock::RollCatalogue rolls;
    veltora::TObjectManager document;
    roll_stock::RollCatalogue::select(document.Layout(), roll_stock::kAddressLabel);
    veltora::TDragObj *text = document.CreateObject(veltora::okTextBox, QRect(0, 0, 40, 10), QStringLiteral("Rolo"), false);
    text->SetMmBounds(300, 300, 5000, 1500);
    text->SetMmBaseSize(5000, 1500);
    const QString file = path(QStringLiteral("rolo.etq"));
    document.SaveToFile(file, false);
    const QString pdf = path(QStringLiteral("rolo.pdf"));
    const Outcome r = batch({QStringLiteral("print"), file, QStringLiteral("--copies"), QStringLiteral("3"), QStringLiteral("--output"),
                             pdf, QStringLiteral("--program-dir"), plat::programDir()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Three copies give three pages of one label each, and each page must measure 89 by 28 mm.
    EXPECT_EQ(r.out, QStringLiteral("3 itens impressos em 3 páginas\n"));
    EXPECT_EQ(print_read_back::pageCount(pdf), 3);
    roll_stock::expectPageMm(pdf, QSizeF(89, 28));
}

TEST_F(BatchPrintTest, FailuresGiveTheSystemsMessage) {
    const QString document = makeDocument();
    testing_support::writeFile(path(QStringLiteral("vazio.csv")), "NOME;CIDADE;CODIGO\n");
    // Exit 1 for a failed run, 2 for wrong arguments (their message comes before the usage).
    const struct {
        QStringList args;
        QString message;
        int code;
    } cases[] = {
        {{QStringLiteral("--csv"), path(QStringLiteral("vazio.csv"))}, QStringLiteral("Não existe nenhum registro a ser impresso"), 1},
        {{QStringLiteral("--printer"), QStringLiteral("Nenhuma")}, QStringLiteral("Impressora Nenhuma não encontrada"), 1},
        {{QStringLiteral("--copies"), QStringLiteral("zero")}, QStringLiteral("Número de cópias inválido: zero"), 2},
        {{QStringLiteral("--pages"), QStringLiteral("3-1")}, QStringLiteral("Lista de páginas inválida: 3-1"), 2},
        {{QStringLiteral("--pages"), QStringLiteral("0")}, QStringLiteral("Lista de páginas inválida: 0"), 2},
        {{QStringLiteral("--pages"), QStringLiteral("2,x")}, QStringLiteral("Lista de páginas inválida: 2,x"), 2},
        {{QStringLiteral("--pages"), QStringLiteral("3")}, QStringLiteral("A página 3 não existe: a impressão vai até a página 1"), 1},
        {{QStringLiteral("--records"), QStringLiteral("5-2")}, QStringLiteral("Intervalo de registros inválido: 5-2"), 2},
        {{QStringLiteral("--records"), QStringLiteral("0-")}, QStringLiteral("Intervalo de registros inválido: 0-"), 2},
        {{QStringLiteral("--records"), QStringLiteral("1-2-3")}, QStringLiteral("Intervalo de registros inválido: 1-2-3"), 2},
        {{QStringLiteral("--records"), QStringLiteral("2-3")},
         QStringLiteral("--records pede um documento com fonte de dados (ou --data, --csv)"), 2},
    };
    // pdf is shared by every case and must never be created. Exit code 2 covers values the parser
    // refuses: bad copies, pages or record ranges, and --records on a document without a data
    // source. Exit code 1 covers failures met while running: an empty CSV, an unknown printer, or
    // page 3 of a run that has only one page.
    const QString pdf = path(QStringLiteral("falha.pdf"));
    for (const auto &c : cases) {
        // Only the --printer case leaves out --output, so that the named printer is looked up
        // rather than printing to the file.
        const bool toFile = !c.args.contains(QStringLiteral("--printer"));
        const Outcome r = batch(QStringList{QStringLiteral("print"), document} +
                                (toFile ? QStringList{QStringLiteral("--output"), pdf} : QStringList()) + c.args);
        EXPECT_EQ(r.code, c.code);
        // The message must be a whole line of stderr.
        EXPECT_TRUE(r.err.split(u'\n').contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // A missing document fails with exit code 1 and some message; the message text is not checked
    // here.
    const Outcome missing = batch({QStringLiteral("print"), path(QStringLiteral("nao-existe.etq"))});
    EXPECT_EQ(missing.code, 1);
    EXPECT_FALSE(missing.err.trimmed().isEmpty());
}

TEST_F(BatchPrintTest, ChosenPagesOfARunAreThoseOfTheWholeRun) {
    const QString document = makeDocument();
    // 95 records fill four sheets holding 30, 30, 30 and 5.
    const QString csv = makeCsv(95);
    const QString whole = path(QStringLiteral("inteira.pdf")), chosen = path(QStringLiteral("escolhidas.pdf"));
    ASSERT_EQ(batch({QStringLiteral("print"), document, QStringLiteral("--csv"), csv, QStringLiteral("--output"), whole}).code, 0);
    // Pages come out in the order asked, 4 then 2 then 3: 5 + 30 + 30 = 65 items on 3 pages. Each
    // page's text must equal that page of the whole run.
    const Outcome r = batch({QStringLiteral("print"), document, QStringLiteral("--csv"), csv, QStringLiteral("--pages"),
                             QStringLiteral("4,2-3"), QStringLiteral("--output"), chosen});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("65 itens impressos em 3 páginas\n"));
    EXPECT_EQ(pageText(chosen, 1), pageText(whole, 4));
    EXPECT_EQ(pageText(chosen, 2), pageText(whole, 2));
    EXPECT_EQ(pageText(chosen, 3), pageText(whole, 3));
    // Record 95 is the last one and has city 95 % 7 = 4, so it falls on page 4.
    EXPECT_TRUE(pageText(chosen, 1).contains(QStringLiteral("Pessoa 95 Cidade 4")));
}

// A serial number that reached paper is spent: after chosen pages the counter stands past the
// furthest number printed, and the numbers of the pages left out are a gap.
TEST_F(BatchPrintTest, ChosenPagesSpendTheirSerialNumbers) {
    const QString counters = plat::settingsFile(QStringLiteral("counters.ini"));
    QDir().mkpath(QFileInfo(counters).absolutePath());
    // The counter starts at 9197 with the mask L-0000, and the file uses CRLF line ends.
    testing_support::writeFile(counters, "[contadores]\r\nSERIE=9197\r\n[Mascaras]\r\nSERIE=L-0000\r\n");
    const QString document = makeDocument(QStringLiteral("«SERIE»"));
    const QString chosen = path(QStringLiteral("escolhidas.pdf")), next = path(QStringLiteral("seguinte.pdf"));
    // 120 copies with no data source make four sheets of 30 serial numbers, L-9197 to L-9316. Only
    // pages 3 and 2 are printed, in that order.
    const Outcome r = batch({QStringLiteral("print"), document, QStringLiteral("--copies"), QStringLiteral("120"),
                             QStringLiteral("--pages"), QStringLiteral("3,2"), QStringLiteral("--output"), chosen});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // 30 labels a sheet: page 2 holds L-9227 to L-9256, page 3 L-9257 to L-9286.
    EXPECT_TRUE(pageText(chosen, 1).contains(QStringLiteral("L-9286")));
    EXPECT_TRUE(pageText(chosen, 2).contains(QStringLiteral("L-9227")));
    // The counter stands at 9287, one past L-9286 on page 3, even though pages 1 and 4 were never
    // printed.
    EXPECT_EQ(plat::IniFile(counters).readInteger(QStringLiteral("Contadores"), QStringLiteral("SERIE"), 0), 9287);

    // A later run without --pages starts at L-9287, and page 1's L-9197 is not handed out again.
    ASSERT_EQ(batch({QStringLiteral("print"), document, QStringLiteral("--output"), next}).code, 0);
    const QString text = pageText(next, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("L-9287"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("L-9197")));
}

TEST_F(BatchPrintTest, ChosenRecordsAreTheOnlyOnesPrinted) {
    const QString document = makeDocument();
    const QString csv = makeCsv(95);
    const QString pdf = path(QStringLiteral("registros.pdf"));
    const Outcome r = batch({QStringLiteral("print"), document, QStringLiteral("--csv"), csv, QStringLiteral("--records"),
                             QStringLiteral("31-62"), QStringLiteral("--output"), pdf});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Records 31 to 62 are 32 items: 30 on the first sheet and 2 on the second.
    EXPECT_EQ(r.out, QStringLiteral("32 itens impressos em 2 páginas\n"));
    const QString first = pageText(pdf, 1), second = pageText(pdf, 2);
    // Record 31 has city 31 % 7 = 3. Record 30 (city 2) and record 63 (city 0) lie outside the
    // range and must not appear.
    EXPECT_TRUE(first.contains(QStringLiteral("Pessoa 31 Cidade 3"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("Pessoa 30 Cidade 2"))) << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Pessoa 62 Cidade 6"))) << second.toStdString();
    EXPECT_FALSE(second.contains(QStringLiteral("Pessoa 63 Cidade 0"))) << second.toStdString();
    // To the last record, and a chosen page of such a run.
    const Outcome rest = batch({QStringLiteral("print"), document, QStringLiteral("--csv"), csv, QStringLiteral("--records"),
                                QStringLiteral("90-"), QStringLiteral("--output"), pdf});
    ASSERT_EQ(rest.code, 0) << rest.err.toStdString();
    // "90-" is open-ended: records 90 to 95, 6 items on one sheet.
    EXPECT_EQ(rest.out, QStringLiteral("6 itens impressos em 1 páginas\n"));
    // Printing page 2 of the 31-62 run alone gives its 2 items and the same text as second, which
    // was read before pdf was overwritten.
    const Outcome page = batch({QStringLiteral("print"), document, QStringLiteral("--csv"), csv, QStringLiteral("--records"),
                                QStringLiteral("31-62"), QStringLiteral("--pages"), QStringLiteral("2"), QStringLiteral("--output"), pdf});
    ASSERT_EQ(page.code, 0) << page.err.toStdString();
    EXPECT_EQ(page.out, QStringLiteral("2 itens impressos em 1 páginas\n"));
    EXPECT_EQ(pageText(pdf, 1), second);
}

TEST_F(BatchPrintTest, FaxPagesAreListed) {
    const QString document = makeDocument();
    // The tool writes one file per page and lists their paths on stdout, one per line.
    const Outcome r = batch({QStringLiteral("fax"), document, QStringLiteral("--width"), QStringLiteral("800")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList files = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(files.size(), 1);
    QFile f(files[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The page file starts with the BMP signature "BM" and is removed once the check is done.
    EXPECT_TRUE(f.read(2) == "BM");
    f.close();
    QFile::remove(files[0]);
}

}  // namespace
