// Writes the benchmark's document: a US Letter sheet of Avery 5160 labels (3 x 10), each with a
// text of two fields, a Code 128 and a QR Code of a third field.
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Error.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    // An offscreen platform is forced only when none is set, so the tool runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exactly one argument, the output path, is required; anything else exits with 2.
    if (argc != 2) {
        std::fputs("uso: bench-make-document SAIDA.etq\n", stderr);
        return 2;
    }
    try {
        // The record layouts and the stock catalog must be loaded before the catalog is searched.
        LoadRecordLayouts();
        RefreshStockCatalog();
        veltora::TObjectManager document;
        TLayoutManager &layout = document.Layout();
        // The first family listing "Avery 5160" selects that model. If no family lists it, the
        // layout keeps its defaults apart from the page size set below.
        for (const TDocTypeInfo &family : StockCatalog()) {
            layout.SelectCatalog(family.Name);
            if (layout.ListModels().contains(QStringLiteral("Avery 5160"))) {
                layout.SelectModel(QStringLiteral("Avery 5160"));
                break;
            }
        }
        layout.PageWidth = 215.9;
        layout.PageHeight = 279.4;
        auto place = [&](uint8_t kind, const QString &data, int left, int top, int width, int height) {
            // The object is created on a placeholder rectangle, then its bounds and base size are
            // overwritten with the given millimetre-unit values.
            veltora::TDragObj *object = document.CreateObject(kind, QRect(0, 0, 40, 10), data, false);
            object->SetMmBounds(left, top, width, height);
            object->SetMmBaseSize(width, height);
            return object;
        };
        place(veltora::okTextBox, QStringLiteral("«NOME» «CIDADE»"), 200, 150, 4000, 700);
        auto *code128 = place(veltora::okBarcode, QString(), 200, 900, 4000, 1400);
        // Both barcodes, kinds 7 and 13, take the same CODIGO field as their data.
        static_cast<veltora::TObj_Barcode *>(code128->Data())->SetCode(7, QStringLiteral("«CODIGO»"));
        auto *qr = place(veltora::okBarcode, QString(), 4400, 150, 2100, 2100);
        static_cast<veltora::TObj_Barcode *>(qr->Data())->SetCode(13, QStringLiteral("«CODIGO»"));
        document.SaveToFile(QString::fromLocal8Bit(argv[1]), false);
    } catch (const plat::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
