/*
 * Keeps both editor databases in memory, one KindState per kind in FStates: the file, the items
 * (list text plus raw record bytes), the selected item, the item whose data the boxes hold (index)
 * and a pending-new flag. LoadAll reads both files into items and shows each first record. Box
 * edits reach the record bytes only through StoreEdits or CommitNew, which commitOrStore,
 * ShowRecord and SaveAll run before the boxes change or the files are written. Every change of
 * file saves both lists before they are read again. The ordering option sorts with a
 * case-insensitive Brazilian Portuguese collation.
 */
#include "host/records/RecordStore.h"

#include "host/records/RecordFile.h"
#include "host/sources/Copies.h"
#include "host/sources/SourceName.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/UserInteraction.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QString kSettingsFile = QStringLiteral("zozedure.ini");
const QString kSection = QStringLiteral("Preferences");
const QString kOrderKey = QStringLiteral("OrderDBLists");
const QString kInvalidName =
    QStringLiteral("Este nome de cadastro é inválido.\nEste cadastro não pode ser criado.");

constexpr RecordKind kKinds[] = {RecordKind::People, RecordKind::Products};

// ".../Clientes.DAT" gives "Clientes"; any other extension is kept.
QString baseName(const QString &path) {
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)) name.chop(4);
    return name;
}

}  // namespace

// sortList and insertionPoint share this collation, so a sorted list and later insertions agree.
// The boxes are sized before LoadAll, which fills them by field index.
RecordStore::RecordStore() : FCollator(QLocale(QLocale::Portuguese, QLocale::Brazil)) {
    FCollator.setCaseSensitivity(Qt::CaseInsensitive);
    for (RecordKind kind : kKinds) state(kind).boxes = QStringList(RecordLayout::of(kind).fieldCount(), QString());
    for (RecordKind kind : kKinds) state(kind).file = defaultFile(kind);
    FOrderLists = plat::IniFile(plat::settingsFile(kSettingsFile)).readInteger(kSection, kOrderKey, 0) != 0;
    LoadAll();
}

RecordStore::~RecordStore() {
    // Nothing can be reported while the store goes away; the option then keeps its old value.
    try {
        plat::IniFile(plat::settingsFile(kSettingsFile)).writeInteger(kSection, kOrderKey, FOrderLists ? 1 : 0);
    } catch (const plat::Error &) {
    }
}

bool RecordStore::isRefusedName(const QString &name) {
    return name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
           name.contains(QStringLiteral(".."));
}

bool RecordStore::isValidNewName(const QString &name) {
    return isBareSourceName(name);
}

QString RecordStore::defaultFile(RecordKind kind) {
    return plat::writableProgramFile(kind == RecordKind::People ? QStringLiteral("pessoas.dat") : QStringLiteral("produtos.dat"));
}

// "Clientes" becomes "Clientes.dat", "Clientes.DAT" is kept as it is and "lista.txt" becomes
// "lista.txt.dat".
QString RecordStore::databasePath(const QString &name) {
    if (isRefusedName(name)) throw plat::Error(kInvalidName);
    QString file = name;
    if (QFileInfo(file).suffix().compare(QStringLiteral("dat"), Qt::CaseInsensitive) != 0) file += QStringLiteral(".dat");
    return plat::writableProgramFile(file);
}

// Reopening the current kind's file does nothing, so repeated designer calls on one source keep
// the selection. Otherwise both lists are saved and the header picks the kind; an unknown header
// only reloads both lists. A file already loaded as the other kind is only made current, while a
// new one replaces that kind's file before both lists are read again.
void RecordStore::OpenDatabase(const QString &name) {
    const QString path = databasePath(name);
    if (path.compare(state(FKind).file, Qt::CaseInsensitive) == 0) return;
    SaveAll();
    const RecordHeader header = RecordFile::readHeader(path);
    RecordKind kind;
    if (header == RecordHeader::Products || header == RecordHeader::OlderProducts) {
        kind = RecordKind::Products;
    } else if (header == RecordHeader::People) {
        kind = RecordKind::People;
    } else {
        LoadAll();
        return;
    }
    if (path.compare(state(kind).file, Qt::CaseInsensitive) != 0) {
        state(kind).file = path;
        SetKind(kind);
        LoadAll();
    } else {
        SetKind(kind);
    }
}

// Every Go call runs this, so an empty list always gets a pending new record when its kind becomes
// current.
void RecordStore::SetKind(RecordKind kind) {
    FKind = kind;
    UpdateCaption();
    emit kindChanged();
}

void RecordStore::UpdateCaption() {
    if (state(FKind).items.isEmpty()) PrepareNew(FKind);
}

QString RecordStore::caption() const {
    QString name = QFileInfo(state(FKind).file).fileName();
    name.chop(4);
    return name;
}

bool RecordStore::selectAndShow(RecordKind kind, int index) {
    state(kind).selection = index;
    emit listChanged(kind);
    ShowRecord(kind);
    return true;
}

bool RecordStore::GoFirst(RecordKind kind) {
    SetKind(kind);
    if (state(kind).items.isEmpty()) return false;
    return selectAndShow(kind, 0);
}

// With no selection (-1), GoNext and GoLast move to the first or last item; on an empty list 0
// equals -1 + 1, so both answer false.
bool RecordStore::GoNext(RecordKind kind) {
    SetKind(kind);
    const KindState &s = state(kind);
    if (s.items.size() == s.selection + 1) return false;
    return selectAndShow(kind, s.selection + 1);
}

bool RecordStore::GoPrior(RecordKind kind) {
    SetKind(kind);
    const KindState &s = state(kind);
    if (s.selection <= 0) return false;
    return selectAndShow(kind, s.selection - 1);
}

bool RecordStore::GoLast(RecordKind kind) {
    SetKind(kind);
    const KindState &s = state(kind);
    if (s.items.size() == s.selection + 1) return false;
    return selectAndShow(kind, int(s.items.size()) - 1);
}

// Reads the box, not the stored record, so a designer fetch after a Go call sees what ShowRecord
// copied in, unsaved edits included.
QString RecordStore::FieldValue(RecordKind kind, QStringView fieldName) const {
    const int field = RecordLayout::of(kind).fieldIndex(fieldName);
    return field < 0 ? QString() : state(kind).boxes.at(field);
}

int RecordStore::Copies(RecordKind kind) const {
    return kind == RecordKind::People ? 1 : copiesFrom(FieldValue(kind, u"Copias"));
}

int RecordStore::copiesFrom(QStringView text) {
    return copiesOf(text);
}

void RecordStore::commitOrStore() {
    if (state(FKind).newPending) CommitNew();
    // Also after a commit: the other kind's edits must reach its record before anything is written.
    StoreEdits();
}

// Both lists are rewritten whole, the kind that is not current too; an empty list still writes a
// file.
void RecordStore::SaveAll() {
    commitOrStore();
    for (RecordKind kind : kKinds) {
        QList<QByteArray> records;
        for (const Item &item : state(kind).items) records << item.record;
        RecordFile::write(state(kind).file, kind, records);
    }
}

void RecordStore::LoadAll() {
    for (RecordKind kind : kKinds) {
        KindState &s = state(kind);
        // Resetting index first keeps the StoreEdits that SelectFirst reaches through ShowRecord
        // from writing the old boxes into the records just read. A missing file leaves the list
        // empty; each item's text is its record's first field.
        s.index = -1;
        s.selection = -1;
        s.newPending = false;
        s.items.clear();
    }
    for (RecordKind kind : kKinds) {
        KindState &s = state(kind);
        if (QFileInfo::exists(s.file)) {
            const RecordLayout &layout = RecordLayout::of(kind);
            for (QByteArray &record : RecordFile::read(s.file, kind)) s.items.append({layout.value(record, 0), record});
        }
        if (FOrderLists) sortList(kind);
        emit listChanged(kind);
    }
    SelectFirst();
}

void RecordStore::SelectFirst() {
    for (RecordKind kind : kKinds) {
        if (state(kind).items.isEmpty())
            PrepareNew(kind);
        else
            selectAndShow(kind, 0);
    }
}

void RecordStore::NewRecordFromBoxes() {
    commitOrStore();
    PrepareNew(FKind);
}

// CommitNew later turns the blanked boxes into a record only for the current kind and only with a
// non-empty key.
void RecordStore::PrepareNew(RecordKind kind) {
    KindState &s = state(kind);
    s.newPending = true;
    // The boxes now belong to the new record, so no stored record may take their values.
    s.index = -1;
    for (QString &box : s.boxes) box.clear();
    emit boxesChanged(kind);
}

// An empty key leaves the pending flag set and adds nothing. With ordering on, the record goes
// after every item whose key collates equal, where a stable sort would put it; otherwise it goes
// at the end.
void RecordStore::CommitNew() {
    KindState &s = state(FKind);
    if (!s.newPending || s.boxes.at(0).isEmpty()) return;
    const RecordLayout &layout = RecordLayout::of(FKind);
    QByteArray record = layout.emptyRecord();
    for (int f = 0; f < layout.fieldCount(); ++f) layout.setValue(record, f, s.boxes.at(f));
    const int at = FOrderLists ? insertionPoint(s, s.boxes.at(0)) : int(s.items.size());
    s.items.insert(at, {s.boxes.at(0), record});
    s.selection = at;
    s.index = at;
    s.newPending = false;
    emit listChanged(FKind);
}

// Each value is cut to its slot and a signal goes out only when a byte changed. Item texts are not
// updated, so the order keeps following the key each item was added with.
void RecordStore::StoreEdits() {
    for (RecordKind kind : kKinds) {
        KindState &s = state(kind);
        if (s.index < 0 || s.index >= s.items.size()) continue;
        const RecordLayout &layout = RecordLayout::of(kind);
        QByteArray &record = s.items[s.index].record;
        const QByteArray before = record;
        for (int f = 0; f < layout.fieldCount(); ++f) layout.setValue(record, f, s.boxes.at(f));
        if (record != before) emit listChanged(kind);
    }
}

// The order matters: the pending new record is committed and the shown record's edits are stored
// before the boxes are overwritten, or typed values would be lost. An out-of-range selection stops
// after that commit.
void RecordStore::ShowRecord(RecordKind kind) {
    if (state(FKind).newPending) CommitNew();
    KindState &s = state(kind);
    if (s.selection < 0 || s.selection >= s.items.size()) return;
    StoreEdits();
    for (RecordKind k : kKinds) state(k).newPending = false;
    const RecordLayout &layout = RecordLayout::of(kind);
    for (int f = 0; f < layout.fieldCount(); ++f) s.boxes[f] = layout.value(s.items.at(s.selection).record, f);
    s.index = s.selection;
    emit boxesChanged(kind);
}

void RecordStore::DeleteCurrent() {
    KindState &s = state(FKind);
    if (s.index < 0 || s.index >= s.items.size()) return;
    s.items.removeAt(s.index);
    // The boxes still hold the deleted record: they must not be stored into its successor.
    s.index = -1;
    s.selection = -1;
    emit listChanged(FKind);
    if (!s.items.isEmpty())
        selectAndShow(FKind, 0);
    else
        PrepareNew(FKind);
}

// Matches the stored first field upper-cased; the scan includes the selected item itself, or
// starts at 0 with none. Only the selection moves: the boxes change when ShowRecord follows.
bool RecordStore::Find(bool fromTop, const QString &text, bool wholeWord) {
    KindState &s = state(FKind);
    const RecordLayout &layout = RecordLayout::of(FKind);
    const QString wanted = text.toUpper();
    for (int i = fromTop ? 0 : qMax(s.selection, 0); i < s.items.size(); ++i) {
        const QString key = layout.value(s.items.at(i).record, 0).toUpper();
        if (wholeWord ? key == wanted : key.startsWith(wanted)) {
            s.selection = i;
            emit listChanged(FKind);
            return true;
        }
    }
    return false;
}

bool RecordStore::FindNext(const QString &text, bool wholeWord) {
    const bool found = Find(FFirstSearch, text, wholeWord);
    FFirstSearch = false;
    return found;
}

// After the attempt, the current kind's menu entry matching the name ignoring case is opened: the
// new file, or an existing one when creation was refused. A name with no such entry opens nothing.
bool RecordStore::CreateDatabase(const QString &name) {
    bool created = false;
    if (isValidNewName(name)) {
        const QString path = databasePath(name);
        // An existing database is never overwritten by an empty one.
        if (!QFileInfo::exists(path)) {
            try {
                RecordFile::write(path, FKind, {});
                created = true;
            } catch (const plat::Error &) {
            }
        }
    }
    if (!created) plat::ui().showError(kInvalidName);
    for (const QString &caption : BuildDatabaseMenu()) {
        if (caption.compare(name, Qt::CaseInsensitive) == 0) {
            OpenFromMenu(caption);
            break;
        }
    }
    return created;
}

bool RecordStore::DeleteDatabase(const QString &name) {
    const QString path = databasePath(name);
    const QString base = baseName(path);
    if (base.compare(QStringLiteral("pessoas"), Qt::CaseInsensitive) == 0 ||
        base.compare(QStringLiteral("produtos"), Qt::CaseInsensitive) == 0) {
        plat::ui().messageBox(QGuiApplication::applicationDisplayName(),
                              QStringLiteral("Não é possível criar excluir os arquivos padrão de \"pessoas\" ou \"produtos\"."),
                              plat::MsgIcon::None, plat::Ok, plat::Ok);
        return false;
    }
    return RemoveDatabaseFile(path);
}

bool RecordStore::RemoveDatabaseFile(const QString &path) {
    const auto loaded = [&](RecordKind kind) { return path.compare(state(kind).file, Qt::CaseInsensitive) == 0; };
    const bool anyLoaded = loaded(RecordKind::People) || loaded(RecordKind::Products);
    // The other kind's edits are kept before the lists are read again.
    if (anyLoaded) SaveAll();
    if (!QFile::remove(path)) return false;
    if (anyLoaded) {
        for (RecordKind kind : kKinds)
            if (loaded(kind)) state(kind).file = defaultFile(kind);
        LoadAll();
        UpdateCaption();
        emit kindChanged();
    }
    return true;
}

void RecordStore::AppendNew(const QList<QStringList> &records) {
    commitOrStore();
    KindState &s = state(FKind);
    const RecordLayout &layout = RecordLayout::of(FKind);
    s.items.reserve(s.items.size() + records.size());
    int last = -1;
    for (const QStringList &values : records) {
        const QString key = values.value(0);
        if (key.isEmpty()) continue;
        QByteArray record = layout.emptyRecord();
        for (int f = 0; f < layout.fieldCount(); ++f) layout.setValue(record, f, values.value(f));
        last = int(s.items.size());
        s.items.append({key, record});
    }
    if (last < 0) return;
    // One stable sort puts every record where inserting them one at a time would.
    s.newPending = false;
    // With no record shown, the StoreEdits inside ShowRecord cannot copy the boxes, already stored
    // above, into a record the sort may move.
    s.index = -1;
    s.selection = last;
    // Example: with Ana, Carlos and ordering on, appending Bia then Ana gives last 3; the stable
    // sort yields Ana, Ana (new), Bia, Carlos and the selection follows the new Ana to 1.
    if (FOrderLists) sortList(FKind);
    emit listChanged(FKind);
    ShowRecord(FKind);
}

// Lists only files whose header fits the current kind. The caption keeps the first character and
// lowers the rest, so "CLIENTES.dat" gives "Clientes".
QStringList RecordStore::BuildDatabaseMenu() const {
    QStringList captions;
    for (const QString &path : RecordFile::listFiles()) {
        const RecordHeader header = RecordFile::peek(path);
        const bool fits = FKind == RecordKind::People
                              ? header == RecordHeader::People
                              : header == RecordHeader::Products || header == RecordHeader::OlderProducts;
        if (!fits) continue;
        const QString base = baseName(path);
        captions << base.left(1) + base.mid(1).toLower();
    }
    return captions;
}

// A refused caption throws before anything is saved. The lists are saved under their old files,
// then the path becomes the current kind's file with no header check.
void RecordStore::OpenFromMenu(const QString &caption) {
    const QString path = databasePath(caption);
    SaveAll();
    state(FKind).file = path;
    LoadAll();
    UpdateCaption();
    emit kindChanged();
}

// Turning the option on sorts both lists at once; turning it off keeps their present order. The
// settings file gets the value only in the destructor.
void RecordStore::setOrderLists(bool on) {
    FOrderLists = on;
    if (on)
        for (RecordKind kind : kKinds) sortList(kind);
}

void RecordStore::select(RecordKind kind, int index) {
    KindState &s = state(kind);
    if (index < -1 || index >= s.items.size()) return;
    s.selection = index;
    emit listChanged(kind);
}

// The field must be below the kind's field count. The text reaches the record at the next
// StoreEdits or CommitNew.
void RecordStore::setBoxText(RecordKind kind, int field, const QString &text) {
    state(kind).boxes[field] = text;
}

// Returns the position after every item that collates equal: with Ana, Bia, Bia, Carlos, "BIA"
// gives 3. The list must already be in collation order.
int RecordStore::insertionPoint(const KindState &s, const QString &text) const {
    const auto at = std::upper_bound(s.items.begin(), s.items.end(), text, [this](const QString &t, const Item &item) {
        return FCollator.compare(t, item.text) < 0;
    });
    return int(at - s.items.begin());
}

// An index order is sorted instead of the items, so the selection and the shown record can be
// mapped to their new positions. Equal keys keep their present order.
void RecordStore::sortList(RecordKind kind) {
    KindState &s = state(kind);
    QList<int> order(s.items.size());
    std::iota(order.begin(), order.end(), 0);
    // Each key is prepared once for the collation instead of at every comparison.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(s.items.size());
    for (const Item &item : s.items) keys.push_back(FCollator.sortKey(item.text));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    // The selection and the record shown in the boxes stay on their records.
    QList<Item> sorted;
    sorted.reserve(order.size());
    int selection = -1;
    int index = -1;
    for (int i = 0; i < order.size(); ++i) {
        sorted.append(std::move(s.items[order[i]]));
        if (order[i] == s.selection) selection = i;
        if (order[i] == s.index) index = i;
    }
    s.items = std::move(sorted);
    s.selection = selection;
    s.index = index;
    emit listChanged(kind);
}
