/*
 * Edits named colour tables that give each key character a colour and stripe style. The 12×6 grid
 * pairs columns: even columns hold key characters, odd columns the entry text that TColorTable
 * parses and formats, and CellPainter draws both kinds. FTableName is the table shown. SwitchTable
 * saves it before loading another, and deleting clears it first so the deleted table is not
 * written back. The stripe buttons mirror the current cell's style and apply it. A double click
 * picks a colour, and OK saves the shown table and makes it the active one.
 */
#include "designer/dialogs/TfrmTabCor.h"

#include "designer/dialogs/DialogParts.h"
#include "designer/dialogs/TCommandGuard.h"
#include "designer/model/CanvasTools.h"
#include "designer/model/TColorTable.h"
#include "platform/Error.h"
#include "platform/UserInteraction.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltora {

namespace {

// Twelve rows by three column pairs give 36 key slots.
constexpr int Rows = 12;
constexpr int Columns = 6;
constexpr int RowHeight = 18;

// Keys run down each key column, then on to the next pair of columns.
int rowOf(int key) { return key % Rows; }
// Key 14 lands in row 2, key column 2, with its colour in column 3; key 0 is in row 0, column 0.
int keyColumnOf(int key) { return key / Rows * 2; }

// Red in the low byte, then green, then blue: (255, 128, 0) packs to 0x0080FF.
int32_t colorRefOf(const QColor &color) { return color.red() | color.green() << 8 | color.blue() << 16; }

// Key cells show their character on the button face; colour cells a raised swatch with its stripes.
class CellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const QRect r = option.rect;
        const QPalette &palette = option.palette;
        painter->save();
        // Key cells: the text sits 2 pixels in from the top left, on the button colour.
        if (index.column() % 2 == 0) {
            painter->fillRect(r, palette.button());
            painter->setPen(palette.buttonText().color());
            painter->drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
            painter->restore();
            return;
        }
        // Colour cells: the parsed colour fills the cell, with light top and left edges and dark
        // bottom and right edges so it looks raised.
        const TColorTable::Entry entry = TColorTable::ParseEntry(index.data().toString());
        painter->fillRect(r, canvas::colorOf(entry.Color));
        painter->setPen(palette.light().color());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->drawLine(r.topLeft(), r.topRight());
        painter->setPen(palette.dark().color());
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        // A black bar 2 pixels tall centred on y, inset 1 pixel from each side.
        const auto stripe = [&](int y) { painter->fillRect(r.left() + 1, y - 1, r.width() - 2, 2, Qt::black); };
        if (entry.Style == TColorTable::stOneStripe)
            stripe(r.top() + r.height() / 2);
        else if (entry.Style == TColorTable::stTwoStripes) {
            // On an 18-pixel cell the two stripes are centred 6 and 12 pixels below the top.
            stripe(r.top() + r.height() / 3);
            stripe(r.top() + r.height() * 2 / 3);
        }
        if (option.state & QStyle::State_Selected) {
            // Inverted, so the mark shows on any colour.
            painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter->setPen(QPen(Qt::white, 3));
            painter->setBrush(Qt::NoBrush);
            // Inset so the frame stays clear of the raised edges.
            painter->drawRect(r.adjusted(2, 2, -3, -3));
        }
        painter->restore();
    }
};

// A 16×16 pale square with its stripes spaced evenly. With two stripes their tops land at y 4 and
// 9; with one, at y 7.
QPixmap stripeGlyph(int stripes) {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 255, 192));
    painter.drawRect(1, 1, 13, 13);
    for (int i = 1; i <= stripes; ++i)
        painter.fillRect(2, 1 + 14 * i / (stripes + 1) - 1, 12, 2, Qt::black);
    return glyph;
}

// The tooltip and the accessible name are both the hint, since these buttons show only a sign or a
// glyph.
QToolButton *smallButton(const QString &objectName, const QString &hint) {
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

}  // namespace

TfrmTabCor::TfrmTabCor(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTabCor"));
    setWindowTitle(QStringLiteral("Tabela de cores"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    FTables = new QComboBox;
    FTables->setObjectName(QStringLiteral("ComboBox1"));
    FTables->setMinimumContentsLength(16);
    auto *label = new QLabel(QStringLiteral("Tabela ativa:"));
    label->setBuddy(FTables);
    FNewButton = smallButton(QStringLiteral("btnNova"), QStringLiteral("Nova tabela de cores"));
    FNewButton->setText(QStringLiteral("+"));
    FDeleteButton = smallButton(QStringLiteral("btnApagar"), QStringLiteral("Apagar tabela de cores"));
    FDeleteButton->setText(QStringLiteral("−"));
    top->addWidget(label);
    top->addWidget(FTables, 1);
    top->addWidget(FNewButton);
    top->addWidget(FDeleteButton);
    layout->addLayout(top);

    FGrid = new QTableWidget(Rows, Columns);
    FGrid->setObjectName(QStringLiteral("StringGrid1"));
    FGrid->horizontalHeader()->hide();
    FGrid->verticalHeader()->hide();
    FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setShowGrid(false);
    FGrid->setItemDelegate(new CellPainter(FGrid));
    FGrid->verticalHeader()->setDefaultSectionSize(RowHeight);
    for (int column = 0; column < Columns; ++column)
        FGrid->setColumnWidth(column, column % 2 == 0 ? 22 : 64);
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            FGrid->setItem(row, column, new QTableWidgetItem);
    // The grid is sized to exactly three pairs of 22 + 64 pixel columns and twelve 18-pixel rows
    // plus the frame (258 × 216 inside). With scroll bars off, it never scrolls.
    FGrid->setFixedSize(3 * (22 + 64) + 2 * FGrid->frameWidth(), Rows * RowHeight + 2 * FGrid->frameWidth());
    layout->addWidget(FGrid, 0, Qt::AlignHCenter);

    QBoxLayout *bottom = addOkCancelRow(layout, this);
    FOneStripe = smallButton(QStringLiteral("btnListra1"), QStringLiteral("Uma listra preta"));
    FTwoStripes = smallButton(QStringLiteral("btnListra2"), QStringLiteral("Duas listras pretas"));
    FOneStripe->setIcon(stripeGlyph(1));
    FTwoStripes->setIcon(stripeGlyph(2));
    // Each button is inserted at position 0, so FOneStripe ends up first and FTwoStripes second,
    // ahead of what the row already holds.
    for (QToolButton *button : {FTwoStripes, FOneStripe}) {
        button->setCheckable(true);
        bottom->insertWidget(0, button);
        veltora::TCommandGuard::Connect(button, &QToolButton::clicked, this, &TfrmTabCor::StripeClick);
    }

    // activated fires only on the user's choice, so the setCurrentIndex calls in this dialog do
    // not start a switch.
    connect(FTables, &QComboBox::activated, this, &TfrmTabCor::TableChosen);
    veltora::TCommandGuard::Connect(FNewButton, &QToolButton::clicked, this, &TfrmTabCor::NewTableClick);
    veltora::TCommandGuard::Connect(FDeleteButton, &QToolButton::clicked, this, &TfrmTabCor::DeleteTableClick);
    connect(FGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { CellSelected(row, column); });
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, &TfrmTabCor::CellDoubleClicked);
    // Called last, because it fills widgets the steps above create.
    FormCreate();
}

void TfrmTabCor::FormCreate() {
    for (int key = 0; key < TColorTable::Keys().size(); ++key)
        FGrid->item(rowOf(key), keyColumnOf(key))->setText(TColorTable::Keys().at(key));
    FTableName = TColorTable::ActiveName();
    // A name that is not bare is reported and dropped; the first listed table is used instead.
    if (!TColorTable::IsBareName(FTableName)) {
        plat::ui().showError(QStringLiteral("Nome de tabela de cores inválido: ") + FTableName);
        FTableName.clear();
    }
    FTables->addItems(TColorTable::TableNames());
    if (FTableName.isEmpty() && FTables->count() > 0)
        FTableName = FTables->itemText(0);
    // When the active name is not listed, findText gives -1 and the combo shows nothing, but
    // LoadTable still loads that name.
    FTables->setCurrentIndex(FTables->findText(FTableName));
    LoadTable(FTableName);
}

void TfrmTabCor::LoadTable(const QString &name) {
    const bool shown = !name.isEmpty();
    // An empty name hides the grid and disables the stripe buttons; DeleteTableClick relies on
    // this once the last table is gone.
    FGrid->setVisible(shown);
    FOneStripe->setEnabled(shown);
    FTwoStripes->setEnabled(shown);
    if (!shown)
        return;
    const QStringList values = TColorTable::ReadValues(TColorTable::PathOf(name));
    // Values fill the colour cells in key order, through the same key-to-cell mapping SaveTable
    // reads back.
    for (int key = 0; key < values.size(); ++key)
        FGrid->item(rowOf(key), keyColumnOf(key) + 1)->setText(values[key]);
    // Brings the stripe buttons in line with the current cell's new entry.
    CellSelected(FGrid->currentRow(), FGrid->currentColumn());
}

void TfrmTabCor::SaveTable(const QString &name) {
    // With no table shown there is nothing to save; DeleteTableClick clears FTableName to reach
    // this case.
    if (name.isEmpty())
        return;
    QStringList values;
    for (int key = 0; key < TColorTable::Keys().size(); ++key)
        values.append(FGrid->item(rowOf(key), keyColumnOf(key) + 1)->text());
    TColorTable::WriteValues(TColorTable::WritablePathOf(name), values);
}

bool TfrmTabCor::SwitchTable(const QString &name) {
    // Choosing the table already shown neither saves nor reloads it.
    if (name == FTableName)
        return true;
    try {
        SaveTable(FTableName);
    } catch (const plat::Error &error) {
        // The table shown keeps its changes on screen rather than losing them.
        reportError(error.message());
        // The user has already moved the combo, so it is put back on the table still shown.
        FTables->setCurrentIndex(FTables->findText(FTableName));
        return false;
    }
    LoadTable(name);
    // FTableName changes only after a successful save and load.
    FTableName = name;
    return true;
}

void TfrmTabCor::TableChosen(int index) { SwitchTable(FTables->itemText(index)); }

uint8_t TfrmTabCor::ButtonStyle() const {
    // When both buttons are checked, one stripe is taken.
    if (FOneStripe->isChecked())
        return TColorTable::stOneStripe;
    return FTwoStripes->isChecked() ? TColorTable::stTwoStripes : TColorTable::stNone;
}

void TfrmTabCor::CellSelected(int row, int column) {
    // Negative when the grid has no current cell.
    if (row < 0 || column < 0)
        return;
    const TColorTable::Entry entry = TColorTable::ParseEntry(FGrid->item(row, column)->text());
    FOneStripe->setChecked(entry.Style == TColorTable::stOneStripe);
    FTwoStripes->setChecked(entry.Style == TColorTable::stTwoStripes);
}

void TfrmTabCor::CellDoubleClicked(int row, int column) {
    if (!IsColorCell(row, column))
        return;
    QTableWidgetItem *cell = FGrid->item(row, column);
    QColor chosen;
    // Cancelling the colour chooser leaves the cell as it was.
    if (!plat::ui().chooseColor(canvas::colorOf(TColorTable::ParseEntry(cell->text()).Color), chosen))
        return;
    // The style comes from the stripe buttons, not from the cell's previous entry.
    cell->setText(TColorTable::FormatEntry({colorRefOf(chosen), ButtonStyle()}));
}

void TfrmTabCor::StripeClick() {
    const int row = FGrid->currentRow();
    const int column = FGrid->currentColumn();
    // The clicked button has already changed its checked state, so ButtonStyle reflects the click;
    // key cells are left alone.
    if (!IsColorCell(row, column))
        return;
    QTableWidgetItem *cell = FGrid->item(row, column);
    // Keeps the cell's colour and replaces only its style.
    cell->setText(TColorTable::FormatEntry({TColorTable::ParseEntry(cell->text()).Color, ButtonStyle()}));
}

void TfrmTabCor::NewTableClick() {
    QString name;
    if (!plat::ui().inputQuery(QStringLiteral("Nova tabela de cores"), QStringLiteral("Digite o nome da nova tabela de cores"),
                               name))
        return;
    // The name becomes a file name in the program folder: nothing that could lead elsewhere.
    if (!TColorTable::IsBareName(name)) {
        plat::ui().showError(QStringLiteral("Nome de tabela de cores inválido: ") + name);
        return;
    }
    // MatchFixedString compares without case, so "azul" is refused when "Azul" exists.
    if (FTables->findText(name, Qt::MatchFixedString) >= 0) {
        reportError(QStringLiteral("Esta tabela de cores já existe"));
        return;
    }
    // Listed before switching, because SwitchTable's failure path looks the shown table up in the
    // combo. The new item is taken out again if the switch fails.
    FTables->addItem(name);
    if (!SwitchTable(name)) {
        FTables->removeItem(FTables->count() - 1);
        return;
    }
    FTables->setCurrentIndex(FTables->count() - 1);
}

void TfrmTabCor::DeleteTableClick() {
    const int index = FTables->currentIndex();
    if (index < 0)
        return;
    // A missing file is not an error; the table is still taken off the list.
    QFile file(TColorTable::WritablePathOf(FTables->itemText(index)));
    if (file.exists() && !file.remove()) {
        reportError(QStringLiteral("Não foi possível apagar %1: %2").arg(file.fileName(), file.errorString()));
        return;
    }
    FTables->removeItem(index);
    // Cleared before the switch, so SwitchTable's save finds no name and does not write the
    // deleted table back.
    FTableName.clear();
    if (FTables->count() > 0) {
        FTables->setCurrentIndex(0);
        SwitchTable(FTables->itemText(0));
    } else {
        // No table is left: the combo is emptied and LoadTable hides the grid.
        FTables->setCurrentIndex(-1);
        LoadTable(QString());
    }
}

void TfrmTabCor::accept() {
    try {
        // Any failure in saving or activating reports the error and keeps the dialog open.
        SaveTable(FTables->currentText());
        TColorTable::SetActiveName(FTableName);
    } catch (const plat::Error &error) {
        reportError(error.message());
        return;
    }
    QDialog::accept();
}

}  // namespace veltora
