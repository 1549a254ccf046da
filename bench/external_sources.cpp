// External data sources: opening a 1,000,000-row delimited file and a 1,000,000-row SQLite table
// through the host's data connection, counting their records' copies as a preview does before it
// opens and moving to the last record (goal: under 1 s each); page 1 and the last page of a run
// over each printed by veltora-batch (goal: SQLite within 2x of CSV); then the same pages and a
// middle one from a 100,000-row PostgreSQL table and the same rows in a CSV file, and 3,000
// labels printed from each (goal: PostgreSQL within 10 % of CSV). The server is a private one,
// as the tests start it.
// Usage: bench-external-sources   (needs bench-make-document and veltora-batch beside it)
#include "host/records/TSimpleCadDs.h"
#include "host/sources/NamedSources.h"
#include "platform/com/Bstr.h"
#include "tests/sources/PrivatePostgres.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kRows = 1000000;
constexpr int kServerRows = 100000;
constexpr int kLabels = 3000;
constexpr int kLabelsPerPage = 30;  // the benchmark document's Letter sheet
constexpr int kPageRounds = 21;
constexpr int kRunRounds = 7;

double median(QList<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

QByteArray csvRows(int rows) {
    QByteArray csv = "NOME;CIDADE;CODIGO\n";
    csv.reserve(rows * 40);
    for (int i = 1; i <= rows; ++i)
        csv += QStringLiteral("Pessoa %1;Cidade %2;C%3\n").arg(i).arg(i % 97).arg(i, 7, 10, QChar(u'0')).toLatin1();
    return csv;
}

// A named source over a new CSV file of that many rows.
SourceDefinition csvSource(const QTemporaryDir &work, const QString &name, int rows) {
    SourceDefinition d;
    d.name = name;
    d.file = work.filePath(name + QStringLiteral(".csv"));
    QFile f(d.file);
    f.open(QIODevice::WriteOnly);
    f.write(csvRows(rows));
    NamedSources::save(d);
    return d;
}

// A named source over a new table of the server with the same rows as csvRows gives.
SourceDefinition serverSource(PrivatePostgres &server, const QString &name, const QString &table, int rows) {
    server.execute(QStringLiteral("CREATE TABLE %1 AS SELECT 'Pessoa ' || i AS \"NOME\", 'Cidade ' || (i % 97) AS \"CIDADE\", "
                                  "'C' || lpad(i::text, 7, '0') AS \"CODIGO\" FROM generate_series(1, %2) AS i ORDER BY i")
                       .arg(table)
                       .arg(rows));
    const SourceDefinition d = server.source(name, table);
    NamedSources::save(d);
    return d;
}

void writeSqlite(const QString &file, int rows) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE pessoas (NOME TEXT, CIDADE TEXT, CODIGO TEXT)"));
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO pessoas VALUES (?, ?, ?)"));
        for (int i = 1; i <= rows; ++i) {
            q.addBindValue(QStringLiteral("Pessoa %1").arg(i));
            q.addBindValue(QStringLiteral("Cidade %1").arg(i % 97));
            q.addBindValue(QStringLiteral("C%1").arg(i, 7, 10, QChar(u'0')));
            q.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}

// Opens the source through the data connection as the designer does (its fields, the first
// record) and moves to the last record; answers the seconds and the last record's NOME.
double openAndLast(const QString &source, QString &lastName, double &cpuSeconds) {
    auto connection = TSimpleCadDs::create();
    QElapsedTimer clock;
    clock.start();
    const std::clock_t cpu = std::clock();
    plat::Bstr name(source), display, detail, empty, value;
    connection->GetDataField(name.get(), 0, display.out(), detail.out());
    connection->DataFetch(name.get(), empty.get(), daFirst, value.out());
    connection->DataFetch(name.get(), empty.get(), daLast, value.out());
    plat::Bstr field(QStringLiteral("NOME")), last;
    connection->DataFetch(name.get(), field.get(), daFetch, last.out());
    const double seconds = clock.nsecsElapsed() / 1e9;
    cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    lastName = last.toString();
    return seconds;
}

// As the preview and the print do before a run: the copies of every record, at once.
double countCopies(const QString &source, size_t &records) {
    auto connection = TSimpleCadDs::create();
    QElapsedTimer clock;
    clock.start();
    plat::Bstr name(source), display, detail, empty, value;
    connection->GetDataField(name.get(), 0, display.out(), detail.out());
    connection->DataFetch(name.get(), empty.get(), daFirst, value.out());
    std::vector<int> copies;
    static_cast<IRecordCounts &>(*connection.get()).RecordCopies(name.get(), copies);
    records = copies.size();
    return clock.nsecsElapsed() / 1e9;
}

double printRun(const QString &document, const QString &source, const QString &pdf, const QString &pages = {}) {
    QElapsedTimer clock;
    clock.start();
    QProcess batch;
    QStringList arguments{QStringLiteral("print"), document, QStringLiteral("--data"), source, QStringLiteral("--output"), pdf};
    if (!pages.isEmpty()) arguments << QStringLiteral("--pages") << pages;
    batch.start(QCoreApplication::applicationDirPath() + QStringLiteral("/veltora-batch"), arguments);
    batch.waitForFinished(-1);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (batch.exitCode() != 0) std::fprintf(stderr, "%s\n", batch.readAllStandardError().constData());
    return seconds;
}

}  // namespace

int main(int argc, char *argv[]) {
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", work.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);

    std::printf("| work | wall s | CPU s | goal |\n|---|---|---|---|\n");
    const SourceDefinition csv = csvSource(work, QStringLiteral("grande-csv"), kRows);
    writeSqlite(work.filePath(QStringLiteral("grande.sqlite")), kRows);
    SourceDefinition sqlite;
    sqlite.name = QStringLiteral("grande-sqlite");
    sqlite.kind = SourceDefinition::Kind::SQLite;
    sqlite.file = work.filePath(QStringLiteral("grande.sqlite"));
    sqlite.table = QStringLiteral("pessoas");
    NamedSources::save(sqlite);
    for (const QString &source : {csv.name, sqlite.name}) {
        QString last;
        double cpu = 0;
        const double seconds = openAndLast(source, last, cpu);
        std::printf("| %s: open 1,000,000 rows, go to the last (%s) | %.3f | %.3f | < 1 |\n", qPrintable(source),
                    qPrintable(last), seconds, cpu);
        size_t records = 0;
        const double counting = countCopies(source, records);
        std::printf("| %s: count the copies of %zu records (before a preview opens) | %.3f | | < 1 |\n", qPrintable(source),
                    records, counting);
    }
    const QString document = work.filePath(QStringLiteral("etiquetas.etq"));
    QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/bench-make-document"), {document});
    printRun(document, csv.name, work.filePath(QStringLiteral("warm.pdf")), QStringLiteral("1"));
    // One page of a run over every record: the records counted, the page reached and drawn. The
    // sources take turns, the median run of each counted, and the median of the ratios of the
    // runs taken together: a run of a tenth of a second is mostly noise.
    const auto pageTimes = [&](const QStringList &sources, int rows, const QStringList &pages) {
        QList<QList<QList<double>>> times(sources.size(), QList<QList<double>>(pages.size()));
        for (int round = 0; round < kPageRounds; ++round)
            for (qsizetype p = 0; p < pages.size(); ++p)
                for (qsizetype s = 0; s < sources.size(); ++s)
                    times[s][p] << printRun(document, sources[s], work.filePath(QStringLiteral("pagina.pdf")), pages[p]);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            for (qsizetype s = 0; s < sources.size(); ++s) {
                QList<double> ratios;
                for (int round = 0; round < kPageRounds; ++round) ratios << times[s][p][round] / times[0][p][round];
                std::printf("| %s: print page %s of %d records | %.3f | | %s |\n", qPrintable(sources[s]), qPrintable(pages[p]), rows,
                            median(times[s][p]),
                            s == 0 ? "" : qPrintable(QStringLiteral("%1x of %2").arg(median(ratios), 0, 'f', 2).arg(sources[0])));
            }
        }
    };
    const int lastPage = (kRows + kLabelsPerPage - 1) / kLabelsPerPage;
    pageTimes({csv.name, sqlite.name}, kRows, {QStringLiteral("1"), QString::number(lastPage)});

    PrivatePostgres server;
    if (!server.started()) {
        std::printf("| PostgreSQL print | - | - | no server: %s |\n", qPrintable(server.problem()));
        return 0;
    }
    // The batch tool has no keyring here: libpq's own password variable serves.
    qputenv("PGPASSWORD", PrivatePostgres::Password);
    const SourceDefinition pg = serverSource(server, QStringLiteral("pg"), QStringLiteral("pessoas"), kLabels);
    const SourceDefinition small = csvSource(work, QStringLiteral("pequeno-csv"), kLabels);
    const SourceDefinition pgMany = serverSource(server, QStringLiteral("pg-100000"), QStringLiteral("muitas"), kServerRows);
    const SourceDefinition medium = csvSource(work, QStringLiteral("csv-100000"), kServerRows);
    const int serverPages = (kServerRows + kLabelsPerPage - 1) / kLabelsPerPage;
    // In this process, where the server's client library is loaded by the first opening only.
    for (int round = 0; round < 2; ++round)
        for (const QString &source : {medium.name, pgMany.name}) {
            QString last;
            double cpu = 0;
            const double seconds = openAndLast(source, last, cpu);
            std::printf("| %s: open 100,000 rows, go to the last (%s)%s | %.4f | %.4f | |\n", qPrintable(source), qPrintable(last),
                        round == 0 ? ", first time" : "", seconds, cpu);
        }
    pageTimes({medium.name, pgMany.name}, kServerRows,
              {QStringLiteral("1"), QString::number(serverPages / 2), QString::number(serverPages)});
    // A first run warms the fonts and the page cache; then the sources take turns, the median of
    // each counted.
    printRun(document, small.name, work.filePath(QStringLiteral("warm.pdf")));
    QList<double> csvRuns, pgRuns;
    for (int round = 0; round < kRunRounds; ++round) {
        csvRuns << printRun(document, small.name, work.filePath(QStringLiteral("csv.pdf")));
        pgRuns << printRun(document, pg.name, work.filePath(QStringLiteral("pg.pdf")));
    }
    const double fromCsv = median(csvRuns), fromPg = median(pgRuns);
    std::printf("| print %d labels from CSV | %.3f | | |\n", kLabels, fromCsv);
    std::printf("| print %d labels from PostgreSQL | %.3f | | within 10 %% of CSV: %+.1f %% |\n", kLabels, fromPg,
                (fromPg / fromCsv - 1) * 100);
    return 0;
}
