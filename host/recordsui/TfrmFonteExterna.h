#pragma once
#include "host/sources/SourceDefinition.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTableWidget;

// "Conectar fonte externa": a delimited text file, a SQLite file or a table or query on a
// database server, with a preview of the first rows and their count, kept under a name. OK
// stays open until the source opens and the name is bare and free.
class TfrmFonteExterna : public QDialog {
    Q_OBJECT
public:
    // nameTaken answers whether a name belongs to another source (a record file, another
    // connection); an edited source keeps its own name.
    TfrmFonteExterna(std::function<bool(const QString &)> nameTaken, QWidget *parent = nullptr);

    void setDefinition(const SourceDefinition &definition, const QString &password);
    SourceDefinition definition() const;
    QString password() const;

private:
    void kindChanged();
    void chooseFile();
    void fileChanged();
    bool preview(bool detectHeader = false);
    void okClick();

    std::function<bool(const QString &)> FNameTaken;
    QString FEditedName;
    QLineEdit *edtNome;
    QComboBox *cmbTipo;
    QStackedWidget *pages;
    QLineEdit *edtArquivo;
    QComboBox *cmbCodificacao;
    QComboBox *cmbSeparador;
    QCheckBox *chkCabecalho;
    QComboBox *cmbDriver;
    QLineEdit *edtServidor;
    QLineEdit *edtPorta;
    QLineEdit *edtBanco;
    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QLineEdit *edtTabela;
    QPlainTextEdit *edtConsulta;
    QWidget *tableOrQuery;
    QTableWidget *grdAmostra;
    QLabel *lblTotal;
};
