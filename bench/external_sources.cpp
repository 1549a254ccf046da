// External data sources: opening a 1,000,000-row delimited file and a 1,000,000-row SQLite table
// through the host's data connection and moving to the last record (goal: under 1 s each), then
// 3,000 labels printed by veltora-batch from a PostgreSQL table and from the same rows in a CSV
// file, side by side (goal: PostgreSQL within 10 % of CSV). The server is a private one, as the
// tests start it.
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
constexpr int kLabels = 3000;

QByteArray csvRows(int rows) {
    QByteArray csv = "NOME;CIDADE;CODIGO\n";
    csv.reserve(rows * 40);
    for (int i = 1; i <= rows; ++i)
        csv += QStringLiteral("Pessoa %1;Cidade %2;C%3\n").arg(i).arg(i % 97).arg(i, 7, 10, QChar(u'0')).toLatin1();
    return csv;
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

double printRun(const QString &document, const QString &source, const QString &pdf) {
    QElapsedTimer clock;
    clock.start();
    QProcess batch;
    batch.start(QCoreApplication::applicationDirPath() + QStringLiteral("/veltora-batch"),
                {QStringLiteral("print"), document, QStringLiteral("--data"), source, QStringLiteral("--output"), pdf});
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
    {
        QFile f(work.filePath(QStringLiteral("grande.csv")));
        f.open(QIODevice::WriteOnly);
        f.write(csvRows(kRows));
    }
    writeSqlite(work.filePath(QStringLiteral("grande.sqlite")), kRows);
    SourceDefinition csv;
    csv.name = QStringLiteral("grande-csv");
    csv.file = work.filePath(QStringLiteral("grande.csv"));
    NamedSources::save(csv);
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
    }

    PrivatePostgres server;
    if (!server.started()) {
        std::printf("| PostgreSQL print | - | - | no server: %s |\n", qPrintable(server.problem()));
        return 0;
    }
    server.execute(QStringLiteral("CREATE TABLE pessoas AS SELECT 'Pessoa ' || i AS \"NOME\", 'Cidade ' || (i % 97) AS \"CIDADE\", "
                                  "'C' || lpad(i::text, 7, '0') AS \"CODIGO\" FROM generate_series(1, %1) AS i ORDER BY i").arg(kLabels));
    // The batch tool has no keyring here: libpq's own password variable serves.
    qputenv("PGPASSWORD", PrivatePostgres::Password);
    const SourceDefinition pg = server.source(QStringLiteral("pg"), QStringLiteral("pessoas"));
    NamedSources::save(pg);
    {
        QFile f(work.filePath(QStringLiteral("pequeno.csv")));
        f.open(QIODevice::WriteOnly);
        f.write(csvRows(kLabels));
    }
    SourceDefinition small;
    small.name = QStringLiteral("pequeno-csv");
    small.file = work.filePath(QStringLiteral("pequeno.csv"));
    NamedSources::save(small);
    const QString document = work.filePath(QStringLiteral("etiquetas.etq"));
    QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/bench-make-document"), {document});
    // A first run warms the fonts and the page cache; then each source twice, alternating, the
    // faster of its two runs counted.
    printRun(document, small.name, work.filePath(QStringLiteral("warm.pdf")));
    double fromCsv = 1e9, fromPg = 1e9;
    for (int round = 0; round < 2; ++round) {
        fromCsv = std::min(fromCsv, printRun(document, small.name, work.filePath(QStringLiteral("csv.pdf"))));
        fromPg = std::min(fromPg, printRun(document, pg.name, work.filePath(QStringLiteral("pg.pdf"))));
    }
    std::printf("| print %d labels from CSV | %.2f | | |\n", kLabels, fromCsv);
    std::printf("| print %d labels from PostgreSQL | %.2f | | within 10 %% of CSV: %+.1f %% |\n", kLabels, fromPg,
                (fromPg / fromCsv - 1) * 100);
    return 0;
}
