/*
 * Property page for barcode objects. The constructor lays out the type combo filled from
 * BarcodeTypes, the code edit, the scale and height scroll bars and the rotation group. Read()
 * copies the object's values into the widgets. Check() test-draws the code with the chosen type on
 * a tiny scratch image to catch codes the type rejects. Apply() writes the widgets back to the
 * object.
 */
#include "designer/dialogs/TObjPageBarcode.h"

#include "designer/barcodes/BarcodeTypes.h"
#include "designer/barcodes/TLLBarCode.h"
#include "designer/dialogs/TRotationGroup.h"
#include "designer/model/FieldMerge.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObj_Barcode.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/UserInteraction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace veltora;

namespace {

// A page step of 1 makes a click in the trough move one unit, like the arrows.
QScrollBar *slider(const QString &name, int minimum, int maximum, QWidget *parent) {
    auto *bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    bar->setPageStep(1);
    return bar;
}

// A scale bar between its two end labels, with a label above.
void addSlider(QGridLayout *grid, int row, const QString &caption, QScrollBar *bar, const QString &low,
               const QString &high, const QString &middle = {}) {
    auto *label = new QLabel(caption);
    label->setBuddy(bar);
    // The caption spans all three columns; a middle label, when given, shares that row over the
    // bar's column.
    grid->addWidget(label, row, 0, 1, 3);
    if (!middle.isEmpty())
        grid->addWidget(new QLabel(middle), row, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(low), row + 1, 0);
    grid->addWidget(bar, row + 1, 1);
    grid->addWidget(new QLabel(high), row + 1, 2);
}

}  // namespace

TObjPageBarcode::TObjPageBarcode(QWidget *parent) : TObjectPage(parent) {
    setObjectName(QStringLiteral("CodBar"));
    auto *grid = new QGridLayout(this);
    FType = new QComboBox(this);
    FType->setObjectName(QStringLiteral("BarcodeType"));
    // The combo index is the BarcodeTypes index, which Read and Apply use directly as the
    // symbology.
    for (int i = 0; i < BarcodeTypes::Count; ++i)
        FType->addItem(QString::fromUtf8(BarcodeTypes::At(i).name));
    auto *typeLabel = new QLabel(QStringLiteral("Tipo:"), this);
    typeLabel->setBuddy(FType);
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(FType, 0, 1, 1, 2);
    FCode = new QLineEdit(this);
    FCode->setObjectName(QStringLiteral("BarcodeCode"));
    auto *codeLabel = new QLabel(QStringLiteral("Código"), this);
    codeLabel->setBuddy(FCode);
    grid->addWidget(codeLabel, 1, 0);
    grid->addWidget(FCode, 1, 1, 1, 2);
    // Scale runs from -3 to 9, with "(padrão)" shown centred above the bar.
    FScale = slider(QStringLiteral("ScaleBar"), -3, 9, this);
    addSlider(grid, 2, QStringLiteral("Escala"), FScale, QStringLiteral("menor"), QStringLiteral("maior"),
              QStringLiteral("(padrão)"));
    // Height runs from 20 to 200, matching the percent end labels.
    FHeight = slider(QStringLiteral("HeightBar"), 20, 200, this);
    addSlider(grid, 4, QStringLiteral("Altura"), FHeight, QStringLiteral("20%"), QStringLiteral("200%"));
    FRotation = new TRotationGroup(QStringLiteral("BarcodeRotation"), this);
    grid->addWidget(FRotation, 6, 0, 1, 3);
    // Row 7 takes the spare height, keeping the controls at the top.
    grid->setRowStretch(7, 1);
}

void TObjPageBarcode::Read(TDragObj &object) {
    const auto &barcode = static_cast<const TObj_Barcode &>(*object.Data());
    FCode->setText(barcode.Code());
    FType->setCurrentIndex(barcode.Symbology());
    // The object's scale is rounded to the nearest integer for the scroll bar; Apply writes back
    // that integer.
    FScale->setValue(plat::roundInt(barcode.Scale()));
    FRotation->SetValue(barcode.Rotation());
    FHeight->setValue(barcode.HeightPercent());
}

bool TObjPageBarcode::Check() {
    // An empty code draws nothing yet; a placeholder's value is known only when merging.
    const QString code = FCode->text();
    // A non-empty scan result means the code holds a placeholder.
    if (code.isEmpty() || !fieldmerge::scanText(code).empty())
        return true;
    try {
        // The code is encoded to CP1252 bytes first. A plat::Error from creating or drawing is
        // shown, and the page refuses the values.
        auto drawer = BarcodeTypes::CreateDrawer(FType->currentIndex(), plat::toCp1252(code), FHeight->value(),
                                                 FRotation->Value());
        QImage scratch(8, 8, QImage::Format_RGB32);
        QPainter painter(&scratch);
        // The 8x8 image only makes the drawer encode the code; it is thrown away afterwards.
        drawer->Draw(painter, 0, 0, 8, 8, 1.0);
    } catch (const plat::Error &error) {
        plat::ui().showError(error.message());
        return false;
    }
    return true;
}

void TObjPageBarcode::Apply(TDragObj &object) {
    auto &barcode = static_cast<TObj_Barcode &>(*object.Data());
    barcode.SetScale(FScale->value());
    barcode.SetRotation(int16_t(FRotation->Value()));
    barcode.SetHeightPercent(int16_t(FHeight->value()));
    // Type and code are set together in one call.
    barcode.SetCode(int16_t(FType->currentIndex()), FCode->text());
}

void TObjPageBarcode::InsertField(const QString &placeholder) { FCode->insert(placeholder); }
