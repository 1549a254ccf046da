#pragma once
#include "host/records/RecordLayout.h"

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QStackedWidget;
class RecordListModel;
class RecordStore;
class TfrmLocalizar;

// "Banco de Dados": the database editor over the record store it shares with the data
// connection. One page per kind, each with its record list and the boxes of the current record;
// the store holds the data, this window shows it and passes the user's changes on. Closing saves
// both databases.
class TfrmCadastro : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCadastro(RecordStore &store, QWidget *parent = nullptr);
    ~TfrmCadastro() override;

    RecordStore &store() { return FStore; }
    // Asks for a new database's name and creates it for the current kind (it is then the
    // current database); answers whether the user confirmed a name, also one that was refused.
    bool CreateDatabase();

    void done(int result) override;

private:
    struct Page {
        QListView *list = nullptr;
        RecordListModel *model = nullptr;
        QList<QLineEdit *> boxes;
    };

    QWidget *buildPage(RecordKind kind, const QList<QPair<int, int>> &gridPlaces);
    void showKind();
    void showList(RecordKind kind);
    void showBoxes(RecordKind kind);
    void listClicked(RecordKind kind, int row);
    void Procurar();
    void BuildDatabaseMenu();
    // Runs a store operation; a failure is reported and ends only that operation.
    template <typename F>
    void guarded(F &&operation);

    RecordStore &FStore;
    std::array<Page, 2> FPages;
    QLabel *Label18;
    QStackedWidget *Notebook1;
    QCheckBox *FOrder;
    QMenu *FDatabases;
    TfrmLocalizar *FFind = nullptr;
    bool FSyncing = false;
};
