#pragma once
#include "host/records/TSimpleCadDs.h"

#include <memory>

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

    // "--insert--" creates a database or imports one, "--delete--" deletes one, any other name
    // opens that database in the editor. Answers 1 when the user went through with it.
    int32_t ManageCommand(const QString &dbName) override;

private:
    int32_t Insert();
    int32_t Delete();
    int32_t Edit(const QString &dbName);

    std::unique_ptr<TfrmCadastro> FEditor;
};
