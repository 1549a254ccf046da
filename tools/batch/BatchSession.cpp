/*
 * Builds a print session that runs without a display. The constructor rejects giving both data
 * options, installs a scripted user interaction so the run's messages are recorded and not asked,
 * loads the document and picks a data connection: the CSV file, the named or stored record source,
 * or none. It then wires the counters, the field resolver and the print engine to that connection.
 * The document's data and field-info callbacks forward to the same resolver, so the engine's
 * lookups share its counters and connection. The destructor clears the data callback and the
 * installed interaction.
 */
#include "tools/batch/BatchSession.h"

#include "host/records/CsvDataConnection.h"
#include "host/records/TSimpleCadDs.h"
#include "platform/Error.h"
#include "tools/batch/BatchSupport.h"

#include <QCommandLineParser>
#include <QFileInfo>

void BatchSession::DefineDataOptions(QCommandLineParser &parser) {
    parser.addOption({QStringLiteral("data"),
                      QStringLiteral("Usa o cadastro NOME (por exemplo Pessoas ou Produtos) ou a fonte externa NOME como fonte de dados."),
                      QStringLiteral("NOME")});
    parser.addOption({QStringLiteral("csv"),
                      QStringLiteral("Usa o arquivo CSV como fonte de dados: a primeira linha dá os nomes dos campos, "
                                     "separados por vírgula ou ponto e vírgula; uma coluna Copias dá as cópias de cada "
                                     "linha."),
                      QStringLiteral("ARQUIVO.csv")});
}

BatchSession::BatchSession(const QString &fileName, const QCommandLineParser &parser) {
    // This check runs before any file is touched, so passing both options fails as a usage error
    // even when the files are missing.
    batch::refuseBoth(parser, QStringLiteral("data"), QStringLiteral("csv"));
    const QString source = parser.value(QStringLiteral("data"));
    const QString csv = parser.value(QStringLiteral("csv"));

    // The interaction is installed before loading so messages raised by LoadFromFile are recorded
    // too. FUser keeps the raw pointer, taken before the unique_ptr is moved into plat::setUi.
    auto user = std::make_unique<plat::ScriptedUserInteraction>();
    FUser = user.get();
    plat::setUi(std::move(user));

    // Checking first gives an error that names the path, instead of leaving the message to the
    // loader.
    batch::requireReadableFile(fileName);
    FDocument.LoadFromFile(fileName, false, false, false);
    // CSV takes precedence. With neither option, and a document whose DataSourceKind() is 255, no
    // branch runs and FData stays default-constructed.
    if (!csv.isEmpty()) {
        batch::requireReadableFile(csv);
        auto connection = CsvDataConnection::open(csv);
        // The file stands in for whatever source the document names.
        if (FDocument.DataSourceKind() == 255) FDocument.SetDataSource(connection->sourceName(), 0);
        FData = plat::ComPtr<IDataConnection>(connection.get());
    } else if (!source.isEmpty() || FDocument.DataSourceKind() != 255) {
        // --data replaces the source stored in the document; without it, the document's own source
        // is used.
        if (!source.isEmpty()) FDocument.SetDataSource(source, 0);
        auto connection = TSimpleCadDs::create();
        // A named external source that cannot be read stops the run with its reason.
        if (connection->IsExternal(FDocument.DataSource())) connection->External().open(FDocument.DataSource());
        FData = plat::ComPtr<IDataConnection>(connection.get());
    }

    FCounters = std::make_unique<TPrintCounters>();
    FResolver.SetCounters(FCounters.get());
    FResolver.SetDataConnection(FData.get());
    FDocument.OnData = [this](veltora::TObjectManager &, const QString &dataSource, const QString &field,
                              uint8_t action, QString &value, bool &found) {
        FResolver.ResolveField(dataSource, field, DataActions(action), value, found);
    };
    FDocument.OnFieldInfo = [this](veltora::TObjectManager &, const QString &dataSource, int32_t index,
                                   QString &detail, QString &field) {
        FResolver.ListDataField(dataSource, index, detail, field);
    };

    FEngine = std::make_unique<TPrintEngine>(FDocument);
    FEngine->SetDataConnection(FData.get());
    FEngine->SetCounters(FCounters.get());
    FEngine->SetResolver(&FResolver);
    FEngine->SetProgress(&FProgress);
    // The title is the file name without its last suffix, so "/tmp/a.b.etq" gives "a.b".
    FEngine->SetApplicationTitle(QFileInfo(fileName).completeBaseName());
    FEngine->SetDocumentFileName(QFileInfo(fileName).absoluteFilePath());
    // Documents the engine loads by name use the same three false flags as the session's own load
    // above.
    FEngine->LoadDocument = [](veltora::TObjectManager &manager, const QString &name) {
        manager.LoadFromFile(name, false, false, false);
    };
}

BatchSession::~BatchSession() {
    // The lambda captures this, so it is cleared before the members it reaches are destroyed.
    FDocument.OnData = nullptr;
    plat::setUi(nullptr);
}
