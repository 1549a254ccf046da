/*
 * Builds the dialog that defines an external data source: a delimited text file, a SQLite file or
 * a database server. It checks the source by opening it before accepting. The type combo's index
 * is cast straight to SourceDefinition::Kind, so its three entries must stay in the enum's order.
 * setDefinition fills every control from a definition, and definition reads them back, keeping
 * only the fields of the chosen kind. preview opens a DelimitedFileSource or SqlSource from that
 * definition, fills a sample grid and a count, and runs when a file is chosen, when Visualizar is
 * pressed and again on OK, which also rejects an invalid or already used name.
 */
#include "host/recordsui/TfrmFonteExterna.h"

#include "host/recordsui/OkCancelButtons.h"
#include "host/sources/DelimitedFileSource.h"
#include "host/sources/SourceName.h"
#include "host/sources/SqlSource.h"
#include "platform/Error.h"
#include "platform/UserInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// The sample grid shows at most this many rows; the total count comes from the source separately.
constexpr int kPreviewRows = 10;
// Names fit the toolbar's list and the files they are written into.
constexpr int kNameLength = 31;
// Index 0 of the encoding and separator combos means "detect". preview rewrites that item's text
// to show what was found, so definition tests the index, not the text.
const QString kDetect = QStringLiteral("Detectar");
// A tab separator is shown as this text in the combo. It is mapped to and from "\t" in
// setDefinition and definition.
const QString kTab = QStringLiteral("(tab)");

// The server drivers offered, those Qt has installed.
QStringList serverDrivers() {
    // Only installed drivers are listed, so the list may be empty. setDefinition still adds a
    // stored driver that is missing.
    QStringList drivers;
    for (const char *d : {"QPSQL", "QMARIADB", "QMYSQL", "QODBC"})
        if (QSqlDatabase::isDriverAvailable(QString::fromLatin1(d))) drivers << QString::fromLatin1(d);
    return drivers;
}

QLineEdit *lineEdit(const char *name, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

}  // namespace

TfrmFonteExterna::TfrmFonteExterna(std::function<bool(const QString &)> nameTaken, QWidget *parent)
    : QDialog(parent), FNameTaken(std::move(nameTaken)) {
    setWindowTitle(QStringLiteral("Conectar fonte externa"));

    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems({QStringLiteral("Arquivo de texto (CSV)"), QStringLiteral("Banco de dados SQLite"),
                       QStringLiteral("Servidor de banco de dados")});

    // The file of the first two kinds.
    auto *filePage = new QWidget(this);
    edtArquivo = lineEdit("edtArquivo", filePage);
    auto *browse = new QToolButton(filePage);
    browse->setObjectName(QStringLiteral("btnArquivo"));
    browse->setText(QStringLiteral("..."));
    browse->setAccessibleName(QStringLiteral("Procurar arquivo"));
    browse->setToolTip(QStringLiteral("Procurar arquivo"));
    cmbCodificacao = new QComboBox(filePage);
    cmbCodificacao->setObjectName(QStringLiteral("cmbCodificacao"));
    cmbCodificacao->addItems({kDetect, QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
    cmbSeparador = new QComboBox(filePage);
    cmbSeparador->setObjectName(QStringLiteral("cmbSeparador"));
    cmbSeparador->addItems({kDetect, QStringLiteral(","), QStringLiteral(";"), kTab, QStringLiteral("|")});
    chkCabecalho = new QCheckBox(QStringLiteral("Primeira linha contém os nomes dos campos"), filePage);
    chkCabecalho->setObjectName(QStringLiteral("chkCabecalho"));
    chkCabecalho->setChecked(true);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(edtArquivo, 1);
    fileRow->addWidget(browse);
    auto *fileForm = new QFormLayout(filePage);
    fileForm->setContentsMargins(0, 0, 0, 0);
    fileForm->addRow(QStringLiteral("Arquivo:"), fileRow);
    qobject_cast<QLabel *>(fileForm->labelForField(fileRow))->setBuddy(edtArquivo);
    fileForm->addRow(QStringLiteral("Codificação:"), cmbCodificacao);
    fileForm->addRow(QStringLiteral("Separador:"), cmbSeparador);
    fileForm->addRow(chkCabecalho);

    // The server.
    auto *serverPage = new QWidget(this);
    cmbDriver = new QComboBox(serverPage);
    cmbDriver->setObjectName(QStringLiteral("cmbDriver"));
    cmbDriver->addItems(serverDrivers());
    edtServidor = lineEdit("edtServidor", serverPage);
    edtPorta = lineEdit("edtPorta", serverPage);
    // Port is limited to 0 to 65535. An empty box reads as 0 through toInt, and setDefinition
    // shows a port of 0 or less as an empty box.
    edtPorta->setValidator(new QIntValidator(0, 65535, edtPorta));
    edtBanco = lineEdit("edtBanco", serverPage);
    edtUsuario = lineEdit("edtUsuario", serverPage);
    edtSenha = lineEdit("edtSenha", serverPage);
    edtSenha->setEchoMode(QLineEdit::Password);
    auto *serverForm = new QFormLayout(serverPage);
    serverForm->setContentsMargins(0, 0, 0, 0);
    serverForm->addRow(QStringLiteral("Driver:"), cmbDriver);
    serverForm->addRow(QStringLiteral("Servidor:"), edtServidor);
    serverForm->addRow(QStringLiteral("Porta:"), edtPorta);
    serverForm->addRow(QStringLiteral("Banco:"), edtBanco);
    serverForm->addRow(QStringLiteral("Usuário:"), edtUsuario);
    serverForm->addRow(QStringLiteral("Senha:"), edtSenha);

    pages = new QStackedWidget(this);
    pages->addWidget(filePage);
    pages->addWidget(serverPage);

    // Databases: a table, or a query of the user's.
    tableOrQuery = new QWidget(this);
    edtTabela = lineEdit("edtTabela", tableOrQuery);
    edtConsulta = new QPlainTextEdit(tableOrQuery);
    edtConsulta->setObjectName(QStringLiteral("edtConsulta"));
    edtConsulta->setTabChangesFocus(true);
    // The query box is four text lines tall plus 10 pixels of frame.
    edtConsulta->setFixedHeight(edtConsulta->fontMetrics().lineSpacing() * 4 + 10);
    auto *queryForm = new QFormLayout(tableOrQuery);
    queryForm->setContentsMargins(0, 0, 0, 0);
    queryForm->addRow(QStringLiteral("Tabela:"), edtTabela);
    queryForm->addRow(QStringLiteral("ou Consulta:"), edtConsulta);

    auto *visualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
    visualizar->setObjectName(QStringLiteral("btnVisualizar"));
    // Not autoDefault, so giving this button focus does not make it the one Enter presses.
    visualizar->setAutoDefault(false);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    grdAmostra = new QTableWidget(this);
    grdAmostra->setObjectName(QStringLiteral("grdAmostra"));
    grdAmostra->setAccessibleName(QStringLiteral("Amostra dos Dados"));
    grdAmostra->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are one text line plus 6 pixels, so ten sample rows stay compact.
    grdAmostra->verticalHeader()->setDefaultSectionSize(grdAmostra->fontMetrics().height() + 6);
    edtNome = lineEdit("edtNome", this);
    edtNome->setMaxLength(kNameLength);

    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("Tipo:"), cmbTipo);
    auto *previewRow = new QHBoxLayout;
    previewRow->addWidget(visualizar);
    previewRow->addWidget(lblTotal, 1);
    auto *nameForm = new QFormLayout;
    nameForm->addRow(QStringLiteral("Nome:"), edtNome);
    QPushButton *ok = nullptr;
    QHBoxLayout *buttons = okCancelButtons(this, &ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages);
    layout->addWidget(tableOrQuery);
    layout->addLayout(previewRow);
    layout->addWidget(grdAmostra, 1);
    layout->addLayout(nameForm);
    layout->addLayout(buttons);
    resize(560, 560);

    connect(cmbTipo, &QComboBox::currentIndexChanged, this, &TfrmFonteExterna::kindChanged);
    connect(browse, &QToolButton::clicked, this, &TfrmFonteExterna::chooseFile);
    connect(edtArquivo, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus merely leaves the box. The modified flag limits
        // the re-read to text the user actually changed, and fileChanged clears the flag.
        if (edtArquivo->isModified()) fileChanged();
    });
    connect(visualizar, &QPushButton::clicked, this, [this] { preview(); });
    connect(ok, &QPushButton::clicked, this, &TfrmFonteExterna::okClick);
    // Run once by hand so the pages match the combo's initial index before any change signal
    // arrives.
    kindChanged();
}

void TfrmFonteExterna::kindChanged() {
    const auto kind = SourceDefinition::Kind(cmbTipo->currentIndex());
    // Both file kinds share page 0. Only the server kind uses page 1.
    pages->setCurrentIndex(kind == SourceDefinition::Kind::Server ? 1 : 0);
    const bool text = kind == SourceDefinition::Kind::Delimited;
    for (QWidget *w : {static_cast<QWidget *>(cmbCodificacao), static_cast<QWidget *>(cmbSeparador),
                       static_cast<QWidget *>(chkCabecalho)})
        w->setEnabled(text);
    // Text files have no table or query, so those fields are hidden. For the database kinds, the
    // file options are disabled rather than hidden.
    tableOrQuery->setVisible(!text);
}

void TfrmFonteExterna::chooseFile() {
    const bool text = SourceDefinition::Kind(cmbTipo->currentIndex()) == SourceDefinition::Kind::Delimited;
    // The chooser starts from the path already in the box, with a filter that depends on the kind.
    const QString file = plat::ui().openFileName(
        QStringLiteral("Abrir"),
        text ? QStringLiteral("Arquivos de texto (*.csv *.txt *.tsv);;Todos os Arquivos (*)")
             : QStringLiteral("Bancos SQLite (*.sqlite *.sqlite3 *.db);;Todos os Arquivos (*)"),
        edtArquivo->text());
    // An empty answer means the chooser was cancelled; the box is left as it was.
    if (file.isEmpty()) return;
    edtArquivo->setText(file);
    fileChanged();
}

// A file chosen or typed: named after it if the source has no name yet, and read with whatever
// is detected in it shown in the controls.
void TfrmFonteExterna::fileChanged() {
    // Cleared first, so the editingFinished that can follow a typed path does not read the file a
    // second time.
    edtArquivo->setModified(false);
    const QString file = edtArquivo->text().trimmed();
    if (file.isEmpty()) return;
    if (edtNome->text().isEmpty()) {
        QString name = QFileInfo(file).completeBaseName();
        // Only letters, digits, '_' and '-' are kept. "lista de preços.csv" gives "listadepreços",
        // and "vendas.v2.csv" gives "vendasv2", since completeBaseName keeps everything before the
        // last dot.
        name.removeIf([](QChar c) { return !c.isLetterOrNumber() && c != u'_' && c != u'-'; });
        // Only an empty name is filled in; a name the user typed is never replaced.
        edtNome->setText(name.left(kNameLength));
    }
    // Passing true lets the header detected in the file overrule the header box.
    preview(true);
}

void TfrmFonteExterna::setDefinition(const SourceDefinition &d, const QString &password) {
    // Remembered so okClick lets the source keep its own name, even with a change of case.
    FEditedName = d.name;
    edtNome->setText(d.name);
    cmbTipo->setCurrentIndex(int(d.kind));
    edtArquivo->setText(d.file);
    // An encoding or separator not in the combo falls back to index 0, which means detect.
    cmbCodificacao->setCurrentIndex(qMax(0, cmbCodificacao->findText(d.encoding)));
    cmbSeparador->setCurrentIndex(qMax(0, cmbSeparador->findText(d.separator == u"\t" ? kTab : d.separator)));
    chkCabecalho->setChecked(d.header);
    // A stored driver that is not installed is still added, so definition returns it unchanged. An
    // empty driver is not added.
    if (cmbDriver->findText(d.driver) < 0 && !d.driver.isEmpty()) cmbDriver->addItem(d.driver);
    cmbDriver->setCurrentText(d.driver);
    edtServidor->setText(d.host);
    edtPorta->setText(d.port > 0 ? QString::number(d.port) : QString());
    edtBanco->setText(d.database);
    edtUsuario->setText(d.user);
    // The password is passed separately, because definition does not carry it; password() reads it
    // back.
    edtSenha->setText(password);
    edtTabela->setText(d.table);
    edtConsulta->setPlainText(d.query);
    // Called by hand because setCurrentIndex emits no change when the index is already the one
    // given.
    kindChanged();
}

SourceDefinition TfrmFonteExterna::definition() const {
    SourceDefinition d;
    d.name = edtNome->text().trimmed();
    d.kind = SourceDefinition::Kind(cmbTipo->currentIndex());
    // Only the fields of the chosen kind are filled; the others keep SourceDefinition's defaults.
    if (d.kind == SourceDefinition::Kind::Server) {
        d.driver = cmbDriver->currentText();
        d.host = edtServidor->text().trimmed();
        d.port = edtPorta->text().toInt();
        d.database = edtBanco->text().trimmed();
        d.user = edtUsuario->text().trimmed();
    } else {
        d.file = edtArquivo->text().trimmed();
    }
    if (d.kind == SourceDefinition::Kind::Delimited) {
        // Index 0 stores an empty encoding, which means detect. After a preview the item's text
        // may read "Detectar (UTF-8)", so the text is not used.
        d.encoding = cmbCodificacao->currentIndex() == 0 ? QString() : cmbCodificacao->currentText();
        const QString separator = cmbSeparador->currentText();
        // Index 0 gives an empty separator, "(tab)" gives "\t", and any other entry is stored as
        // shown, for example ";".
        d.separator = cmbSeparador->currentIndex() == 0 ? QString() : separator == kTab ? QStringLiteral("\t") : separator;
        d.header = chkCabecalho->isChecked();
    } else {
        d.table = edtTabela->text().trimmed();
        // Table and query are both stored as typed; which of them is used is left to the source.
        d.query = edtConsulta->toPlainText().trimmed();
    }
    return d;
}

QString TfrmFonteExterna::password() const {
    // Only a server source has a password; the file kinds answer empty.
    return SourceDefinition::Kind(cmbTipo->currentIndex()) == SourceDefinition::Kind::Server ? edtSenha->text() : QString();
}

// Opens the source as it stands and shows its first rows and how many there are; false (after
// the source's message) when it does not open. A file's header may be detected rather than
// taken from its box.
bool TfrmFonteExterna::preview(bool detectHeader) {
    SourceDefinition d = definition();
    // A placeholder name lets a source be opened for preview before it has been named.
    if (d.name.isEmpty()) d.name = QStringLiteral("(sem nome)");
    grdAmostra->clear();
    grdAmostra->setRowCount(0);
    grdAmostra->setColumnCount(0);
    lblTotal->clear();
    // Everything is reset before opening, so a failed preview does not keep the previous sample,
    // count or detected values.
    cmbCodificacao->setItemText(0, kDetect);
    cmbSeparador->setItemText(0, kDetect);
    try {
        std::unique_ptr<ExternalSource> source;
        QString detected;
        if (d.kind == SourceDefinition::Kind::Delimited) {
            auto file = std::make_unique<DelimitedFileSource>(d);
            // When the header found in the file differs from the box, the box is flipped and the
            // file is opened again with it. A file checked as having a header but detected without
            // one ends unchecked and is reread.
            if (detectHeader && file->headerDetected() != d.header) {
                d.header = !d.header;
                chkCabecalho->setChecked(d.header);
                file = std::make_unique<DelimitedFileSource>(d);
            }
            // What was read is shown, in the controls themselves, so the user sees what was
            // detected and may change it.
            const QString encoding = file->encoding() == csv::Encoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
            const QString separator = file->separator() == u'\t' ? kTab : QString(file->separator());
            // Only an entry left on detect is relabelled; an encoding or separator the user chose
            // is shown as is.
            if (cmbCodificacao->currentIndex() == 0) cmbCodificacao->setItemText(0, QStringLiteral("%1 (%2)").arg(kDetect, encoding));
            if (cmbSeparador->currentIndex() == 0) cmbSeparador->setItemText(0, QStringLiteral("%1 (%2)").arg(kDetect, separator));
            detected = QStringLiteral("; %1; separador %2").arg(encoding, separator);
            source = std::move(file);
        } else {
            source = std::make_unique<SqlSource>(d, password());
        }
        const QStringList fields = source->fieldNames();
        grdAmostra->setColumnCount(int(fields.size()));
        grdAmostra->setHorizontalHeaderLabels(fields);
        // The row count is a qint64 capped at kPreviewRows. A source of 3 rows shows 3, and one of
        // 5000 shows 10.
        const int rows = int(qMin<qint64>(kPreviewRows, source->rowCount()));
        grdAmostra->setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            const QStringList values = source->row(r);
            // Each value is cut to kDrawnValueLimit characters. A row with fewer values than
            // fields leaves its last cells empty.
            for (int c = 0; c < values.size(); ++c) grdAmostra->setItem(r, c, new QTableWidgetItem(values[c].left(kDrawnValueLimit)));
        }
        // For example "1234 registros; UTF-8; separador ;" for a text file, or just "1234
        // registros" for a database.
        lblTotal->setText(QStringLiteral("%1 registros").arg(source->rowCount()) + detected);
        return true;
    } catch (const plat::Error &e) {
        // The source's message is shown and the grid stays empty. okClick then keeps the dialog
        // open.
        plat::ui().showError(e.message());
        return false;
    }
}

void TfrmFonteExterna::okClick() {
    const QString name = edtNome->text().trimmed();
    // Compared without case, so renaming "Vendas" to "VENDAS" counts as keeping the source's own
    // name and is not refused as taken.
    const bool ownName = !FEditedName.isEmpty() && name.compare(FEditedName, Qt::CaseInsensitive) == 0;
    const bool bare = isBareSourceName(name);
    // A name refused by isBareSourceName gets the invalid-name message without the taken check.
    // With no FNameTaken given, only the name's form is checked.
    if (!bare || (!ownName && FNameTaken && FNameTaken(name))) {
        plat::ui().showError(bare ? QStringLiteral("Já existe uma fonte de dados com este nome.")
                                  : QStringLiteral("Este nome de cadastro é inválido.\nEste cadastro não pode ser criado."));
        edtNome->setFocus();
        return;
    }
    // The dialog closes only on a source that opens; otherwise the error from preview is shown and
    // the user can correct it.
    if (preview()) accept();
}
