/*
 * Writes sample record files and a sample text into a temporary program folder, then shows each
 * record window over them and hands it to the shoot callback while it is visible. The store,
 * editor and importer live in an inner scope, so they are destroyed before the two source dialogs
 * are shown. The previous program folder is set back before the temporary folder is removed when
 * the function returns.
 */
#include "host/recordsui/RecordScreens.h"

#include "host/records/RecordFile.h"
#include "host/records/RecordStore.h"
#include "host/recordsui/TfrmCadastro.h"
#include "host/recordsui/TfrmImport.h"
#include "host/recordsui/TfrmLocalizar.h"
#include "host/recordsui/Tdelds.h"
#include "host/recordsui/Tnovaf.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Each sample person fills record fields 0 to 3 in order.
const char *const kPeople[][4] = {
    {"Ana Beatriz Souza", "Rua das Flores, 120", "Recife", "PE"},
    {"Bruno Carvalho", "Av. Boa Viagem, 3400", "Recife", "PE"},
    {"Carla Mendes", "Rua Chile, 15", "Salvador", "BA"},
    {"Daniel Rocha", "Rua da Aurora, 88", "Olinda", "PE"},
    {"Elisa Ferreira", "Av. Paulista, 1000", "São Paulo", "SP"},
    {"Fábio Nogueira", "Rua XV de Novembro, 7", "Curitiba", "PR"},
};
// Each sample product gives a key for field 0, a description for field 1 and a value for field 8.
const char *const kProducts[][3] = {
    {"7891000100103", "Caneta esferográfica azul", "3"}, {"7891000200200", "Caderno universitário 200 folhas", "1"},
    {"7891000300307", "Lápis preto nº 2", "12"},         {"7891000400404", "Borracha branca macia", "6"},
    {"7891000500501", "Régua 30 cm", "2"},
};

// Writes three record files and one text file; "clientes" holds only the first two people.
void writeSamples() {
    QList<QByteArray> people;
    const RecordLayout &person = RecordLayout::of(RecordKind::People);
    for (const auto &p : kPeople) {
        QByteArray r = person.emptyRecord();
        for (int f = 0; f < 4; ++f) person.setValue(r, f, QString::fromUtf8(p[f]));
        people << r;
    }
    RecordFile::write(plat::programFile(QStringLiteral("pessoas.dat")), RecordKind::People, people);
    QList<QByteArray> products;
    const RecordLayout &product = RecordLayout::of(RecordKind::Products);
    for (const auto &p : kProducts) {
        QByteArray r = product.emptyRecord();
        product.setValue(r, 0, QString::fromUtf8(p[0]));
        product.setValue(r, 1, QString::fromUtf8(p[1]));
        product.setValue(r, 8, QString::fromUtf8(p[2]));
        products << r;
    }
    RecordFile::write(plat::programFile(QStringLiteral("produtos.dat")), RecordKind::Products, products);
    RecordFile::write(plat::programFile(QStringLiteral("clientes.dat")), RecordKind::People, people.mid(0, 2));
    QFile text(plat::programFile(QStringLiteral("origem.txt")));
    if (text.open(QIODevice::WriteOnly))
        text.write(plat::toCp1252(QStringLiteral("Silva;Rua A, 10;Recife\r\nSouza;Rua B, 20;Natal\r\nLima;Rua C, 30;João Pessoa")));
}

// processEvents lets the window lay itself out and paint before the shot is taken.
void showAndShoot(QWidget *w, const QString &name, const std::function<void(QWidget *, QString)> &shoot) {
    w->show();
    QApplication::processEvents();
    shoot(w, name);
}

}  // namespace

void showRecordScreens(const std::function<void(QWidget *, QString name)> &shoot) {
    const QString previous = plat::programDir();
    // QTemporaryDir deletes the folder and the sample files when it goes out of scope at the
    // function's end.
    QTemporaryDir folder;
    plat::setProgramDir(folder.path());
    writeSamples();
    {
        RecordStore store;
        TfrmCadastro editor(store);
        store.GoNext(RecordKind::People);
        showAndShoot(&editor, QStringLiteral("records-editor-people"), shoot);
        store.OpenDatabase(QStringLiteral("produtos"));
        store.GoFirst(RecordKind::Products);
        showAndShoot(&editor, QStringLiteral("records-editor-products"), shoot);
        // The find dialog is shot only if it can be found as a child of the editor.
        editor.findChild<QPushButton *>(QStringLiteral("btnProcurar"))->click();
        if (auto *find = editor.findChild<TfrmLocalizar *>()) showAndShoot(find, QStringLiteral("records-find"), shoot);
        editor.hide();

        TfrmImport import(store);
        import.findChild<QLineEdit *>(QStringLiteral("edtOrigem"))->setText(plat::programFile(QStringLiteral("origem.txt")));
        import.findChild<QComboBox *>(QStringLiteral("cmbTipoOrigem"))->setCurrentIndex(1);
        import.findChild<QComboBox *>(QStringLiteral("cmbDelimitador"))->setCurrentText(QStringLiteral(";"));
        auto *scheme = import.findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
        // Fills column 1 of the first three grid rows with 0, 1 and 2, one per column of
        // origem.txt.
        for (int row = 0; row < 3; ++row) scheme->item(row, 1)->setText(QString::number(row));
        showAndShoot(&import, QStringLiteral("records-import-scheme"), shoot);
        import.findChild<QTabBar *>(QStringLiteral("TabSet1"))->setCurrentIndex(1);
        showAndShoot(&import, QStringLiteral("records-import-sample"), shoot);
        import.hide();
    }
    Tnovaf origin;
    showAndShoot(&origin, QStringLiteral("records-new-source"), shoot);
    Tdelds deletion;
    // The deletion dialog lists the names of the three sample files.
    deletion.addNames({QStringLiteral("clientes"), QStringLiteral("pessoas"), QStringLiteral("produtos")});
    showAndShoot(&deletion, QStringLiteral("records-delete-source"), shoot);
    plat::setProgramDir(previous);
}
