#pragma once
#include "host/records/TSimpleCadDs.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

class TfrmCadastro;

// The host's data connection with its windows: the designer's data management commands open
// the database editor, the text import and the data source dialogs.
class TSimpleCadDsUi : public TSimpleCadDs {
public:
    static plat::ComPtr<TSimpleCadDsUi> create();

    // The one editor window of the process over the shared record store, made on first need.
    TfrmCadastro &Editor();

protected:
    TSimpleCadDsUi();
    ~TSimpleCadDsUi() override;

    // "--insert--" creates a database or imports one, "--connect--" connects an external source,
    // "--delete--" deletes one (for an external source only its connection), any other name opens
    // that database in the editor or that source's connection. Answers 1 when the user went
    // through with it.
    int32_t ManageCommand(const QString &dbName) override;
    // The keyring's password, else the one given this session, else asked once for the session.
    QString Password(const SourceDefinition &definition) override;
    // The server refused it: neither the session's nor the keyring's is offered again this
    // session, so the next use asks.
    void ForgetPassword(const SourceDefinition &definition) override;

private:
    int32_t Insert();
    int32_t Delete();
    int32_t Edit(const QString &dbName);
    int32_t Connect(const QString &editedName);
    void KeepPassword(const QString &name, const QString &password);
    // The password known for the source without asking for one.
    std::optional<QString> KnownPassword(const SourceDefinition &definition);

    std::unique_ptr<TfrmCadastro> FEditor;
    QHash<QString, QString> FSessionPasswords;  // by upper-cased source name, without a keyring
    QSet<QString> FRefused;                     // upper-cased names whose keyring password failed
};
