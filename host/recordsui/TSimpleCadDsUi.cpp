/*
 * Gives the data connection its windows. ManageCommand maps the command strings to the insert,
 * delete, connect and edit dialogs; each answers 1 when something may have changed and 0 when the
 * user backed out. A server password comes first from the session map, then from the desktop
 * keyring, then from a prompt. Both maps key names upper-cased.
 */
#include "host/recordsui/TSimpleCadDsUi.h"

#include "host/records/RecordStore.h"
#include "host/recordsui/TfrmCadastro.h"
#include "host/recordsui/TfrmImport.h"
#include "host/recordsui/Tdelds.h"
#include "host/recordsui/TfrmFonteExterna.h"
#include "host/recordsui/Tnovaf.h"
#include "host/sources/NamedSources.h"
#include "host/sources/SourceKeyring.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/UserWindow.h"

plat::ComPtr<TSimpleCadDsUi> TSimpleCadDsUi::create() {
    return plat::ComPtr<TSimpleCadDsUi>::adopt(new TSimpleCadDsUi);
}

TSimpleCadDsUi::TSimpleCadDsUi() = default;
TSimpleCadDsUi::~TSimpleCadDsUi() = default;

TfrmCadastro &TSimpleCadDsUi::Editor() {
    // The editor is built on first need and reused after that.
    if (!FEditor) FEditor = std::make_unique<TfrmCadastro>(Cadastro());
    return *FEditor;
}

int32_t TSimpleCadDsUi::ManageCommand(const QString &dbName) {
    if (dbName == u"--delete--") return Delete();
    if (dbName == u"--insert--") return Insert();
    if (dbName == u"--connect--") return Connect(QString());
    // Any other string is taken as the name of a source to edit.
    return Edit(dbName);
}

int32_t TSimpleCadDsUi::Insert() {
    // Both dialogs belong to the same window: once the first has closed, the window system may
    // not have given the focus back yet.
    QWidget *parent = plat::userWindow();
    Tnovaf origin(parent);
    if (origin.exec() != QDialog::Accepted) return 0;
    const int choice = origin.itemIndex();
    // A successful import makes the new destination the store's open database.
    if (choice == Tnovaf::Importar) {
        TfrmImport import(Cadastro(), parent);
        import.exec();
        if (!import.imported()) return 0;
        Cadastro().OpenDatabase(import.destinationName());
        return 1;
    }
    // For the other choices the store takes the chosen kind before the editor creates the
    // database. Once creation succeeds the answer is 1, whatever the editor's result.
    Cadastro().SetKind(choice == Tnovaf::Produtos ? RecordKind::Products : RecordKind::People);
    TfrmCadastro &editor = Editor();
    if (!editor.CreateDatabase()) return 0;
    editor.exec();
    return 1;
}

int32_t TSimpleCadDsUi::Delete() {
    Tdelds dialog(plat::userWindow());
    QStringList names;
    for (const TcadRec &source : Sources()) names << source.Name;
    // An external name is listed only when IsExternal holds, so a record file and an external
    // source sharing a name appear once.
    for (const QString &name : External().names())
        if (IsExternal(name)) names << name;
    dialog.addNames(names);
    if (dialog.exec() != QDialog::Accepted) return 0;
    const QString chosen = dialog.selectedName();
    if (IsExternal(chosen)) {
        // Only the connection goes: the user's file or table stays.
        NamedSources::remove(chosen);
        SourceKeyring::remove(chosen);
        // Deleting a connection also drops its session password.
        FSessionPasswords.remove(chosen.toUpper());
        return 1;
    }
    // Any other chosen name is a record file, removed through the store.
    Cadastro().DeleteDatabase(chosen);
    return 1;
}

int32_t TSimpleCadDsUi::Edit(const QString &dbName) {
    if (IsExternal(dbName)) return Connect(dbName);
    Cadastro().OpenDatabase(dbName);
    // The answer is 1 only when the editor is accepted.
    return Editor().exec() == QDialog::Accepted ? 1 : 0;
}

int32_t TSimpleCadDsUi::Connect(const QString &editedName) {
    // A name is taken when a record file has it (case aside) or an external source does; the
    // dialog uses this to refuse duplicates.
    const auto taken = [this](const QString &name) {
        for (const TcadRec &source : Sources())
            if (source.Name.compare(name, Qt::CaseInsensitive) == 0) return true;
        return External().contains(name);
    };
    TfrmFonteExterna dialog(taken, plat::userWindow());
    if (!editedName.isEmpty()) {
        const auto definition = NamedSources::find(editedName);
        // An edited name with no saved definition answers 0 without showing the dialog.
        if (!definition) return 0;
        dialog.setDefinition(*definition, KnownPassword(*definition).value_or(QString()));
    }
    if (dialog.exec() != QDialog::Accepted) return 0;
    const SourceDefinition definition = dialog.definition();
    // On a rename, the old definition and its keyring entry go before the new one is saved. A
    // change in case alone overwrites the old definition instead.
    if (!editedName.isEmpty() && editedName.compare(definition.name, Qt::CaseInsensitive) != 0) {
        NamedSources::remove(editedName);
        SourceKeyring::remove(editedName);
    }
    NamedSources::save(definition);
    // Only server sources carry a password.
    if (definition.kind == SourceDefinition::Kind::Server) KeepPassword(definition.name, dialog.password());
    return 1;
}

void TSimpleCadDsUi::KeepPassword(const QString &name, const QString &password) {
    FSessionPasswords.insert(name.toUpper(), password);
    // Keeping a new password lifts an earlier refusal.
    FRefused.remove(name.toUpper());
    SourceKeyring::write(name, password);
}

std::optional<QString> TSimpleCadDsUi::KnownPassword(const SourceDefinition &definition) {
    if (definition.kind != SourceDefinition::Kind::Server) return std::nullopt;
    const QString key = definition.name.toUpper();
    // A session entry wins over everything else, even an empty one.
    if (FSessionPasswords.contains(key)) return FSessionPasswords.value(key);
    // After a refusal the keyring is skipped, so Password prompts again.
    if (FRefused.contains(key)) return std::nullopt;
    return SourceKeyring::read(definition.name);
}

void TSimpleCadDsUi::ForgetPassword(const SourceDefinition &definition) {
    FSessionPasswords.remove(definition.name.toUpper());
    // The keyring entry stays, but KnownPassword stops reading it until KeepPassword runs.
    FRefused.insert(definition.name.toUpper());
}

QString TSimpleCadDsUi::Password(const SourceDefinition &definition) {
    if (const auto known = KnownPassword(definition)) return *known;
    const QString key = definition.name.toUpper();
    QString password;
    // The prompt's return value is not checked: whatever is in password is kept for the session,
    // and nothing is written to the keyring here.
    plat::ui().passwordQuery(QStringLiteral("Senha"),
                          QStringLiteral("Senha de %1 na fonte de dados %2:").arg(definition.user, definition.name), password);
    FSessionPasswords.insert(key, password);
    return password;
}
