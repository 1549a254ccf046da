#pragma once
#include "host/records/RecordLayout.h"

#include <QByteArray>
#include <QCollator>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

// The database editor's record store: both databases of the editor loaded at once (one of people,
// one of products), for each the record list in editor order, the selection, the record whose data
// the edit boxes hold and the boxes' texts. The editor window shows it; the data connection and
// the text importer use it while the window is hidden. Database names are bare names inside the
// program folder.
class RecordStore : public QObject {
    Q_OBJECT
public:
    // Loads "pessoas.dat" and "produtos.dat" of the program folder and the "Ordenar Lista"
    // option of the settings file.
    RecordStore();
    // Stores the "Ordenar Lista" option; records are not saved here.
    ~RecordStore() override;

    // Opens a record file by bare name (".dat" added when missing) and makes its kind current.
    // Throws the file-open error for a file that cannot be read and refuses names that leave the
    // program folder.
    void OpenDatabase(const QString &name);
    void SetKind(RecordKind kind);

    // Navigation in the kind's list order; each makes the kind current and answers whether a
    // move happened.
    bool GoFirst(RecordKind kind);
    bool GoNext(RecordKind kind);
    bool GoPrior(RecordKind kind);
    bool GoLast(RecordKind kind);

    // The text of the box bound to the field whose name equals the given one ignoring the case of
    // ASCII letters; empty when the kind has no such field.
    QString FieldValue(RecordKind kind, QStringView fieldName) const;
    // The number of copies of the current record: the product's "Copias" as a decimal integer,
    // 1 when empty or not a number; always 1 for a person.
    int Copies(RecordKind kind) const;
    // A "Copias" text as a number of copies: its decimal integer, 1 when empty or not a number.
    static int copiesFrom(QStringView text);

    void SaveAll();
    void LoadAll();

    // The "Novo" step: commit the pending new record or store the edits, then start a new one.
    void NewRecordFromBoxes();
    void PrepareNew(RecordKind kind);
    void CommitNew();
    void StoreEdits();
    // A list click: shows the kind's selected record in its boxes.
    void ShowRecord(RecordKind kind);
    void DeleteCurrent();

    // Selects the first record of the current kind's list whose key starts with (or, whole word,
    // equals) the text, ignoring case, starting at the top or at the selection. Answers whether
    // one was found.
    bool Find(bool fromTop, const QString &text, bool wholeWord);
    // The find dialog: the first request after BeginSearch starts at the top, later ones at the
    // selection.
    void BeginSearch() { FFirstSearch = true; }
    bool FindNext(const QString &text, bool wholeWord);

    // Creates an empty database of the current kind and opens it. A refused or existing name, or
    // a file that cannot be created, shows the editor's invalid-name message; an existing
    // database of the current kind is then only opened. Answers whether a file was created.
    bool CreateDatabase(const QString &name);
    // Deletes a record file by bare name; the two default databases are refused with a message.
    bool DeleteDatabase(const QString &name);
    // Deletes a record file; a kind that has it loaded goes back to its default file first, so
    // no later save brings the deleted database back. Answers whether the file is gone.
    bool RemoveDatabaseFile(const QString &path);
    // Adds records to the current kind as the "Novo" step adds them one by one (each a list of
    // values in field order, cut to their slots; those with an empty key are left out); the last
    // one added becomes the current record.
    void AppendNew(const QList<QStringList> &records);
    // Captions of the current kind's record files in the program folder.
    QStringList BuildDatabaseMenu() const;
    void OpenFromMenu(const QString &caption);

    // The "Ordenar Lista" option: both lists alphabetical by item text, ignoring case.
    bool orderLists() const { return FOrderLists; }
    void setOrderLists(bool on);

    RecordKind kind() const { return FKind; }
    QString file(RecordKind kind) const { return state(kind).file; }
    // The current kind's file name without folder and extension (the editor's caption).
    QString caption() const;

    int recordCount(RecordKind kind) const { return int(state(kind).items.size()); }
    QString itemText(RecordKind kind, int index) const { return state(kind).items.at(index).text; }
    const QByteArray &record(RecordKind kind, int index) const { return state(kind).items.at(index).record; }
    int selection(RecordKind kind) const { return state(kind).selection; }
    // Selects an item as the user's click does; ShowRecord then shows it.
    void select(RecordKind kind, int index);
    // The record whose data the boxes hold, -1 for none.
    int currentIndex(RecordKind kind) const { return state(kind).index; }
    bool newPending(RecordKind kind) const { return state(kind).newPending; }

    QString boxText(RecordKind kind, int field) const { return state(kind).boxes.at(field); }
    void setBoxText(RecordKind kind, int field, const QString &text);

    // A name refused as a database name: empty, with a folder separator or "..".
    static bool isRefusedName(const QString &name);
    // A name a new database may take: letters, digits, "_" and "-" of code page 1252 only, so it
    // names a file of the program folder and survives the round trip through a document.
    static bool isValidNewName(const QString &name);
    // The record file a database name stands for: the program folder's file, ".dat" added when
    // missing. Refused names raise the invalid-name error.
    static QString databasePath(const QString &name);
    static QString defaultFile(RecordKind kind);

signals:
    void kindChanged();                    // current kind or its file changed
    void listChanged(RecordKind kind);     // items, their order, their texts or the selection
    void boxesChanged(RecordKind kind);

private:
    struct Item {
        QString text;  // the key when the item was added: the sorted order follows it
        QByteArray record;
    };
    struct KindState {
        QString file;
        QList<Item> items;
        int selection = -1;
        int index = -1;
        bool newPending = false;
        QStringList boxes;
    };

    KindState &state(RecordKind kind) { return FStates[int(kind)]; }
    const KindState &state(RecordKind kind) const { return FStates[int(kind)]; }
    void UpdateCaption();
    void SelectFirst();
    void commitOrStore();
    bool selectAndShow(RecordKind kind, int index);
    int insertionPoint(const KindState &s, const QString &text) const;
    void sortList(RecordKind kind);

    std::array<KindState, 2> FStates;
    RecordKind FKind = RecordKind::People;
    bool FFirstSearch = true;
    bool FOrderLists = false;
    QCollator FCollator;
};
