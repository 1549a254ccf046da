/*
 * Page-setup dialog with two tabs. Documentos picks a printer and a standard or custom paper with
 * an orientation; Impressos picks a stock family and model from the catalogue and shows their
 * measures beside a preview. Both tabs edit a private TLayoutManager: the entry points load it
 * from the caller or from a catalogue code, run the dialog, and copy it back on OK. ApplyToLayout
 * reads and checks every box before changing the layout. RefreshFromLayout, run through the
 * layout's OnChange, pushes its values back into the widgets under signal blockers and
 * FRefreshing, while FApplying and FLoading keep handlers from applying again during those steps.
 */
#include "designer/dialogs/TfrmCfgEti.h"

#include "designer/dialogs/TCommandGuard.h"
#include "designer/dialogs/TPreviewFrame.h"
#include "designer/dialogs/TPrinterPropertiesDialog.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "designer/printing/TPrinterInfo.h"
#include "platform/DecimalText.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/UserInteraction.h"
#include "platform/printer/Printer.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace veltora {
namespace {

const QString kInvalidValues = QStringLiteral("Os valores não estão preenchidos corretamente.\nCorrija e tente novamente");
const QString kZeroMeasures = QStringLiteral("A largura e altura e número de colunas não podem ser zero");
// The sheet of a printer that reports no paper of its own.
constexpr QSize kA4(2100, 2970);

// A page drawn upright or turned, with a letter on it, for the orientation radios.
QPixmap orientationPicture(bool landscape) {
    const QSize page = landscape ? QSize(30, 22) : QSize(22, 30);
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const QRect r(QPoint((32 - page.width()) / 2, (32 - page.height()) / 2), page);
    p.fillRect(r, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(16);
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("A"));
    return picture;
}

QIcon printerIcon() {
    // A themed printer icon is used when one exists; only otherwise is a small printer drawn:
    // paper on top, a grey body and paper coming out.
    const QIcon themed = QIcon::fromTheme(QStringLiteral("printer"));
    if (!themed.isNull()) return themed;
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(1, 6, 13, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);
    return QIcon(picture);
}

QLineEdit *measureBox(const QString &name, int maxLength, QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

// A measure in a box: the box holds six characters, fewer digits than a stock's measure may have,
// so the whole value is kept beside the text it was shown as.
const char *const kShownText = "shownText";
const char *const kShownValue = "shownValue";

void showMeasure(QLineEdit *box, double value) {
    box->setText(plat::formatDecimal(value));
    // The text is read back from the box after its length limit has cut it, so that number()
    // compares against the very string the box holds.
    box->setProperty(kShownText, box->text());
    box->setProperty(kShownValue, value);
}

// The box's number: the whole measure shown in it while its text is still the one shown.
double number(const QLineEdit *box) {
    const QVariant shown = box->property(kShownValue);
    // While the text still equals the stored text, the stored double is returned, so a measure cut
    // short for display is kept whole. Any edit makes the texts differ, and the box is then parsed
    // instead. Text that cannot be parsed throws plat::Error.
    if (shown.isValid() && box->property(kShownText).toString() == box->text()) return shown.toDouble();
    if (const auto value = plat::parseDecimal(box->text())) return *value;
    throw plat::Error(QStringLiteral("'%1' não é um valor válido").arg(box->text()));
}

int wholeNumber(const QLineEdit *box) {
    if (const auto value = plat::parseInteger(box->text())) return *value;
    throw plat::Error(QStringLiteral("'%1' não é um número inteiro válido").arg(box->text()));
}

// The sheet of a document page: the nearest whole millimetre, or the next one when that is short.
double wholeSheet(double measure) {
    // Worked: 210.3 rounds to 210, which is short of it, so the result is 211; 209.6 rounds to 210
    // and is kept; 210 stays 210.
    const int nearest = plat::roundInt(measure);
    return nearest < measure ? nearest + 1 : nearest;
}

}  // namespace

TfrmCfgEti::TfrmCfgEti(QWidget *parent) : QDialog(parent), FLayout(std::make_unique<TLayoutManager>()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor stays for the whole constructor, and the guard restores it on every exit, an
    // exception included.
    const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    setObjectName(QStringLiteral("frmCfgEti"));
    setWindowTitle(QStringLiteral("Configuração da Página"));
    TPrinterPropertiesDialog::Install();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *documents = new QWidget;
    documents->setObjectName(QStringLiteral("TabSheet1"));
    auto *stock = new QWidget;
    stock->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(documents, QStringLiteral("Documentos"));
    PageControl1->addTab(stock, QStringLiteral("Impressos"));
    BuildDocumentsPage(documents);
    BuildStockPage(stock);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnMedidasOriginais = new QPushButton(QStringLiteral("Medidas Originais"), this);
    btnMedidasOriginais->setObjectName(QStringLiteral("btnMedidasOriginais"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnMedidasOriginais);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancelar);
    auto *main = new QVBoxLayout(this);
    main->addWidget(PageControl1);
    main->addLayout(buttons);

    veltora::TCommandGuard::Connect(btnOk, &QPushButton::clicked, this, &TfrmCfgEti::OkClick);
    veltora::TCommandGuard::Connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    veltora::TCommandGuard::Connect(btnMedidasOriginais, &QPushButton::clicked, this, &TfrmCfgEti::OriginalMeasuresClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmCfgEti::PageChanged);

    // The default printer first, so the list starts on it.
    plat::Printer &printer = plat::printer();
    printer.setPrinterIndex(-1);
    const QStringList printers = printer.printers();
    FDefaultPrinter = printer.defaultPrinterIndex();
    for (int i = 0; i < printers.size(); ++i) {
        // Shown without the port a printer name may carry after " on ".
        auto *item = new QListWidgetItem(printerIcon(), printers[i].section(QStringLiteral(" on "), 0, 0), ListBox1);
        if (i == FDefaultPrinter) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
    {
        const QSignalBlocker block(ListBox1);
        // With no default printer, the index is below 0 and the first row is selected. Signals are
        // blocked so that PrinterChosen runs once, explicitly, below.
        ListBox1->setCurrentRow(std::max(FDefaultPrinter, 0));
    }
    {
        const QSignalBlocker block(cbTipo);
        for (const TDocTypeInfo &entry : StockCatalog()) cbTipo->addItem(entry.Name);
        // No family until one is chosen, so that choosing the first one is a change too.
        cbTipo->setCurrentIndex(-1);
    }
    // PrinterChosen creates FPrinterInfo, which PaperSize and RefreshFromLayout dereference, so it
    // runs before the layout's change callback is set.
    PrinterChosen();
    // Whenever the layout reports a change, the widgets are refilled from it.
    FLayout->OnChange = [this](TLayoutManager *) { RefreshFromLayout(); };
    PreviewFrame->OnResize = [this] { UpdatePreview(); };
    // The first tab starts current, so Medidas Originais starts hidden.
    PageChanged();
    resize(QSize(384, 346).expandedTo(minimumSizeHint()));
}

TfrmCfgEti::~TfrmCfgEti() = default;

void TfrmCfgEti::BuildDocumentsPage(QWidget *page) {
    ListBox1 = new QListWidget(page);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Impressoras"));
    btnPropriedades = new QPushButton(QStringLiteral("Propriedades"), page);
    btnPropriedades->setObjectName(QStringLiteral("btnPropriedades"));
    auto *whereCaption = new QLabel(QStringLiteral("Onde:"), page);
    lblOnde = new QLabel(page);
    lblOnde->setObjectName(QStringLiteral("lblOnde"));
    lblOnde->setTextInteractionFlags(Qt::TextSelectableByMouse);
    whereCaption->setBuddy(lblOnde);

    auto *paperGroup = new QGroupBox(QStringLiteral("Página"), page);
    paperGroup->setObjectName(QStringLiteral("GroupBox1"));
    rbPadrao = new QRadioButton(QStringLiteral("Tamanhos Padrão:"), paperGroup);
    rbPadrao->setObjectName(QStringLiteral("rbPadrao"));
    rbPadrao->setChecked(true);
    ComboBox1 = new QComboBox(paperGroup);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The combo borrows the radio's caption as its accessible name, since no label is its buddy.
    ComboBox1->setAccessibleName(rbPadrao->text());
    lblTamanho = new QLabel(paperGroup);
    lblTamanho->setObjectName(QStringLiteral("lblTamanho"));
    rbPersonalizado = new QRadioButton(QStringLiteral("Personalizado:"), paperGroup);
    rbPersonalizado->setObjectName(QStringLiteral("rbPersonalizado"));
    EditLargura = measureBox(QStringLiteral("EditLargura"), 6, paperGroup);
    EditAltura = measureBox(QStringLiteral("EditAltura"), 6, paperGroup);
    auto *widthCaption = new QLabel(QStringLiteral("Largura:"), paperGroup);
    widthCaption->setBuddy(EditLargura);
    auto *heightCaption = new QLabel(QStringLiteral("Altura:"), paperGroup);
    heightCaption->setBuddy(EditAltura);
    auto *paperRow = new QHBoxLayout;
    paperRow->addWidget(ComboBox1, 1);
    paperRow->addWidget(lblTamanho);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(widthCaption);
    sizeRow->addWidget(EditLargura, 1);
    sizeRow->addWidget(heightCaption);
    sizeRow->addWidget(EditAltura, 1);
    auto *paperLayout = new QVBoxLayout(paperGroup);
    paperLayout->addWidget(rbPadrao);
    paperLayout->addLayout(paperRow);
    paperLayout->addWidget(rbPersonalizado);
    paperLayout->addLayout(sizeRow);

    auto *orientationGroup = new QGroupBox(QStringLiteral("Orientação"), page);
    orientationGroup->setObjectName(QStringLiteral("GroupBox2"));
    rbRetrato = new QRadioButton(QStringLiteral("Retrato"), orientationGroup);
    rbRetrato->setObjectName(QStringLiteral("rbRetrato"));
    rbRetrato->setChecked(true);
    rbPaisagem = new QRadioButton(QStringLiteral("Paisagem"), orientationGroup);
    rbPaisagem->setObjectName(QStringLiteral("rbPaisagem"));
    auto *orientationGrid = new QGridLayout(orientationGroup);
    auto *portrait = new QLabel(orientationGroup);
    portrait->setPixmap(orientationPicture(false));
    auto *landscape = new QLabel(orientationGroup);
    landscape->setPixmap(orientationPicture(true));
    orientationGrid->addWidget(portrait, 0, 0);
    orientationGrid->addWidget(rbRetrato, 0, 1);
    orientationGrid->addWidget(landscape, 1, 0);
    orientationGrid->addWidget(rbPaisagem, 1, 1);

    auto *printerRow = new QHBoxLayout;
    printerRow->addWidget(whereCaption);
    printerRow->addWidget(lblOnde, 1);
    printerRow->addWidget(btnPropriedades);
    auto *lower = new QHBoxLayout;
    lower->addWidget(paperGroup, 1);
    lower->addWidget(orientationGroup);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(printerRow);
    layout->addLayout(lower);

    connect(ListBox1, &QListWidget::currentRowChanged, this, &TfrmCfgEti::PrinterChosen);
    // After the printer's own properties dialog, the printer is read again, so that its papers,
    // default paper and orientation show any change made there.
    veltora::TCommandGuard::Connect(btnPropriedades, &QPushButton::clicked, this, [this] {
        if (!FPrinterInfo) return;
        FPrinterInfo->ShowProperties();
        PrinterChosen();
    });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmCfgEti::PaperChosen);
    connect(rbPadrao, &QRadioButton::toggled, this, &TfrmCfgEti::SizeKindChosen);
    // Sets the enabled states for the initial Tamanhos Padrão choice; the dialog is not visible
    // yet, so focus does not move.
    SizeKindChosen();
}

void TfrmCfgEti::BuildStockPage(QWidget *page) {
    cbTipo = new QComboBox(page);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbModelo = new QComboBox(page);
    cbModelo->setObjectName(QStringLiteral("cbModelo"));
    auto *choice = new QFormLayout;
    choice->addRow(QStringLiteral("Tipo:"), cbTipo);
    choice->addRow(QStringLiteral("Modelo:"), cbModelo);

    EditMargEsq = measureBox(QStringLiteral("EditMargEsq"), 6, page);
    EditMargSup = measureBox(QStringLiteral("EditMargSup"), 6, page);
    EditTamHoriz = measureBox(QStringLiteral("EditTamHoriz"), 6, page);
    EditTamVert = measureBox(QStringLiteral("EditTamVert"), 6, page);
    EditEspEntrCol = measureBox(QStringLiteral("EditEspEntrCol"), 6, page);
    EditEspEntrLin = measureBox(QStringLiteral("EditEspEntrLin"), 6, page);
    // Two characters allow at most 99 columns.
    EditNumCol = measureBox(QStringLiteral("EditNumCol"), 2, page);
    auto *measures = new QFormLayout;
    // The longest caption would otherwise stand against its box.
    measures->setHorizontalSpacing(12);
    const std::pair<const char *, QLineEdit *> rows[] = {
        {"Margem Esquerda", EditMargEsq}, {"Margem Superior", EditMargSup}, {"Largura", EditTamHoriz},
        {"Altura", EditTamVert},          {"Entre Colunas", EditEspEntrCol}, {"Entre Linhas", EditEspEntrLin},
        {"Núm. de Colunas", EditNumCol}};
    for (const auto &[caption, box] : rows) {
        measures->addRow(QString::fromUtf8(caption), box);
        // Each box is applied through BoxLeft when editing finishes, so a bad value is reported as
        // soon as the box is left.
        connect(box, &QLineEdit::editingFinished, this, [this, box = box] { BoxLeft(box); });
    }

    PreviewFrame = new TPreviewFrame(page);
    PreviewFrame->setObjectName(QStringLiteral("PreviewFrame"));
    PreviewFrame->setMinimumSize(150, 150);
    auto *lower = new QHBoxLayout;
    lower->addLayout(measures);
    lower->addWidget(PreviewFrame, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(choice);
    layout->addLayout(lower, 1);

    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TfrmCfgEti::FamilyChosen);
    connect(cbModelo, &QComboBox::currentIndexChanged, this, &TfrmCfgEti::ModelChosen);
}

// ---- entry points ----

bool TfrmCfgEti::ApplyDefaultPage(TLayoutManager &layout) {
    try {
        // With no family selected, the values on the tab now shown are applied, and only then
        // copied to the caller's layout. A refused value leaves the caller's layout untouched and
        // returns false.
        FLayout->SelectCatalogByCode(-1);
        ApplyToLayout();
        layout.Assign(*FLayout);
        return true;
    } catch (const std::exception &error) {
        ReportError(error);
        return false;
    }
}

bool TfrmCfgEti::ConfigureNew(TLayoutManager &layout, int code) {
    try {
        // A family left selected by the previous use would not be loaded again: start from none.
        FLayout->SelectCatalogByCode(-1);
        if (code >= 0) FLayout->SelectCatalogByCode(code);
    } catch (const std::exception &error) {
        ReportError(error);
        return false;
    }
    return RunDialog(layout);
}

bool TfrmCfgEti::Configure(TLayoutManager &layout) {
    try {
        // FLoading stops ModelChosen from selecting the model again by its text while Assign
        // refreshes the widgets; it is cleared on both paths.
        FLoading = true;
        FLayout->Assign(layout);
        FLoading = false;
    } catch (const std::exception &error) {
        FLoading = false;
        ReportError(error);
        return false;
    }
    return RunDialog(layout);
}

bool TfrmCfgEti::RunDialog(TLayoutManager &layout) {
    // The caller's layout changes only on acceptance, and OK accepts only after ApplyToLayout has
    // succeeded.
    if (exec() != QDialog::Accepted) return false;
    layout.Assign(*FLayout);
    return true;
}

// ---- reading and showing the layout ----

bool TfrmCfgEti::StockActive() const { return PageControl1->currentIndex() == 1; }

void TfrmCfgEti::ApplyToLayout() {
    // Every value is read and checked before the layout changes, so a refused set leaves it as it was.
    struct Measures {
        double marginLeft = 0, marginTop = 0, width = 0, height = 0, columnGap = 0, rowGap = 0;
        int columns = 1;
        int landscape = 0;
    } m;
    // The tab shown decides what is read. Impressos reads all seven stock boxes. Documentos reads
    // only the paper size, turned for landscape, leaving margins and gaps at zero and columns at
    // one.
    const bool stock = StockActive();
    const bool custom = rbPersonalizado->isChecked();
    if (stock) {
        m.marginLeft = number(EditMargEsq);
        m.marginTop = number(EditMargSup);
        m.width = number(EditTamHoriz);
        m.height = number(EditTamVert);
        m.columnGap = number(EditEspEntrCol);
        m.rowGap = number(EditEspEntrLin);
        m.columns = wholeNumber(EditNumCol);
    } else {
        // The boxes and the paper list hold the sheet upright; landscape turns the label.
        double width = 0, height = 0;
        if (custom) {
            width = number(EditLargura);
            height = number(EditAltura);
        } else {
            const QSize paper = PaperSize(ComboBox1->currentIndex());
            // Paper sizes come in tenths of a millimetre: 2100 by 2970 becomes 210 by 297.
            width = paper.width() / 10.0;
            height = paper.height() / 10.0;
        }
        m.landscape = rbPaisagem->isChecked() ? 1 : 0;
        // Example: A4 in landscape gives a label 297 wide and 210 high.
        m.width = m.landscape ? height : width;
        m.height = m.landscape ? width : height;
    }
    // A label or a step between labels that is not positive would make the sheet endless.
    const auto inRange = [](double v) { return std::abs(v) <= TLayoutManager::MaxMeasure; };
    // Gaps may be negative as long as each step, size plus gap, stays positive: a width of 50 with
    // a gap of -10 passes, and with a gap of -50 it is refused. Every failure throws the same
    // message.
    if (m.width <= 0 || m.height <= 0 || m.columns < 1 || m.width + m.columnGap <= 0 || m.height + m.rowGap <= 0 ||
        !inRange(m.marginLeft) || !inRange(m.marginTop) || !inRange(m.width) || !inRange(m.height) ||
        !inRange(m.columnGap) || !inRange(m.rowGap))
        throw plat::Error(kZeroMeasures);

    TLayoutManager &l = *FLayout;
    if (stock) {
        // The family and model are selected by their combo texts before the measures are assigned,
        // so the measures read from the boxes are the ones the layout keeps.
        l.SelectCatalog(cbTipo->currentText());
        l.SelectModel(cbModelo->currentText());
        l.PageKind = 0;
    } else {
        l.SelectCatalog(QString());
        // Stock is kind 0, a standard paper 1 and a custom size 2; RefreshFromLayout reads 2 back
        // as custom.
        l.PageKind = custom ? 2 : 1;
        l.Landscape = m.landscape;
        // The document page is its label, rounded up to whole millimetres by wholeSheet.
        l.PageWidth = wholeSheet(m.width);
        l.PageHeight = wholeSheet(m.height);
    }
    l.MarginLeft = m.marginLeft;
    l.MarginTop = m.marginTop;
    l.LabelWidth = m.width;
    l.LabelHeight = m.height;
    l.ColumnGap = m.columnGap;
    l.RowGap = m.rowGap;
    l.Columns = m.columns;
}

void TfrmCfgEti::RefreshFromLayout() {
    TLayoutManager &l = *FLayout;
    // FRefreshing keeps SizeKindChosen from moving focus and BoxLeft from applying while the
    // widgets are refilled. The tabs are blocked, so PageChanged runs once at the end.
    FRefreshing = true;
    const QSignalBlocker blockPages(PageControl1);
    // A negative catalogue index is a document page, shown on the first tab; any other index fills
    // the stock tab.
    if (l.CatalogIndex() < 0) {
        PageControl1->setCurrentIndex(0);
        (l.Landscape == 1 ? rbPaisagem : rbRetrato)->setChecked(true);
        // The boxes and the paper list hold the sheet upright; a landscape layout has its sides turned.
        const double width = l.Landscape == 1 ? l.LabelHeight : l.LabelWidth;
        const double height = l.Landscape == 1 ? l.LabelWidth : l.LabelHeight;
        if (l.PageKind == 2) {
            rbPersonalizado->setChecked(true);
            EditLargura->setText(plat::formatDecimal(width));
            EditAltura->setText(plat::formatDecimal(height));
        } else {
            rbPadrao->setChecked(true);
            // With no measures yet, the printer's default paper is chosen instead of a match by
            // size. When no paper matches, SelectPaperBySize leaves the combo as it was.
            if (width != 0 && height != 0) SelectPaperBySize(width, height);
            else ComboBox1->setCurrentIndex(FPrinterInfo->DefaultPage);
            // Called even when the combo's index did not change and so sent no signal, so the size
            // label always follows.
            PaperChosen();
        }
    } else {
        PageControl1->setCurrentIndex(1);
        {
            const QSignalBlocker blockFamilies(cbTipo);
            // Blocked so that FamilyChosen neither selects the catalogue again nor resets the
            // model to the first one.
            cbTipo->setCurrentIndex(l.CatalogIndex());
        }
        const QSignalBlocker blockModels(cbModelo);
        cbModelo->clear();
        cbModelo->addItems(l.ListModels());
        cbModelo->setCurrentIndex(l.RecordIndex);
        // Called directly, because cbModelo's signals are blocked.
        ModelChosen();
    }
    FRefreshing = false;
    PageChanged();
}

void TfrmCfgEti::SelectPaperBySize(double width, double height) {
    // Compared as the user reads them, so 2100 tenths matches a page of 210 mm.
    const QString w = plat::formatDecimal(width), h = plat::formatDecimal(height);
    // The first paper whose width and height both match is chosen; papers are not tried turned.
    for (int i = 0; i < FPrinterInfo->Count(0); ++i) {
        const QSize paper = PaperSize(i);
        if (plat::formatDecimal(paper.width() / 10.0) == w && plat::formatDecimal(paper.height() / 10.0) == h) {
            ComboBox1->setCurrentIndex(i);
            return;
        }
    }
}

QSize TfrmCfgEti::PaperSize(int index) {
    const int count = FPrinterInfo->Count(0);
    const auto sizeOf = [this, count](int i) {
        // An index outside the printer's papers, such as -1 from an empty combo, gives an empty
        // size and falls through to the next choice.
        if (i < 0 || i >= count) return QSize();
        const TPrinterPage &page = FPrinterInfo->Page(i);
        return QSize(page.Width, page.Height);
    };
    // "Página padrão" and the list of a printer without papers have no size of their own: the
    // printer's current paper stands for them, and A4 when there is none.
    for (const QSize size : {sizeOf(index), sizeOf(FPrinterInfo->DefaultPage)})
        if (size.width() > 0 && size.height() > 0) return size;
    return kA4;
}

// ---- handlers ----

void TfrmCfgEti::PrinterChosen() {
    // Created once and reused for every printer chosen after.
    if (!FPrinterInfo) FPrinterInfo = std::make_unique<TPrinterInfo>();
    FPrinterInfo->SetKinds(TPrinterInfo::kPages);
    // The row is the printer index, since the rows were added in the order printers() gave.
    FPrinterInfo->PrinterIndex = ListBox1->currentRow();
    QStringList pages;
    FPrinterInfo->ListPages(pages);
    {
        // Signals are blocked while the papers are replaced; PaperChosen then runs once for the
        // size label.
        const QSignalBlocker block(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItems(pages);
        ComboBox1->setCurrentIndex(FPrinterInfo->DefaultPage);
    }
    PaperChosen();
    try {
        const TDeviceInfo &device = FPrinterInfo->CurrentDevice();
        lblOnde->setText(device.PortName + QStringLiteral(" em ") + device.ServerName);
    } catch (const std::exception &error) {
        // A failure to read the device is shown, but the papers already listed stay.
        ReportError(error);
    }
    (plat::printer().settings().orientation == 2 ? rbPaisagem : rbRetrato)->setChecked(true);
}

void TfrmCfgEti::PaperChosen() {
    const QSize paper = PaperSize(ComboBox1->currentIndex());
    // Sizes in tenths of a millimetre are divided by ten for the label.
    lblTamanho->setText(QStringLiteral("(") + plat::formatDecimal(paper.width() / 10.0) + QStringLiteral(" x ") +
                        plat::formatDecimal(paper.height() / 10.0) + QStringLiteral(" mm )"));
}

void TfrmCfgEti::SizeKindChosen() {
    const bool custom = !rbPadrao->isChecked();
    EditLargura->setEnabled(custom);
    EditAltura->setEnabled(custom);
    ComboBox1->setEnabled(!custom);
    // The enabled states follow every change, but focus moves only when the user switches while
    // the dialog is shown, not during construction or a refresh.
    if (!isVisible() || FRefreshing) return;
    if (custom) EditLargura->setFocus();
    else ComboBox1->setFocus();
}

void TfrmCfgEti::FamilyChosen() {
    try {
        // Choosing a family replaces the model list and selects its first model; for a family
        // without models, the boxes keep their previous measures.
        FLayout->SelectCatalog(cbTipo->currentText());
        const QSignalBlocker block(cbModelo);
        cbModelo->clear();
        cbModelo->addItems(FLayout->ListModels());
        if (cbModelo->count() > 0) {
            cbModelo->setCurrentIndex(0);
            ModelChosen();
        }
        PageChanged();
    } catch (const std::exception &error) {
        ReportError(error);
    }
}

void TfrmCfgEti::ModelChosen() {
    try {
        // A catalogue error is shown in a message box instead of leaving the slot.
        if (!FLoading) FLayout->SelectModel(cbModelo->currentText());
        ShowModel();
    } catch (const std::exception &error) {
        ReportError(error);
    }
}

void TfrmCfgEti::ShowModel() {
    TLayoutManager &l = *FLayout;
    EditNumCol->setText(QString::number(l.Columns));
    showMeasure(EditMargEsq, l.MarginLeft);
    showMeasure(EditMargSup, l.MarginTop);
    showMeasure(EditTamHoriz, l.LabelWidth);
    showMeasure(EditTamVert, l.LabelHeight);
    showMeasure(EditEspEntrCol, l.ColumnGap);
    showMeasure(EditEspEntrLin, l.RowGap);
    // When the model's page-size code gives a sheet, the layout's page takes that size; otherwise
    // the page is left as it was.
    if (const auto sheet = PageSizeOfCode(l.PageSizeCode)) {
        l.PageWidth = sheet->width();
        l.PageHeight = sheet->height();
    }
    UpdatePreview();
}

void TfrmCfgEti::BoxLeft(QLineEdit *box) {
    // Stops re-entry: the message box or the focus call below can end editing in another box,
    // whose editingFinished would otherwise apply again.
    if (FApplying || FRefreshing) return;
    // Leaving for "Cancelar" or "Medidas Originais" lets their click through: both set aside
    // whatever the boxes hold. A box left unchanged is not checked again.
    const QWidget *next = QApplication::focusWidget();
    if (next == btnCancelar || next == btnMedidasOriginais) return;
    FApplying = true;
    // On failure, focus goes back to the box just left, so that value is corrected first.
    if (ApplyOrReport()) UpdatePreview();
    else box->setFocus();
    FApplying = false;
}

void TfrmCfgEti::OkClick() {
    // Set so that the message box, by taking focus from a box being edited, does not apply a
    // second time through BoxLeft.
    FApplying = true;
    const bool applied = ApplyOrReport();
    FApplying = false;
    if (applied) accept();
}

void TfrmCfgEti::OriginalMeasuresClick() {
    try {
        // Reload is asked to restore the layout, and ShowModel then puts its measures in the
        // boxes, replacing whatever was typed.
        FLayout->Reload();
        ShowModel();
    } catch (const std::exception &error) {
        ReportError(error);
    }
}

// The original measures belong to a stock model, so the button shows only on Impressos.
void TfrmCfgEti::PageChanged() { btnMedidasOriginais->setVisible(StockActive()); }

void TfrmCfgEti::UpdatePreview() {
    QImage sheet;
    // Drawn to fit the frame's contents; the frame's OnResize calls this again on each resize.
    const QRect place = FLayout->FitSheetPreview(sheet, PreviewFrame->contentsRect(), 6);
    PreviewFrame->SetPicture(sheet, place);
}

bool TfrmCfgEti::ApplyOrReport() {
    try {
        ApplyToLayout();
        return true;
    } catch (const std::exception &) {
        // Any failure, whether a box that cannot be parsed or a refused measure, gets the same
        // general message instead of the exception's own.
        plat::ui().showError(kInvalidValues);
        return false;
    }
}

void TfrmCfgEti::ReportError(const std::exception &error) {
    // The message of a plat::Error is shown as it is; for other exceptions, the what() text is
    // decoded from the local 8-bit encoding.
    const auto *own = dynamic_cast<const plat::Error *>(&error);
    plat::ui().messageBox(QApplication::applicationDisplayName(),
                          own ? own->message() : QString::fromLocal8Bit(error.what()), plat::MsgIcon::Error, plat::Ok,
                          plat::Ok);
}

}  // namespace veltora
