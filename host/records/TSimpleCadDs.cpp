/*
 * Answers the designer's data-source calls from two kinds of source: the record files of the
 * program folder, served through a RecordStore made on first use, and the external sources of
 * FExternal, where a record file hides an external source of the same name. Entry points clear
 * their out values and run inside answerOf, so a thrown error becomes 0 with its message left in
 * the error info. The record-file list is cached in FSources and rebuilt by Manage. Field and
 * fetch calls on a record file first open it in the store, which makes its kind current.
 */
#include "host/records/TSimpleCadDs.h"

#include "host/records/RecordFile.h"
#include "host/records/RecordLayout.h"
#include "host/records/RecordStore.h"
#include "host/sources/SourceKeyring.h"
#include "platform/Error.h"
#include "platform/UserInteraction.h"
#include "platform/com/ErrorInfo.h"

#include <QFileInfo>

namespace {

// This is the number stored in each source entry: 2 for a people file, 1 for either products
// header and 0 for none. These differ from RecordKind's values.
uint8_t kindOf(RecordHeader header) {
    switch (header) {
    case RecordHeader::People:
        return 2;
    case RecordHeader::Products:
    case RecordHeader::OlderProducts:
        return 1;
    case RecordHeader::None:
        break;
    }
    return 0;
}

// The designer's calls answer plain flags, so no exception may go back through them: a failure
// answers 0 and leaves its message where the designer reads it after the call.
template <typename Call>
int32_t answerOf(Call &&call) {
    // Cleared first, so a success does not carry an earlier call's message.
    plat::clearErrorInfo();
    try {
        return call();
    } catch (const plat::Error &e) {
        plat::setErrorInfo(e.message());
    } catch (const std::exception &e) {
        plat::setErrorInfo(QString::fromLocal8Bit(e.what()));
    }
    return 0;
}

}  // namespace

plat::ComPtr<TSimpleCadDs> TSimpleCadDs::create() {
    return plat::ComPtr<TSimpleCadDs>::adopt(new TSimpleCadDs);
}

// FExternal gets the keyring lookup for passwords, the user's error box for messages and a forget
// step that does nothing.
TSimpleCadDs::TSimpleCadDs()
    : FExternal([this](const SourceDefinition &d) { return Password(d); },
                [](const QString &message) { plat::ui().showError(message); },
                [this](const SourceDefinition &d) { ForgetPassword(d); }) {}
TSimpleCadDs::~TSimpleCadDs() = default;

RecordStore &TSimpleCadDs::Cadastro() {
    // Made on first use; constructing it reads both default databases and the ordering option.
    if (!FCadastro) FCadastro = std::make_unique<RecordStore>();
    return *FCadastro;
}

const std::vector<TcadRec> &TSimpleCadDs::Sources() {
    // Built on first use; with no record files, the empty list is rebuilt at every call.
    if (FSources.empty()) BuildSources();
    return FSources;
}

bool TSimpleCadDs::IsExternal(const QString &name) {
    // A record file of the same name, compared ignoring case, wins over an external source.
    if (!FExternal.contains(name)) return false;
    for (const TcadRec &source : Sources())
        if (source.Name.compare(name, Qt::CaseInsensitive) == 0) return false;
    return true;
}

QString TSimpleCadDs::Password(const SourceDefinition &definition) {
    return SourceKeyring::read(definition.name).value_or(QString());
}

void TSimpleCadDs::ForgetPassword(const SourceDefinition &) {}

void TSimpleCadDs::BuildSources() {
    FSources.clear();
    for (const QString &path : RecordFile::listFiles()) {
        // An unreadable file is still offered; it only has no known kind.
        FSources.push_back({QFileInfo(path).completeBaseName(), path, kindOf(RecordFile::peek(path))});
    }
}

int32_t TSimpleCadDs::GetDataSource(int32_t Index, plat::BSTR *Display, plat::BSTR *Name) {
    if (!plat::clearOut({Display, Name})) return 0;
    return answerOf([&] {
        const std::vector<TcadRec> &sources = Sources();
        if (Index < 0) return 0;
        QString name;
        if (size_t(Index) < sources.size()) {
            name = sources[Index].Name;
        } else {
            // The external sources follow the record files, those a record file hides left out.
            qsizetype left = Index - qsizetype(sources.size());
            for (const QString &external : FExternal.names()) {
                if (!IsExternal(external)) continue;
                if (left-- == 0) name = external;
            }
            if (name.isEmpty()) return 0;
        }
        *Display = plat::toBstr(name);
        *Name = plat::toBstr(name);
        return 1;
    });
}

int32_t TSimpleCadDs::GetDataField(plat::BSTR DataSource, int32_t Index, plat::BSTR *Display, plat::BSTR *Name) {
    if (!plat::clearOut({Display, Name})) return 0;
    // A document bound to no source has no fields; opening "" would only raise the invalid-name error.
    const QString source = plat::fromBstr(DataSource);
    if (source.isEmpty()) return 0;
    return answerOf([&] {
        if (IsExternal(source)) {
            const QString field = FExternal.field(source, Index);
            *Display = plat::toBstr(field);
            *Name = plat::toBstr(field);
            return field.isEmpty() ? 0 : 1;
        }
        RecordStore &store = Cadastro();
        // Opening the source makes its kind current, so the fields listed are those of the file's
        // own layout; a refused name throws and answers 0.
        store.OpenDatabase(source);
        const RecordLayout &layout = RecordLayout::of(store.kind());
        if (Index < 0 || Index >= layout.fieldCount()) return 0;
        const QString field = QString::fromLatin1(layout.field(Index).name);
        *Display = plat::toBstr(field);
        *Name = plat::toBstr(field);
        return 1;
    });
}

int32_t TSimpleCadDs::DataFetch(plat::BSTR DataSource, plat::BSTR FieldName, DataActions Action, plat::BSTR *Value) {
    if (!plat::clearOut({Value})) return 0;
    const QString source = plat::fromBstr(DataSource);
    if (source.isEmpty()) return 0;
    return answerOf([&] { return Fetch(source, plat::fromBstr(FieldName), Action, Value); });
}

int32_t TSimpleCadDs::Fetch(const QString &source, const QString &fieldName, DataActions Action, plat::BSTR *Value) {
    if (IsExternal(source)) {
        QString value;
        const int32_t result = FExternal.fetch(source, fieldName, Action, value);
        *Value = plat::toBstr(value);
        return result;
    }
    RecordStore &store = Cadastro();
    // Each call reopens the source, which does nothing while it stays the current file, so the
    // record reached by a Go action is still there at the next fetch.
    store.OpenDatabase(source);
    const RecordKind kind = store.kind();
    switch (Action) {
    // Reads the current kind's box, filled by ShowRecord when the file was loaded or a Go action
    // moved.
    case daFetch:
        *Value = plat::toBstr(store.FieldValue(kind, fieldName));
        return 1;
    case daFirst:
        return store.GoFirst(kind) ? 1 : 0;
    case daNext:
        return store.GoNext(kind) ? 1 : 0;
    case daPrevious:
        return store.GoPrior(kind) ? 1 : 0;
    case daLast:
        return store.GoLast(kind) ? 1 : 0;
    case daCount:
        *Value = plat::toBstr(QString::number(store.Copies(kind)));
        return 1;
    case daFetchImage:
        break;
    }
    return 0;
}

// Only external sources answer this call and MoveToRecord; a record file gives 0.
int32_t TSimpleCadDs::RecordCopies(plat::BSTR DataSource, std::vector<int> &Copies) {
    const QString source = plat::fromBstr(DataSource);
    return answerOf([&] { return IsExternal(source) && FExternal.copies(source, Copies) ? 1 : 0; });
}

int32_t TSimpleCadDs::MoveToRecord(plat::BSTR DataSource, int32_t Record) {
    const QString source = plat::fromBstr(DataSource);
    return answerOf([&] { return IsExternal(source) && FExternal.moveTo(source, Record) ? 1 : 0; });
}

int32_t TSimpleCadDs::Manage(plat::BSTR dbName) {
    // A failure on the way ends the call before the list is rebuilt.
    return answerOf([&] {
        const int32_t result = ManageCommand(plat::fromBstr(dbName));
        BuildSources();
        FExternal.reload();
        return result;
    });
}

// Answers 0 for any name; Manage still rebuilds both source lists after it.
int32_t TSimpleCadDs::ManageCommand(const QString &) {
    return 0;
}
