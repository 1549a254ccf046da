/*
 * Runs the print dialog for a label layout, working on a copy of a TLayoutManager so that Cancel
 * leaves the caller's layout untouched. Execute calls Prepare, which copies the layout, lists the
 * printers and picks the last one used, and choosing a printer runs PrinterChanged to refill the
 * paper, source and resolution lists from Info. OK and Visualizar both go through Collect, which
 * checks the fields, stores copies, margins and the record range in members, and applies the paper
 * to the platform printer. FillOptions reads those members, so it is only meaningful after Collect
 * succeeds. LoadRemembered and StoreRemembered share the LastPrint and Registros sections of
 * "zozedure.ini".
 */
#include "designer/dialogs/TfrmPrint.h"

#include "designer/dialogs/TCommandGuard.h"
#include "designer/dialogs/TSheetPicture.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/ContinuousPaper.h"
#include "designer/printing/PrintQueue.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/UserInteraction.h"
#include "platform/printer/Printer.h"
#include "platform/widgets/ContextHelp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The LastPrint section holds the printer and margin choices; the Registros section holds only the
// record range.
const QString kLastPrint = QStringLiteral("LastPrint");
const QString kRecords = QStringLiteral("Registros");
const QString kRecordsMessage =
    QStringLiteral("Digite os registros a imprimir: de um número maior que zero até um número não menor que ele, "
                   "ou deixe \"até\" em branco para ir até o último");
const QString kCopiesMessage = QStringLiteral("O Número de Cópias deve ser um número válido maior que 1");
const QString kPrintCaption = QStringLiteral("Impressão");

// An information box with a single OK button, used when print settings are refused; input errors
// use showError instead.
void inform(const QString &caption, const QString &text) {
    plat::ui().messageBox(caption, text, plat::MsgIcon::Information, plat::Ok, plat::Ok);
}

// Builds a new IniFile over the same settings path on each call, so LoadRemembered and
// StoreRemembered read and write the same file.
plat::IniFile settingsFile() { return plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini"))); }

// Trims the text before parsing, so " 12 " gives 12 and true, while "" or "12a" gives false. Qt
// sets value to 0 on failure, so callers that carry on after a false result use 0.
bool toInteger(const QString &text, int &value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// The buddy makes the label's mnemonic move focus to the control.
QLabel *labelFor(QWidget *parent, const QString &text, QWidget *buddy) {
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// A control with a text, found by tests and screen readers by its name.
template <typename T>
T *named(QWidget *parent, const QString &objectName, const QString &text) {
    auto *control = new T(text, parent);
    control->setObjectName(objectName);
    return control;
}

// Only the width is limited; there is no validator, so every number typed here is checked later
// with toInteger.
QLineEdit *numberEdit(QWidget *parent, const QString &objectName, const QString &text) {
    auto *edit = named<QLineEdit>(parent, objectName, text);
    edit->setMaximumWidth(70);
    return edit;
}

QRadioButton *radio(QWidget *parent, const QString &objectName, const QString &text) {
    return named<QRadioButton>(parent, objectName, text);
}

QPushButton *button(QWidget *parent, const QString &objectName, const QString &text) {
    return named<QPushButton>(parent, objectName, text);
}
}  // namespace

TfrmPrint::TfrmPrint(QWidget *Parent) : QDialog(Parent) {
    setWindowTitle(QStringLiteral("Imprimir"));
    // These are the three kinds PrinterChanged later asks Info to list: pages, bins and
    // resolutions.
    Info.SetKinds(TPrinterInfo::kPages | TPrinterInfo::kBins | TPrinterInfo::kResolutions);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(220);
    QPushButton *properties = button(this, QStringLiteral("btnPropriedades"), QStringLiteral("..."));
    properties->setAccessibleName(QStringLiteral("Propriedades da impressora"));
    properties->setMaximumWidth(properties->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    properties->setToolTip(properties->accessibleName());
    lblOnde = new QLabel(this);
    lblOnde->setObjectName(QStringLiteral("lblOnde"));
    auto *top = new QGridLayout;
    top->addWidget(labelFor(this, QStringLiteral("Impressora:"), ComboBox1), 0, 0);
    top->addWidget(ComboBox1, 0, 1);
    top->addWidget(properties, 0, 2);
    top->addWidget(labelFor(this, QStringLiteral("Onde:"), lblOnde), 1, 0);
    top->addWidget(lblOnde, 1, 1, 1, 2);
    top->setColumnStretch(1, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabConfiguracao = new QWidget;
    TabConfiguracao->setObjectName(QStringLiteral("TabConfiguracao"));
    TabGrade = new QWidget;
    TabGrade->setObjectName(QStringLiteral("TabGrade"));
    TabSelecao = new QWidget;
    TabSelecao->setObjectName(QStringLiteral("TabSelecao"));
    BuildConfigurationPage(TabConfiguracao);
    BuildQueuePage(TabGrade);
    BuildSelectionPage(TabSelecao);
    PageControl1->addTab(TabConfiguracao, QStringLiteral("Configuração"));
    PageControl1->addTab(TabGrade, QStringLiteral("Grade"));
    PageControl1->addTab(TabSelecao, QStringLiteral("Seleção"));
    // The tab is made current before currentChanged is connected, so PageChanged does not run here
    // and the first queue row stays empty.
    PageControl1->setCurrentWidget(TabGrade);

    QPushButton *ok = button(this, QStringLiteral("btnOk"), QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton *cancel = button(this, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    QPushButton *help = button(this, QStringLiteral("btnAjuda"), QStringLiteral("Ajuda"));
    btnVisualizar = button(this, QStringLiteral("btnVisualizar"), QStringLiteral("Visualizar"));
    // Stays hidden unless Prepare finds an OnPreview handler.
    btnVisualizar->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnVisualizar);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmPrint::PrinterChanged);
    // The printer's properties dialog may change its settings, so the lists and their defaults are
    // read again for the same index.
    veltora::TCommandGuard::Connect(properties, &QPushButton::clicked, this, [this] {
        Info.ShowProperties();
        PrinterChanged(ComboBox1->currentIndex());
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmPrint::PageChanged);
    veltora::TCommandGuard::Connect(ok, &QPushButton::clicked, this, &TfrmPrint::OkClick);
    veltora::TCommandGuard::Connect(btnVisualizar, &QPushButton::clicked, this, &TfrmPrint::PreviewClick);
    veltora::TCommandGuard::Connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    veltora::TCommandGuard::Connect(help, &QPushButton::clicked, this, [help] { plat::showHelpFor(help); });
    // Runs last because it writes into controls that must already exist, and because the toggled
    // connections must already be in place for the restored check states to enable Edit4 and
    // Edit5.
    LoadRemembered();
}

TfrmPrint::~TfrmPrint() = default;

void TfrmPrint::BuildConfigurationPage(QWidget *Page) {
    auto *copies = new QGroupBox(QStringLiteral("Cópias"), Page);
    rbPaginas = radio(copies, QStringLiteral("rbPaginas"), QStringLiteral("Páginas"));
    rbItems = radio(copies, QStringLiteral("rbItems"), QStringLiteral("Items"));
    rbItemCorrente = radio(copies, QStringLiteral("rbItemCorrente"), QStringLiteral("Item Corrente"));
    rbTodos = radio(copies, QStringLiteral("rbTodos"), QStringLiteral("Todos"));
    Edit1 = numberEdit(copies, QStringLiteral("Edit1"), QStringLiteral("1"));
    lblNumero = labelFor(copies, QStringLiteral("Número"), Edit1);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    // The radio buttons in a column of their own: those hidden for the document leave no gap.
    auto *modes = new QVBoxLayout;
    // These four radios share the copies box as parent, so Qt makes them mutually exclusive with
    // no button group.
    for (QRadioButton *b : {rbPaginas, rbItems, rbItemCorrente, rbTodos}) modes->addWidget(b);
    modes->addStretch();
    auto *number = new QVBoxLayout;
    number->addWidget(lblNumero);
    number->addWidget(Edit1);
    number->addStretch();
    auto *copiesLayout = new QHBoxLayout(copies);
    copiesLayout->addLayout(modes);
    copiesLayout->addLayout(number);
    // Connected to clicked rather than toggled, so a setChecked call made in code does not reach
    // ModeClicked; SetHasDataSource calls it itself.
    for (QRadioButton *b : {rbPaginas, rbItems, rbItemCorrente, rbTodos})
        connect(b, &QRadioButton::clicked, this, [this, b] { ModeClicked(b); });

    auto *paper = new QGroupBox(QStringLiteral("Papel"), Page);
    ComboBox2 = new QComboBox(paper);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox4 = new QComboBox(paper);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    lblOrigem = labelFor(paper, QStringLiteral("Origem:"), ComboBox2);
    lblTamanho = labelFor(paper, QStringLiteral("Tamanho:"), ComboBox4);
    // The lists are filled again for each printer chosen: they follow their names' width.
    for (QComboBox *list : {ComboBox2, ComboBox4}) list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *paperLayout = new QFormLayout(paper);
    paperLayout->addRow(lblOrigem, ComboBox2);
    paperLayout->addRow(lblTamanho, ComboBox4);
    // Blocked while PrinterChanged refills the list, so it reacts only to a source the user picks.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TfrmPrint::SourceChanged);

    ComboBox3 = new QComboBox(Page);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    chkAjusteTopo = new QCheckBox(QStringLiteral("Ajuste Topo"), Page);
    chkAjusteTopo->setObjectName(QStringLiteral("chkAjusteTopo"));
    Edit4 = numberEdit(Page, QStringLiteral("Edit4"), QStringLiteral("0"));
    // Starts disabled; the toggled connection below enables it together with its check box,
    // including when LoadRemembered restores a checked state.
    Edit4->setEnabled(false);
    Edit4->setAccessibleName(QStringLiteral("Ajuste Topo (mm)"));
    chkMargInferior = new QCheckBox(QStringLiteral("Marg. Inferior"), Page);
    chkMargInferior->setObjectName(QStringLiteral("chkMargInferior"));
    Edit5 = numberEdit(Page, QStringLiteral("Edit5"), QStringLiteral("0"));
    Edit5->setEnabled(false);
    Edit5->setAccessibleName(QStringLiteral("Marg. Inferior (mm)"));
    connect(chkAjusteTopo, &QCheckBox::toggled, Edit4, &QLineEdit::setEnabled);
    connect(chkMargInferior, &QCheckBox::toggled, Edit5, &QLineEdit::setEnabled);
    // The number of items forced onto each page; "0" means none are forced. Collect refuses text
    // that is not an integer.
    txtForce = numberEdit(Page, QStringLiteral("txtForce"), QStringLiteral("0"));

    auto *options = new QGridLayout;
    options->addWidget(labelFor(Page, QStringLiteral("Resolução:"), ComboBox3), 0, 0);
    options->addWidget(ComboBox3, 0, 1, 1, 3);
    options->addWidget(chkAjusteTopo, 1, 0);
    options->addWidget(Edit4, 1, 1);
    options->addWidget(new QLabel(QStringLiteral("mm"), Page), 1, 2);
    options->addWidget(chkMargInferior, 2, 0);
    options->addWidget(Edit5, 2, 1);
    options->addWidget(new QLabel(QStringLiteral("mm"), Page), 2, 2);
    options->addWidget(labelFor(Page, QStringLiteral("Forçar"), txtForce), 3, 0);
    options->addWidget(txtForce, 3, 1);
    options->addWidget(new QLabel(QStringLiteral("items p/ página"), Page), 3, 2, 1, 2);
    options->setColumnStretch(3, 1);

    // Shown only for a document bound to a data source: without one the page is as it always was.
    FRecordRange = new QWidget(Page);
    FRecordRange->setObjectName(QStringLiteral("RecordRange"));
    FRecordRange->hide();
    RecordsFrom = numberEdit(FRecordRange, QStringLiteral("RecordsFrom"), QStringLiteral("1"));
    // Left empty, it means "up to the last record": CollectRecordRange then keeps FLastRecord at
    // 0.
    RecordsTo = numberEdit(FRecordRange, QStringLiteral("RecordsTo"), QString());
    RecordsTo->setPlaceholderText(QStringLiteral("último"));
    RecordsFrom->setAccessibleName(QStringLiteral("Registros: de"));
    RecordsTo->setAccessibleName(QStringLiteral("Registros: até"));
    auto *range = new QHBoxLayout(FRecordRange);
    range->setContentsMargins(0, 0, 0, 0);
    range->addWidget(labelFor(FRecordRange, QStringLiteral("Registros: de"), RecordsFrom));
    range->addWidget(RecordsFrom);
    range->addWidget(labelFor(FRecordRange, QStringLiteral("até"), RecordsTo));
    range->addWidget(RecordsTo);
    range->addStretch();

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(copies);
    boxes->addWidget(paper, 1);
    auto *layout = new QVBoxLayout(Page);
    layout->addLayout(boxes);
    layout->addWidget(FRecordRange);
    layout->addLayout(options);
    layout->addStretch();
}

void TfrmPrint::BuildQueuePage(QWidget *Page) {
    // Starts with one row. Row 0 stands for the document being printed and the rows below hold
    // queued documents; column 0 holds the copies text and column 1 the path.
    StringGrid1 = new QTableWidget(1, 2, Page);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Cópias"), QStringLiteral("Documento")});
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells change only through SetCell, never by typing into the table.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 110);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setAccessibleName(QStringLiteral("Documentos a imprimir"));

    Edit6 = numberEdit(Page, QStringLiteral("Edit6"), QStringLiteral("1"));
    Edit7 = new QLineEdit(Page);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    QPushButton *browse = button(Page, QStringLiteral("btnDocumento"), QStringLiteral("..."));
    browse->setAccessibleName(QStringLiteral("Abrir Documento"));
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    browse->setToolTip(browse->accessibleName());
    rbGradeItems = radio(Page, QStringLiteral("rbGradeItems"), QStringLiteral("Items"));
    rbGradeItems->setChecked(true);
    rbGradePaginas = radio(Page, QStringLiteral("rbGradePaginas"), QStringLiteral("Páginas"));
    // The two queue modes are exclusive within this group, apart from the copy-mode radios on the
    // configuration page.
    auto *modes = new QButtonGroup(Page);
    modes->addButton(rbGradeItems);
    modes->addButton(rbGradePaginas);
    QPushButton *include = button(Page, QStringLiteral("btnIncluir"), QStringLiteral("Incluir"));
    QPushButton *exclude = button(Page, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"));

    auto *entry = new QGridLayout;
    entry->addWidget(labelFor(Page, QStringLiteral("Cópias:"), Edit6), 0, 0);
    entry->addWidget(Edit6, 0, 1);
    entry->addWidget(rbGradeItems, 0, 2);
    entry->addWidget(rbGradePaginas, 0, 3);
    entry->addWidget(labelFor(Page, QStringLiteral("Documento:"), Edit7), 1, 0);
    entry->addWidget(Edit7, 1, 1, 1, 3);
    entry->addWidget(browse, 1, 4);
    entry->setColumnStretch(3, 1);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(include);
    actions->addWidget(exclude);

    auto *layout = new QVBoxLayout(Page);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(entry);
    layout->addLayout(actions);
    veltora::TCommandGuard::Connect(browse, &QPushButton::clicked, this, &TfrmPrint::BrowseDocument);
    veltora::TCommandGuard::Connect(include, &QPushButton::clicked, this, &TfrmPrint::IncludeClick);
    veltora::TCommandGuard::Connect(exclude, &QPushButton::clicked, this, &TfrmPrint::ExcludeClick);
}

void TfrmPrint::BuildSelectionPage(QWidget *Page) {
    Image1 = new TSheetPicture(Page);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Folha de etiquetas"));
    ListBox1 = new QListWidget(Page);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Entries are added and removed only by clicking labels on the sheet picture, never directly
    // in the list.
    ListBox1->setEnabled(false);
    ListBox1->setFlow(QListView::LeftToRight);
    ListBox1->setWrapping(true);
    ListBox1->setGridSize(QSize(56, 18));
    ApplySelectionToFirst = new QCheckBox(QStringLiteral("Somente na 1º página"), Page);
    ApplySelectionToFirst->setObjectName(QStringLiteral("ApplySelectionToFirst"));
    // This default applies only when the settings file has no stored value, because LoadRemembered
    // overwrites it.
    ApplySelectionToFirst->setChecked(true);

    auto *side = new QVBoxLayout;
    side->addWidget(labelFor(Page, QStringLiteral("Selecionadas"), ListBox1));
    side->addWidget(ListBox1, 1);
    side->addWidget(ApplySelectionToFirst);
    auto *layout = new QHBoxLayout(Page);
    layout->addWidget(Image1, 1);
    layout->addLayout(side);
    connect(Image1, &TSheetPicture::LabelClicked, this, &TfrmPrint::LabelClicked);
}

void TfrmPrint::LoadRemembered() {
    const plat::IniFile ini = settingsFile();
    // Holds the full printer name stored from the combo's item data; Prepare looks it up among the
    // installed printers.
    LastPrinter = ini.readString(kLastPrint, QStringLiteral("PrinterName"));
    ApplySelectionToFirst->setChecked(ini.readBool(kLastPrint, QStringLiteral("Selection"), true));
    chkMargInferior->setChecked(ini.readBool(kLastPrint, QStringLiteral("MargInfCheck"), false));
    chkAjusteTopo->setChecked(ini.readBool(kLastPrint, QStringLiteral("AjusTopCheck"), false));
    Edit4->setText(ini.readString(kLastPrint, QStringLiteral("AjusTop"), QStringLiteral("0")));
    Edit5->setText(ini.readString(kLastPrint, QStringLiteral("MargInf"), QStringLiteral("0")));
    RecordsFrom->setText(ini.readString(kRecords, QStringLiteral("De"), QStringLiteral("1")));
    RecordsTo->setText(ini.readString(kRecords, QStringLiteral("Ate")));
}

void TfrmPrint::SetHasDataSource(bool HasDataSource) {
    rbPaginas->setHidden(HasDataSource);
    rbItems->setHidden(HasDataSource);
    rbItemCorrente->setVisible(HasDataSource);
    rbTodos->setVisible(HasDataSource);
    FRecordRange->setVisible(HasDataSource);
    if (HasDataSource) {
        // setChecked does not emit clicked, so ModeClicked is called directly to disable the
        // copies field and show the queue tab.
        rbTodos->setChecked(true);
        lblNumero->setText(QStringLiteral("Cópias"));
        ModeClicked(rbTodos);
    }
}

void TfrmPrint::SetForcedItems(const QString &Text) { txtForce->setText(Text); }

// The dialog edits only FLayout, and that copy is assigned back only when the dialog is accepted.
// The picture drops its raw pointer before the copy is freed, so it never points at a deleted
// layout.
bool TfrmPrint::Execute(TLayoutManager &Layout) {
    Prepare(Layout);
    const bool confirmed = exec() == QDialog::Accepted;
    if (confirmed) Layout.Assign(*FLayout);
    Image1->SetLayout(nullptr);
    FLayout.reset();
    return confirmed;
}

void TfrmPrint::Prepare(TLayoutManager &Layout) {
    FLayout = TLayoutManager::CreateCopy(Layout);
    btnVisualizar->setVisible(bool(OnPreview));
    // A negative catalogue index means no sheet picture; the Seleção tab is then hidden and Items
    // is removed below.
    const bool catalogue = FLayout->CatalogIndex() >= 0;
    if (catalogue) Image1->SetLayout(FLayout.get());
    // Continuous layouts take their paper size from ContinuousPaperSize in ApplyPaper, so the size
    // list is hidden.
    lblTamanho->setHidden(FLayout->Continuous);
    ComboBox4->setHidden(FLayout->Continuous);

    plat::Printer &printer = plat::printer();
    const QStringList printers = printer.printers();
    DefaultPrinterIndex = printer.defaultPrinterIndex();
    const QIcon icon = QIcon::fromTheme(QStringLiteral("printer"), style()->standardIcon(QStyle::SP_ComputerIcon));
    {
        // Blocks currentIndexChanged while the list is rebuilt, so PrinterChanged does not run for
        // every item added.
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->clear();
        for (int i = 0; i < printers.size(); ++i) {
            // A name of the form "device on port" shows the device only.
            ComboBox1->addItem(icon, printers[i].section(QStringLiteral(" on "), 0, 0), printers[i]);
            if (i == DefaultPrinterIndex) {
                QFont bold = ComboBox1->font();
                bold.setBold(true);
                ComboBox1->setItemData(i, bold, Qt::FontRole);
            }
        }
        // Resetting to -1 while signals are blocked makes the selection below a real change, so
        // PrinterChanged runs even when the same index is chosen again.
        ComboBox1->setCurrentIndex(-1);
    }
    const int last = int(printers.indexOf(LastPrinter));
    // Uses the last printer if it is still installed, otherwise the default. If both are -1,
    // nothing is selected and Collect asks the user to choose a printer.
    const int chosen = last >= 0 ? last : DefaultPrinterIndex;
    if (chosen >= 0) ComboBox1->setCurrentIndex(chosen);

    PageControl1->setTabVisible(PageControl1->indexOf(TabSelecao), catalogue && !FLayout->Continuous);
    if (!catalogue && !rbPaginas->isHidden()) {
        rbPaginas->setChecked(true);
        rbItems->hide();
    }
    // When Páginas is visible, each opening starts with it checked. This does not run ModeClicked.
    if (!rbPaginas->isHidden()) rbPaginas->setChecked(true);
}

void TfrmPrint::PrinterChanged(int Index) {
    // A cleared combo reports -1, and Info has no printer to list for it.
    if (Index < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Info.PrinterIndex = Index;
    QStringList pages, bins, resolutions;
    Info.ListPages(pages);
    Info.ListBins(bins);
    Info.ListResolutions(resolutions);
    // Each list is filled with signals blocked, so SourceChanged does not fire. It selects Info's
    // default entry and is disabled when the printer reports nothing.
    const auto fill = [](QComboBox *combo, const QStringList &items, int chosen) {
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(items);
        combo->setEnabled(!items.isEmpty());
        combo->setCurrentIndex(items.isEmpty() ? -1 : chosen);
        // The dialog widens for names longer than those of the printer it opened with.
        combo->setMinimumWidth(combo->sizeHint().width());
    };
    fill(ComboBox4, pages, Info.DefaultPage);
    fill(ComboBox2, bins, Info.DefaultBin);
    fill(ComboBox3, resolutions, Info.DefaultResolution);
    // The cursor is restored before CurrentDevice, so an error box is not shown under the wait
    // cursor. If CurrentDevice throws, lblOnde keeps the previous printer's text.
    QApplication::restoreOverrideCursor();
    try {
        const TDeviceInfo &device = Info.CurrentDevice();
        lblOnde->setText(device.PortName + QStringLiteral(" em ") + device.ServerName);
    } catch (const plat::Error &e) {
        plat::ui().showError(e.message());
    }
}

void TfrmPrint::SourceChanged(int Index) {
    // Continuous paper has no size of its own: the page size follows the stock.
    if (Index >= 0 && Index < Info.Count(1) && Info.Bin(Index).BinCode == plat::kBinTractor)
        ComboBox4->setCurrentIndex(ComboBox4->count() - 1);
}

void TfrmPrint::ModeClicked(QRadioButton *Button) {
    // The current record prints alone, so the queue tab is hidden for Item Corrente.
    PageControl1->setTabVisible(PageControl1->indexOf(TabGrade), Button != rbItemCorrente);
    // With "Todos" each record's copies come from the data source.
    Edit1->setEnabled(Button != rbTodos);
    lblNumero->setEnabled(Button != rbTodos);
    // The current record is one record: no range to choose.
    FRecordRange->setEnabled(Button != rbItemCorrente);
}

// Every tab change refreshes row 0 from the current copies, mode and document path.
void TfrmPrint::PageChanged() { FillFirstQueueRow(); }

void TfrmPrint::FillFirstQueueRow() {
    QString copies;
    if (rbTodos->isChecked())
        copies = PrintQueue::DataSourceCell();
    else
        copies = Edit1->text() + (rbPaginas->isChecked() ? QStringLiteral(" página(s)") : QStringLiteral(" item(s)"));
    SetCell(0, 0, copies);
    SetCell(0, 1, FDocumentPath);
}

int TfrmPrint::TableRows() const { return StringGrid1->rowCount(); }

QString TfrmPrint::Cell(int Row, int Column) const {
    const QTableWidgetItem *item = StringGrid1->item(Row, Column);
    // A cell never set, or one given no item, reads as an empty string. IncludeClick relies on
    // this to spot an empty row 0.
    return item ? item->text() : QString();
}

void TfrmPrint::SetCell(int Row, int Column, const QString &Text) {
    // The table takes ownership of the new item and deletes the one it replaces.
    StringGrid1->setItem(Row, Column, new QTableWidgetItem(Text));
}

void TfrmPrint::BrowseDocument() {
    const QString file = plat::ui().openFileName(QStringLiteral("Abrir Documento"), QStringLiteral("Arquivos (*.ETQ *.etq)"),
                                                 plat::programFile(QStringLiteral("Arquivos")));
    // An empty name means the file dialog was cancelled, and the queue entry is left unchanged.
    if (file.isEmpty()) return;
    veltora::TObjectManager document;
    try {
        // The document is loaded only to learn whether it is bound to data. A load error is shown,
        // and the fields keep their previous document.
        document.LoadFromFile(file, false, false, false);
    } catch (const plat::Error &e) {
        plat::ui().showError(e.message());
        return;
    }
    // Any data source kind other than 255 counts as bound.
    SetQueueDocument(file, document.DataSourceKind() != 255);
}

void TfrmPrint::SetQueueDocument(const QString &FileName, bool BoundToData) {
    Edit7->setText(FileName);
    FQueueBoundToData = BoundToData;
    // A bound document takes its copies from its data: "*" is put in the field and the copy
    // controls are locked, so IncludeClick adds a data-source row.
    Edit6->setText(BoundToData ? QStringLiteral("*") : QStringLiteral("1"));
    for (QWidget *w : std::initializer_list<QWidget *>{Edit6, rbGradeItems, rbGradePaginas}) w->setEnabled(!BoundToData);
}

void TfrmPrint::IncludeClick() {
    const QString copies = Edit6->text().trimmed();
    int count = 0;
    // Accepts "*" or a whole number from 1 to PrintQueue::MaxCopies. For example, "0" or "abc" is
    // refused and focus goes back to the field.
    if (copies != QStringLiteral("*") && (!toInteger(copies, count) || count < 1 || count > PrintQueue::MaxCopies)) {
        plat::ui().showError(kCopiesMessage);
        Edit6->setFocus();
        return;
    }
    // The first row stands for the document being printed: it is never given to another.
    if (Cell(0, 0).isEmpty()) FillFirstQueueRow();
    // New entries are always appended below the existing rows.
    StringGrid1->setRowCount(TableRows() + 1);
    const int row = TableRows() - 1;
    // "*" becomes the data-source cell; otherwise PrintQueue formats the count with the Páginas or
    // Items choice.
    SetCell(row, 0, copies == QStringLiteral("*") ? PrintQueue::DataSourceCell()
                                                  : PrintQueue::CopiesCell(count, rbGradePaginas->isChecked()));
    SetCell(row, 1, Edit7->text());
}

void TfrmPrint::ExcludeClick() {
    // Works only on the selected row; with nothing selected, nothing happens.
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    // When more than one row exists, the selected row is removed, whichever it is. The last
    // remaining row is emptied instead, so the table always keeps at least one row.
    if (TableRows() > 1) {
        StringGrid1->removeRow(row);
    } else {
        SetCell(0, 0, QString());
        SetCell(0, 1, QString());
    }
}

void TfrmPrint::LabelClicked(QPoint Position, QRect Rect) {
    // The list text is the key for the toggle. For example, position (2,3) gives "(2,3)"; a second
    // click on it finds that entry and deletes it.
    const QString text = QStringLiteral("(%1,%2)").arg(Position.x()).arg(Position.y());
    const QList<QListWidgetItem *> found = ListBox1->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        auto *item = new QListWidgetItem(text, ListBox1);
        // The packed position is stored with the entry; Selection reads it back from there.
        item->setData(Qt::UserRole, TLayoutManager::PackPosition(Position));
    } else {
        // Deleting a QListWidgetItem also removes it from its list.
        delete found.first();
    }
    // Inverting the same rectangle on each click keeps the picture's highlight in step with the
    // list.
    Image1->Invert(Rect);
}

void TfrmPrint::ToggleLabel(QPoint Position) {
    const QRect placed = Image1->PictureRect();
    if (!FLayout || placed.isEmpty()) return;
    // Walks every label position over the picture's size. Page width and height are swapped for
    // landscape layouts. The walk stops at the first position equal to the one asked for and
    // toggles that label.
    FLayout->ForEachPosition(placed.width(), placed.height(), FLayout->Landscape ? FLayout->PageHeight : FLayout->PageWidth,
                             FLayout->Landscape ? FLayout->PageWidth : FLayout->PageHeight, false, {},
                             [&](QPoint p, const QRect &r, bool &abort) {
                                 if (p != Position) return;
                                 LabelClicked(p, r);
                                 abort = true;
                             });
}

TPrintMode TfrmPrint::Mode() const {
    if (!rbPaginas->isHidden() && rbPaginas->isChecked()) return TPrintMode::Pages;
    if (!rbItemCorrente->isHidden() && rbItemCorrente->isChecked()) return TPrintMode::CurrentItem;
    return TPrintMode::Items;
}

QList<quint32> TfrmPrint::Selection() const {
    QList<quint32> out;
    // Positions come out in list order, which is the order in which the labels were clicked.
    for (int i = 0; i < ListBox1->count(); ++i) out << ListBox1->item(i)->data(Qt::UserRole).toUInt();
    return out;
}

bool TfrmPrint::SelectionFirstOnly() const { return ApplySelectionToFirst->isChecked(); }

// Text that is not a number gives 0; Collect has already refused such text before this value is
// used.
int TfrmPrint::ForceItems() const { return txtForce->text().trimmed().toInt(); }

int TfrmPrint::PrinterIndex() const { return ComboBox1->currentIndex(); }

QList<QPair<QString, quint32>> TfrmPrint::GridList() const {
    QList<QPair<QString, QString>> rows;
    // Every row is passed on, row 0 included, even when it is empty.
    for (int r = 0; r < TableRows(); ++r) rows.append({Cell(r, 0), Cell(r, 1)});
    return PrintQueue::GridList(rows);
}

void TfrmPrint::FillOptions(TPrintOptions &Options) const {
    Options.PrinterIndex = PrinterIndex();
    // FCopies, the margins and the record bounds are only set by Collect, so this must follow a
    // successful Collect, as it does in PreviewClick.
    Options.Copies = FCopies;
    Options.Mode = Mode();
    Options.Selection = Selection();
    Options.SelectionFirstOnly = SelectionFirstOnly();
    Options.Grid = PrintQueue::GridEntries(GridList());
    Options.BottomMargin = FBottomMargin;
    Options.ForceItems = ForceItems();
    Options.TopAdjust = FTopAdjust;
    Options.FirstRecord = FFirstRecord;
    Options.LastRecord = FLastRecord;
}

bool TfrmPrint::CheckPaperSource() {
    const int index = ComboBox2->currentIndex();
    // With no source chosen, or an index outside the bin list, there is nothing to check and the
    // source is accepted.
    if (index < 0 || index >= Info.Count(1)) return true;
    const int code = Info.Bin(index).BinCode;
    // Codes of 256 and above pass without the tractor checks below.
    if (code >= 256) return true;
    // A roll of labels feeds from whatever source the label printer has.
    if (FLayout->Continuous && !FLayout->IsRoll() && code != plat::kBinTractor) {
        inform(kPrintCaption, QStringLiteral("Documentos para impressoras matriciais só podem ser impressos com alimentação "
                                             "\"tracionador\". (%1)").arg(code));
        return false;
    }
    if (!FLayout->Continuous && code == plat::kBinTractor) {
        inform(kPrintCaption, QStringLiteral("Documentos para folhas soltas não podem ser impressos com alimentação "
                                             "\"tracionador\". (%1)").arg(code));
        return false;
    }
    return true;
}

void TfrmPrint::ApplyPaper() {
    plat::Printer &printer = plat::printer();
    printer.setPrinterIndex(PrinterIndex());
    plat::PrinterSettings settings = printer.settings();
    // Continuous paper gets a user-defined size computed from the layout; sheet paper uses the
    // page chosen in the size list.
    if (FLayout->Continuous) {
        const QSize size = ContinuousPaperSize(*FLayout);
        settings.paperCode = plat::kPaperUser;
        settings.paperWidth = size.width();
        settings.paperHeight = size.height();
    } else {
        const TPrinterPage &page = Info.Page(ComboBox4->currentIndex());
        settings.paperCode = page.PaperCode;
        settings.paperWidth = page.Width;
        settings.paperHeight = page.Height;
    }
    // Landscape equal to 1 gives orientation 2; any other value gives 1.
    settings.orientation = FLayout->Landscape == 1 ? 2 : 1;
    // The bin and resolution are changed only when the printer listed something to choose;
    // otherwise the printer's current values are kept.
    if (const int bin = ComboBox2->currentIndex(); bin >= 0) settings.binCode = Info.Bin(bin).BinCode;
    if (const int res = ComboBox3->currentIndex(); res >= 0) {
        settings.resolutionX = Info.Resolution(res).X;
        settings.resolutionY = Info.Resolution(res).Y;
    }
    printer.setSettings(settings);
    // The layout takes the paper actually applied, divided by 10. For example, a paperWidth of
    // 2100 gives a PageWidth of 210.0.
    FLayout->PageWidth = settings.paperWidth / 10.0;
    FLayout->PageHeight = settings.paperHeight / 10.0;
}

void TfrmPrint::StoreRemembered() {
    plat::IniFile ini = settingsFile();
    // Stores the full printer name from the item data, not the shortened text shown, so Prepare's
    // indexOf can find it again.
    ini.writeString(kLastPrint, QStringLiteral("PrinterName"), ComboBox1->currentData().toString());
    ini.writeBool(kLastPrint, QStringLiteral("Selection"), ApplySelectionToFirst->isChecked());
    ini.writeBool(kLastPrint, QStringLiteral("MargInfCheck"), chkMargInferior->isChecked());
    ini.writeBool(kLastPrint, QStringLiteral("AjusTopCheck"), chkAjusteTopo->isChecked());
    ini.writeString(kLastPrint, QStringLiteral("AjusTop"), Edit4->text());
    ini.writeString(kLastPrint, QStringLiteral("MargInf"), Edit5->text());
    // The range is written only while it is shown, so printing a document without a data source
    // keeps the range saved earlier.
    if (!FRecordRange->isHidden()) {
        ini.writeString(kRecords, QStringLiteral("De"), RecordsFrom->text().trimmed());
        ini.writeString(kRecords, QStringLiteral("Ate"), RecordsTo->text().trimmed());
    }
}

// The chosen records, when the range applies: every record printed, with a data source.
bool TfrmPrint::CollectRecordRange() {
    // These defaults stand whenever the range is hidden or disabled (Item Corrente): start at 1,
    // and 0 meaning up to the last record.
    FFirstRecord = 1;
    FLastRecord = 0;
    if (FRecordRange->isHidden() || !FRecordRange->isEnabled()) return true;
    const QString last = RecordsTo->text().trimmed();
    // For example, from "3" to "" gives 3 and 0 and succeeds; "5" to "2" fails, as does "0".
    // FFirstRecord may already have been overwritten when the check fails.
    return toInteger(RecordsFrom->text(), FFirstRecord) && FFirstRecord >= 1 &&
           (last.isEmpty() || (toInteger(last, FLastRecord) && FLastRecord >= FFirstRecord));
}

bool TfrmPrint::Collect() {
    int value = 0;
    // The checks run in a fixed order and stop at the first refusal; ApplyPaper comes last, so the
    // printer is changed only once every earlier check has passed.
    if (!toInteger(txtForce->text(), value)) {
        inform(kPrintCaption, QStringLiteral("Digite um número válido em \"Forcar Items p/ Página\" ou zero para não forçar"));
        return false;
    }
    if (ComboBox1->currentIndex() < 0) {
        inform(kPrintCaption, QStringLiteral("Selecione uma impressora"));
        return false;
    }
    if (!CheckPaperSource()) return false;
    // Item Corrente cuts the queue down to row 0 at once, even if a later check fails.
    if (rbItemCorrente->isChecked() && !rbItemCorrente->isHidden()) StringGrid1->setRowCount(1);
    if (!toInteger(Edit1->text(), FCopies) || FCopies < 1) {
        plat::ui().showError(kCopiesMessage);
        Edit1->setFocus();
        return false;
    }
    if (!CollectRecordRange()) {
        plat::ui().showError(kRecordsMessage);
        RecordsFrom->setFocus();
        return false;
    }
    FBottomMargin = 0;
    // A bad margin is reported but does not stop printing; the value falls back to 0. The same
    // applies to Ajuste Topo below.
    if (chkMargInferior->isChecked() && !toInteger(Edit5->text(), FBottomMargin)) {
        plat::ui().showError(QStringLiteral("Digite um valor numérico válido para Margem Inferior"));
        FBottomMargin = 0;
    }
    FTopAdjust = 0;
    if (chkAjusteTopo->isChecked() && !toInteger(Edit4->text(), FTopAdjust)) {
        plat::ui().showError(QStringLiteral("Digite um valor numérico válido para Ajuste Topo"));
        FTopAdjust = 0;
    }
    try {
        ApplyPaper();
    } catch (const std::exception &) {
        inform(kPrintCaption, QStringLiteral("A combinação de parâmetros escolhidos não é suportada pela impressora.Isto "
                                             "pode acontecer devido a um mal funcionamento do driver."));
        return false;
    }
    return true;
}

void TfrmPrint::OkClick() {
    // The choices are remembered only when every check passes, and before the dialog closes.
    if (!Collect()) return;
    StoreRemembered();
    accept();
}

void TfrmPrint::PreviewClick() {
    if (!OnPreview || !Collect()) return;
    TPrintOptions options;
    FillOptions(options);
    // If the preview handler returns false, the dialog stays open. If it returns true, the dialog
    // closes as accepted, so Execute copies the layout back.
    if (!OnPreview(*FLayout, options)) return;
    StoreRemembered();
    accept();
}

bool TfrmPrint::Confirm(TLayoutManager &Layout) {
    // Checks and applies the settings without closing the dialog, then copies the edited layout to
    // the caller. FLayout must already exist from Prepare.
    if (!Collect()) return false;
    Layout.Assign(*FLayout);
    return true;
}

