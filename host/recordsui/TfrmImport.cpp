/*
 * Builds the import dialog: a source group (path, fixed width or delimited, record size or
 * delimiter, header flag), a destination group (name and person or product kind), and a tab bar
 * that switches between the editable field scheme and a read-only sample of the records. Each
 * scheme is stored in the settings file under a section named after the texts of the two type
 * combos, and FSchemeKey remembers which section the grid currently holds, so a type change saves
 * the old grid before building the new one. fromControls gathers the controls into a TextImport,
 * and Validate checks it and writes its cells back. The preview tab or Importar then reads or
 * imports, and done saves the last values and the scheme however the dialog closes.
 */
#include "host/recordsui/TfrmImport.h"

#include "host/records/RecordStore.h"
#include "host/recordsui/Cp1252Validator.h"
#include "host/recordsui/ErrorReport.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/ContextHelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kSettingsFile = QStringLiteral("zozedure.ini");
const QString kLastValues = QStringLiteral("LastValues");
const QString kOptions = QStringLiteral("ImportOptions");
const QString kHeaderRow = QStringLiteral("HeaderRow");

// Constructs a new IniFile on the settings path at each call, so every reader and writer below
// works through its own object.
plat::IniFile settings() {
    return plat::IniFile(plat::settingsFile(kSettingsFile));
}

QLabel *labelFor(const QString &text, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Shows the wait cursor for the lifetime of the object; the destructor restores it even when the
// import throws and the exception unwinds the scope.
class OverrideCursor {
public:
    OverrideCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~OverrideCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

TfrmImport::TfrmImport(RecordStore &store, QWidget *parent) : QDialog(parent), FStore(store) {
    setWindowTitle(QStringLiteral("Importação de Dados"));

    auto *source = new QGroupBox(QStringLiteral("Arquivo Origem"), this);
    edtOrigem = new QLineEdit(source);
    edtOrigem->setObjectName(QStringLiteral("edtOrigem"));
    // Room for a file's path.
    edtOrigem->setMinimumWidth(edtOrigem->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    auto *browse = new QToolButton(source);
    browse->setText(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("btnProcurar"));
    browse->setAccessibleName(QStringLiteral("Procurar arquivo origem"));
    browse->setToolTip(QStringLiteral("Procurar arquivo origem"));
    cmbTipoOrigem = new QComboBox(source);
    cmbTipoOrigem->setObjectName(QStringLiteral("cmbTipoOrigem"));
    cmbTipoOrigem->addItems({QStringLiteral("Tamanho Fixo"), QStringLiteral("Delimitado")});
    edtTamanho = new QLineEdit(source);
    edtTamanho->setObjectName(QStringLiteral("edtTamanho"));
    lblTamanho = labelFor(QStringLiteral("Tam. do Registro:"), edtTamanho, source);
    cmbDelimitador = new QComboBox(source);
    cmbDelimitador->setObjectName(QStringLiteral("cmbDelimitador"));
    cmbDelimitador->setEditable(true);
    cmbDelimitador->lineEdit()->setAccessibleName(QStringLiteral("Delimitador"));
    cmbDelimitador->addItems({QStringLiteral("(tab)"), QStringLiteral(","), QStringLiteral(";")});
    lblDelimitador = labelFor(QStringLiteral("Delimitador:"), cmbDelimitador, source);
    cmbDelimitador->addItem(QStringLiteral("|"));
    chkCabecalho = new QCheckBox(QStringLiteral("Primeira linha contém os nomes dos campos"), source);
    chkCabecalho->setObjectName(QStringLiteral("chkCabecalho"));
    auto *sourceGrid = new QGridLayout(source);
    sourceGrid->addWidget(labelFor(QStringLiteral("Nome:"), edtOrigem, source), 0, 0);
    sourceGrid->addWidget(edtOrigem, 0, 1, 1, 2);
    sourceGrid->addWidget(browse, 0, 3);
    sourceGrid->addWidget(labelFor(QStringLiteral("Tipo:"), cmbTipoOrigem, source), 1, 0);
    sourceGrid->addWidget(cmbTipoOrigem, 1, 1);
    sourceGrid->addWidget(lblTamanho, 2, 0);
    sourceGrid->addWidget(edtTamanho, 2, 1);
    sourceGrid->addWidget(lblDelimitador, 3, 0);
    sourceGrid->addWidget(cmbDelimitador, 3, 1);
    sourceGrid->addWidget(chkCabecalho, 4, 0, 1, 4);
    sourceGrid->setColumnStretch(2, 1);

    auto *destination = new QGroupBox(QStringLiteral("Arquivo Destino"), this);
    edtDestino = new QLineEdit(destination);
    edtDestino->setObjectName(QStringLiteral("edtDestino"));
    // Destination names are at most 8 characters long, and Cp1252Validator limits what may be
    // typed.
    edtDestino->setMaxLength(8);
    edtDestino->setValidator(new Cp1252Validator(edtDestino));
    cmbTipoDestino = new QComboBox(destination);
    cmbTipoDestino->setObjectName(QStringLiteral("cmbTipoDestino"));
    cmbTipoDestino->addItems({QStringLiteral("Pessoas"), QStringLiteral("Produtos")});
    auto *destinationGrid = new QGridLayout(destination);
    destinationGrid->addWidget(labelFor(QStringLiteral("Nome:"), edtDestino, destination), 0, 0);
    destinationGrid->addWidget(edtDestino, 0, 1);
    destinationGrid->addWidget(labelFor(QStringLiteral("Tipo:"), cmbTipoDestino, destination), 1, 0);
    destinationGrid->addWidget(cmbTipoDestino, 1, 1);
    destinationGrid->setRowStretch(2, 1);

    TabSet1 = new QTabBar(this);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->addTab(QStringLiteral("Esquema dos Campos"));
    TabSet1->addTab(QStringLiteral("Amostra dos Dados"));
    TabSet1->setDrawBase(false);
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    StringGrid1 = new QTableWidget(Notebook1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Esquema dos Campos"));
    StringGrid1->verticalHeader()->hide();
    // Rows are the font's height plus 6 pixels, so that a cell being edited is not clipped.
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);
    StringGrid2 = new QTableWidget(Notebook1);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setAccessibleName(QStringLiteral("Amostra dos Dados"));
    // Only the sample grid is read-only; the scheme grid keeps the default edit triggers so its
    // cells can be typed in.
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid2->verticalHeader()->setDefaultSectionSize(StringGrid2->fontMetrics().height() + 6);
    Notebook1->addWidget(StringGrid1);
    Notebook1->addWidget(StringGrid2);

    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    auto *importar = new QPushButton(QStringLiteral("&Importar"), this);
    importar->setObjectName(QStringLiteral("btnImportar"));
    auto *ajuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    ajuda->setObjectName(QStringLiteral("btnAjuda"));
    // Enter in the grid edits cells; no button takes it.
    for (QPushButton *b : {fechar, importar, ajuda}) b->setAutoDefault(false);

    auto *groups = new QHBoxLayout;
    groups->addWidget(source, 3);
    groups->addWidget(destination, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ajuda);
    buttons->addWidget(importar);
    buttons->addWidget(fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(TabSet1);
    layout->addWidget(Notebook1, 1);
    layout->addLayout(buttons);
    layout->setSpacing(4);
    // Tall enough to show every field of the scheme at once.
    resize(480, 470);

    // FormCreate: the last values, then the scheme of their combination.
    const plat::IniFile ini = settings();
    // When the settings have no value, the delimiter falls back to ";" and the destination name to
    // "dados".
    cmbDelimitador->setCurrentText(ini.readString(kLastValues, QStringLiteral("Delimiter"), QStringLiteral(";")));
    edtTamanho->setText(ini.readString(kLastValues, QStringLiteral("RecordSize")));
    // qBound keeps a stored index outside 0..1 from leaving the combo with no selection; a stored
    // 5 becomes 1 and a stored -3 becomes 0.
    cmbTipoOrigem->setCurrentIndex(qBound(0, ini.readInteger(kLastValues, QStringLiteral("Orig"), 0), 1));
    cmbTipoDestino->setCurrentIndex(qBound(0, ini.readInteger(kLastValues, QStringLiteral("Dest"), 0), 1));
    edtOrigem->setText(ini.readString(kLastValues, QStringLiteral("AOrig")));
    edtDestino->setText(ini.readString(kLastValues, QStringLiteral("ADest"), QStringLiteral("dados")));
    chkCabecalho->setChecked(ini.readBool(kOptions, kHeaderRow, false));
    // The order matters. showSourceType and rebuildGrid read the restored combo indices,
    // loadScheme fills the new grid from that pair's section, and FSchemeKey is set last so a
    // later save writes back to the same section.
    showSourceType();
    rebuildGrid();
    loadScheme();
    FSchemeKey = schemeKey();

    // The signals are connected only after the restore, so setting the combos above does not run
    // typeChanged and does not overwrite a stored scheme.
    connect(cmbTipoOrigem, &QComboBox::currentIndexChanged, this, &TfrmImport::typeChanged);
    connect(cmbTipoDestino, &QComboBox::currentIndexChanged, this, &TfrmImport::typeChanged);
    connect(TabSet1, &QTabBar::currentChanged, this, &TfrmImport::tabChanged);
    connect(browse, &QToolButton::clicked, this, &TfrmImport::chooseSource);
    // editingFinished also fires when focus leaves without a change. isModified lets only a typed
    // change run the detection, and sourceChanged clears the flag.
    connect(edtOrigem, &QLineEdit::editingFinished, this, [this] {
        if (edtOrigem->isModified()) sourceChanged();
    });
    // Only turning the box on matches the columns; turning it off leaves the cells as they are.
    connect(chkCabecalho, &QCheckBox::toggled, this, [this](bool on) {
        if (on) matchHeader();
    });
    connect(importar, &QPushButton::clicked, this, &TfrmImport::Importar);
    // Escape goes through reject and so also reaches done(), which saves in both cases.
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ajuda, &QPushButton::clicked, this, [ajuda] { plat::showHelpFor(ajuda); });
}

// The key is the two combo texts joined together: "Delimitado" and "Pessoas" give
// "DelimitadoPessoas", which is read from the section "ImportDelimitadoPessoas".
QString TfrmImport::schemeKey() const {
    return cmbTipoOrigem->currentText() + cmbTipoDestino->currentText();
}

void TfrmImport::showSourceType() {
    // The header box is hidden for fixed width as well, because fromControls ignores it for that
    // type.
    const bool fixed = cmbTipoOrigem->currentIndex() == TextImport::FixedWidth;
    lblTamanho->setVisible(fixed);
    edtTamanho->setVisible(fixed);
    lblDelimitador->setVisible(!fixed);
    cmbDelimitador->setVisible(!fixed);
    chkCabecalho->setVisible(!fixed);
}

// Builds one row per field of the destination layout: the field name, then either start and size
// or a single index. Every data cell gets an empty item, so item(row, column) is never null in
// loadScheme, saveScheme, fromControls or Validate.
void TfrmImport::rebuildGrid() {
    const bool fixed = cmbTipoOrigem->currentIndex() == TextImport::FixedWidth;
    const RecordLayout &layout = RecordLayout::of(RecordKind(cmbTipoDestino->currentIndex()));
    StringGrid1->clear();
    QStringList headers{QStringLiteral("Campo")};
    headers << (fixed ? QStringList{QStringLiteral("Inicio"), QStringLiteral("Tamanho")} : QStringList{QStringLiteral("Índice")});
    StringGrid1->setColumnCount(int(headers.size()));
    StringGrid1->setHorizontalHeaderLabels(headers);
    StringGrid1->setRowCount(layout.fieldCount());
    for (int row = 0; row < layout.fieldCount(); ++row) {
        auto *name = new QTableWidgetItem(QString::fromLatin1(layout.field(row).name));
        // With only ItemIsEnabled set, the name can be seen but cannot be selected or edited.
        name->setFlags(Qt::ItemIsEnabled);
        StringGrid1->setItem(row, 0, name);
        for (int column = 1; column < headers.size(); ++column) StringGrid1->setItem(row, column, new QTableWidgetItem);
    }
    // At least as wide as the headings.
    QHeaderView *header = StringGrid1->horizontalHeader();
    // The name column is at least 110 pixels wide and the others at least 50, or wider when the
    // header text needs it.
    for (int column = 0; column < headers.size(); ++column)
        StringGrid1->setColumnWidth(column, std::max(column == 0 ? 110 : 50, header->sectionSizeHint(column)));
}

// Cells are kept as "col<column>-<row>", both counted as the grid shows them after its header
// row and field-name column.
void TfrmImport::loadScheme() {
    const plat::IniFile ini = settings();
    const QString section = QStringLiteral("Import") + schemeKey();
    // For example, the first field's "Inicio" cell is read from key "col1-1" and its "Tamanho"
    // cell from "col2-1".
    for (int row = 0; row < StringGrid1->rowCount(); ++row)
        for (int column = 1; column < StringGrid1->columnCount(); ++column)
            StringGrid1->item(row, column)->setText(
                ini.readString(section, QStringLiteral("col%1-%2").arg(column).arg(row + 1)));
}

void TfrmImport::saveScheme() {
    plat::IniFile ini = settings();
    // Uses FSchemeKey rather than schemeKey(). When typeChanged runs, the combos already show the
    // new pair, but the grid still holds the old pair's cells, so those cells must go to the old
    // section.
    const QString section = QStringLiteral("Import") + FSchemeKey;
    for (int row = 0; row < StringGrid1->rowCount(); ++row)
        for (int column = 1; column < StringGrid1->columnCount(); ++column)
            ini.writeString(section, QStringLiteral("col%1-%2").arg(column).arg(row + 1), StringGrid1->item(row, column)->text());
}

void TfrmImport::saveLastValues() {
    plat::IniFile ini = settings();
    ini.writeString(kLastValues, QStringLiteral("Delimiter"), cmbDelimitador->currentText());
    ini.writeString(kLastValues, QStringLiteral("RecordSize"), edtTamanho->text());
    ini.writeInteger(kLastValues, QStringLiteral("Orig"), cmbTipoOrigem->currentIndex());
    ini.writeInteger(kLastValues, QStringLiteral("Dest"), cmbTipoDestino->currentIndex());
    ini.writeString(kLastValues, QStringLiteral("AOrig"), edtOrigem->text());
    ini.writeString(kLastValues, QStringLiteral("ADest"), edtDestino->text());
    ini.writeBool(kOptions, kHeaderRow, chkCabecalho->isChecked());
}

// A save error is reported, but it does not stop the grid from switching to the new pair.
void TfrmImport::typeChanged() {
    try {
        if (!FSchemeKey.isEmpty()) {
            saveScheme();
            saveLastValues();
        }
    } catch (const plat::Error &e) {
        reportError(e);
    }
    showSourceType();
    rebuildGrid();
    loadScheme();
    FSchemeKey = schemeKey();
    // Places the cursor on the first editable cell of the new grid.
    StringGrid1->setCurrentCell(0, 1);
}

TextImport TfrmImport::fromControls() const {
    TextImport import;
    import.sourceType = TextImport::SourceType(cmbTipoOrigem->currentIndex());
    import.sourceFile = edtOrigem->text();
    import.recordSize = edtTamanho->text();
    import.delimiter = cmbDelimitador->currentText();
    import.headerRow = import.sourceType == TextImport::Delimited && chkCabecalho->isChecked();
    import.destination = edtDestino->text();
    import.destinationKind = RecordKind(cmbTipoDestino->currentIndex());
    // Each scheme row holds only the cells after the name column, so scheme[row][0] is "Inicio" or
    // "Índice".
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column < StringGrid1->columnCount(); ++column) cells << StringGrid1->item(row, column)->text();
        import.scheme << cells;
    }
    return import;
}

// The check receives !preview, which is true only when importing. Its scheme is written to the
// grid even when it reports a problem, and the problem's cell index is shifted by 1 to the grid's
// column. After a clean check, an import also needs prepareDestination on the store to succeed.
bool TfrmImport::Validate(bool preview, TextImport &import) {
    const std::optional<TextImport::Problem> problem = import.check(!preview);
    // The cells the check filled in show what is read.
    for (int row = 0; row < StringGrid1->rowCount() && row < import.scheme.size(); ++row)
        for (int column = 1; column < StringGrid1->columnCount(); ++column)
            StringGrid1->item(row, column)->setText(import.scheme[row].value(column - 1));
    if (problem) {
        if (problem->row >= 0) StringGrid1->setCurrentCell(problem->row, problem->cell + 1);
        plat::ui().showError(problem->message);
        return false;
    }
    return preview || import.prepareDestination(FStore);
}

// Opening the sample tab validates in preview mode and reads the sample records. On failure,
// setCurrentIndex(0) emits currentChanged again, and that call switches the stack back to the
// scheme grid.
void TfrmImport::tabChanged(int tab) {
    Notebook1->setCurrentIndex(tab);
    if (tab != 1) return;
    TextImport import = fromControls();
    QList<QStringList> records;
    try {
        if (Validate(true, import)) records = import.preview();
        else {
            TabSet1->setCurrentIndex(0);
            return;
        }
    } catch (const plat::Error &e) {
        // After a thrown error, records stays empty, so the sample shows the field headers with no
        // rows.
        reportError(e);
    }
    const RecordLayout &layout = RecordLayout::of(import.destinationKind);
    StringGrid2->clear();
    StringGrid2->setColumnCount(layout.fieldCount());
    StringGrid2->setHorizontalHeaderLabels(layout.fieldNames());
    StringGrid2->setRowCount(int(records.size()));
    for (int row = 0; row < records.size(); ++row)
        for (int column = 0; column < layout.fieldCount(); ++column)
            StringGrid2->setItem(row, column, new QTableWidgetItem(records[row].value(column)));
}

// The wait cursor is held only around importInto, so it is restored before any error report or the
// success message appears.
void TfrmImport::Importar() {
    TextImport import = fromControls();
    try {
        if (!Validate(false, import)) return;
        {
            OverrideCursor busy;
            import.importInto(FStore);
        }
    } catch (const plat::Error &e) {
        reportError(e);
        return;
    }
    // Reached only after a successful import. Each later import in the same session overwrites the
    // destination reported to the caller.
    FImported = true;
    FDestination = import.destinationPath();
    FDestinationName = import.destination;
    plat::ui().messageBox(QGuiApplication::applicationDisplayName(), QStringLiteral("Dados importados com sucesso"),
                          plat::MsgIcon::None, plat::Ok, plat::Ok);
}

// A cancelled dialog returns an empty name and changes nothing. sourceChanged is called directly
// because setText neither marks the box as modified nor emits editingFinished.
void TfrmImport::chooseSource() {
    const QString file = plat::ui().openFileName(
        QStringLiteral("Abrir"), QStringLiteral("Arquivos Texto (*.txt);;Arquivos CSV (*.csv);;Todos os Arquivos (*)"),
        edtOrigem->text());
    if (file.isEmpty()) return;
    edtOrigem->setText(file);
    sourceChanged();
}

// A file chosen or typed: its delimiter is detected and its named columns matched.
void TfrmImport::sourceChanged() {
    // Clearing the flag stops a later editingFinished, with no new typing, from running the
    // detection again.
    edtOrigem->setModified(false);
    if (cmbTipoOrigem->currentIndex() != TextImport::Delimited) return;
    const QString delimiter = TextImport::detectedDelimiter(edtOrigem->text());
    // When no delimiter is detected, the current delimiter stays.
    if (!delimiter.isEmpty()) cmbDelimitador->setCurrentText(delimiter);
    if (chkCabecalho->isChecked()) matchHeader();
}

// The columns named in the source's first line go to the fields of the same name; the grid shows
// the matches, to be reviewed before importing.
void TfrmImport::matchHeader() {
    // Does nothing for fixed width or when the path is not an existing file, so ticking the box
    // before a file is chosen has no visible effect.
    if (cmbTipoOrigem->currentIndex() != TextImport::Delimited) return;
    TextImport import = fromControls();
    if (!QFileInfo(import.sourceFile).isFile()) return;
    try {
        const QList<QStringList> scheme = import.matchedScheme();
        // Only the "Índice" column is filled, from the first cell of each matched row; fields
        // beyond the matched rows keep their cells.
        for (int row = 0; row < StringGrid1->rowCount() && row < scheme.size(); ++row)
            StringGrid1->item(row, 1)->setText(scheme[row].value(0));
    } catch (const plat::Error &e) {
        reportError(e);
    }
}

// Runs for every way of closing the dialog. The last values are saved before the scheme, and a
// save error is reported while the dialog still closes.
void TfrmImport::done(int result) {
    try {
        saveLastValues();
        saveScheme();
    } catch (const plat::Error &e) {
        reportError(e);
    }
    QDialog::done(result);
}
