#include "host/recordsui/TSimpleCadDsUi.h"

#include "host/records/RecordStore.h"
#include "host/recordsui/TfrmCadastro.h"
#include "host/recordsui/TfrmImport.h"
#include "host/recordsui/Tdelds.h"
#include "host/recordsui/Tnovaf.h"

#include <QApplication>

namespace {

// The dialogs belong to the window the user is working in (the designer's, when it asks).
QWidget *dialogParent() {
    return QApplication::activeWindow();
}

}  // namespace

plat::ComPtr<TSimpleCadDsUi> TSimpleCadDsUi::create() {
    return plat::ComPtr<TSimpleCadDsUi>::adopt(new TSimpleCadDsUi);
}

TSimpleCadDsUi::TSimpleCadDsUi() = default;
TSimpleCadDsUi::~TSimpleCadDsUi() = default;

TfrmCadastro &TSimpleCadDsUi::Editor() {
    if (!FEditor) FEditor = std::make_unique<TfrmCadastro>(Cadastro());
    return *FEditor;
}

int32_t TSimpleCadDsUi::ManageCommand(const QString &dbName) {
    if (dbName == u"--delete--") return Delete();
    if (dbName == u"--insert--") return Insert();
    return Edit(dbName);
}

int32_t TSimpleCadDsUi::Insert() {
    Tnovaf origin(dialogParent());
    if (origin.exec() != QDialog::Accepted) return 0;
    const int choice = origin.itemIndex();
    if (choice == Tnovaf::Importar) {
        TfrmImport import(Cadastro(), dialogParent());
        import.exec();
        if (!import.imported()) return 0;
        Cadastro().OpenDatabase(import.destinationName());
        return 1;
    }
    Cadastro().SetKind(choice == Tnovaf::Produtos ? RecordKind::Products : RecordKind::People);
    TfrmCadastro &editor = Editor();
    if (!editor.CreateDatabase()) return 0;
    editor.exec();
    return 1;
}

int32_t TSimpleCadDsUi::Delete() {
    Tdelds dialog(dialogParent());
    QStringList names;
    for (const TcadRec &source : Sources()) names << source.Name;
    dialog.addNames(names);
    if (dialog.exec() != QDialog::Accepted) return 0;
    Cadastro().DeleteDatabase(dialog.selectedName());
    return 1;
}

int32_t TSimpleCadDsUi::Edit(const QString &dbName) {
    Cadastro().OpenDatabase(dbName);
    return Editor().exec() == QDialog::Accepted ? 1 : 0;
}
