/*
 * Builds the canvas widgets one after another with sample objects and passes each one, while
 * shown, to shoot with a picture name. Each helper creates its widgets on the stack and shows
 * them. It then processes pending events so they are laid out and painted, and calls shoot before
 * they are destroyed at the end of the scope. showCanvasScreens measures the screen first, since
 * the rulers are built from screen pixels per millimetre.
 */
#include "designer/dialogs/CanvasScreens.h"

#include "controls/TColorCombo.h"
#include "controls/TColorList.h"
#include "designer/desktop/TDesignSurface.h"
#include "designer/desktop/TDragOverlay.h"
#include "designer/desktop/TPositionPanel.h"
#include "designer/desktop/TRulerBar.h"
#include "designer/dialogs/TObjProperties.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace veltora;

namespace {

void objectDialog(const std::function<void(QWidget *, const QString &)> &shoot) {
    struct Screen {
        uint8_t kind;
        int page;
        const char *name;
    };
    // Each entry pairs an object kind with the property page that opens for it and the picture's
    // name. The border and font pages appear once, for a rectangle and a simple text.
    const Screen screens[] = {
        {okRectangle, TObjProperties::BorderPage, "objeto-borda"},  {okSimpleText, TObjProperties::FontPage, "objeto-fonte"},
        {okBarcode, TObjProperties::ObjectPage, "objeto-codbar"},   {okArtText, TObjProperties::ObjectPage, "objeto-arttext"},
        {okTextBox, TObjProperties::ObjectPage, "objeto-text"},     {okPicture, TObjProperties::ObjectPage, "objeto-image"},
        {okLine, TObjProperties::ObjectPage, "objeto-line"},        {okRiskMap, TObjProperties::ObjectPage, "objeto-mapa"},
        {okOle, TObjProperties::ObjectPage, "objeto-ole"},          {okFileMan, TObjProperties::ObjectPage, "objeto-fileman"},
    };
    for (const Screen &screen : screens) {
        // A new manager for each screen, so each dialog is prepared from a document holding only
        // that one object.
        TObjectManager manager;
        // Only the three text kinds get the sample caption; the other kinds are created with an
        // empty one.
        const bool text = screen.kind == okArtText || screen.kind == okSimpleText || screen.kind == okTextBox;
        TDragObj *object =
            manager.CreateObject(screen.kind, QRect(0, 0, 200, 80), text ? QStringLiteral("Etiqueta") : QString(), true);
        // The barcode gets a sample code, so its page shows a filled value.
        if (screen.kind == okBarcode)
            static_cast<TObj_Barcode *>(object->Data())->SetCode(1, QStringLiteral("7891234567895"));
        TObjProperties dialog;
        dialog.Prepare(manager, screen.page);
        dialog.show();
        // Lets the dialog lay itself out and paint before the picture is taken.
        QApplication::processEvents();
        shoot(&dialog, QString::fromLatin1(screen.name));
    }
}

void colourPickers(const std::function<void(QWidget *, const QString &)> &shoot) {
    QWidget box;
    auto *layout = new QVBoxLayout(&box);
    // Two colour combos that differ only in SetLiterals, and a colour list; each starts with a
    // different colour selected.
    auto *named = new TColorCombo(&box);
    named->SetSelColor(0x00FF0000);
    auto *swatches = new TColorCombo(&box);
    swatches->SetLiterals(false);
    swatches->SetSelColor(0x00125634);
    auto *list = new TColorList(&box);
    list->SetSelColor(0x00C0C0C0);
    list->setMinimumHeight(17 * 18 + 4);
    layout->addWidget(named);
    layout->addWidget(swatches);
    layout->addWidget(list);
    box.show();
    QApplication::processEvents();
    shoot(&box, QStringLiteral("cores"));
}

void page(const std::function<void(QWidget *, const QString &)> &shoot) {
    TDesignSurface surface;
    surface.resize(420, 300);
    // The manager is parented to the surface and attached to it, and SetEditable(true) is called
    // before the objects are created.
    TObjectManager manager(&surface);
    surface.SetManager(&manager);
    manager.SetEditable(true);
    TDragObj *barcode = manager.CreateObject(okBarcode, QRect(30, 30, 180, 70), QString(), false);
    static_cast<TObj_Barcode *>(barcode->Data())->SetCode(1, QStringLiteral("7891234567895"));
    TDragObj *text = manager.CreateObject(okArtText, QRect(240, 40, 150, 50), QStringLiteral("Etiqueta"), false);
    TDragObj *shape = manager.CreateObject(okEllipse, QRect(60, 150, 120, 90), QString(), false);
    text->SetAngle(30);
    // The barcode and the text, rotated by 30, are selected for the first picture.
    manager.Select(barcode);
    manager.Select(text);
    surface.show();
    QApplication::processEvents();
    shoot(&surface, QStringLiteral("pagina-selecao"));
    // For the second picture, only the ellipse is selected, with an outline overlay drawn over a
    // rectangle for the rubber band.
    manager.DeselectAll();
    manager.SelectOnly(shape);
    surface.Overlay()->ShowOutline(&surface, QPolygon(QRect(200, 130, 180, 120)), true);
    QApplication::processEvents();
    shoot(&surface, QStringLiteral("pagina-elastico"));
}

void rulers(const std::function<void(QWidget *, const QString &)> &shoot) {
    const double pxPerMm = TScreenMetrics::ScreenPixelsPerMmX();
    for (double zoom : {0.25, 1.0, 4.0}) {
        QWidget box;
        auto *layout = new QVBoxLayout(&box);
        auto *horizontal = new TRulerBar(Qt::Horizontal, &box);
        horizontal->resize(600, TRulerBar::Thickness);
        horizontal->Rebuild(zoom, pxPerMm, 1500);
        // The page and extent values scale with zoom: at 4.0 the page's first argument is 112, and
        // the extent starts at (28 + 20 mm in pixels) × 4.
        horizontal->SetPage(int(28 * zoom), int(100 * pxPerMm * zoom));
        horizontal->SetExtent(std::pair{int((28 + 20 * pxPerMm) * zoom), int(30 * pxPerMm * zoom)});
        layout->addWidget(horizontal);
        box.resize(620, 40);
        box.show();
        QApplication::processEvents();
        shoot(&box, QStringLiteral("regua-%1").arg(int(zoom * 100)));
    }
    // The last picture holds a horizontal ruler with indent markers, a vertical ruler 200 pixels
    // high and the position panel.
    QWidget box;
    auto *layout = new QVBoxLayout(&box);
    auto *ruler = new TRulerBar(Qt::Horizontal, &box);
    ruler->Rebuild(1.0, pxPerMm, 1500);
    ruler->SetPage(28, int(100 * pxPerMm));
    ruler->SetIndentMarkers(true, 60, 80);
    auto *vertical = new TRulerBar(Qt::Vertical, &box);
    vertical->Rebuild(1.0, pxPerMm, 1500);
    vertical->SetPage(28, int(60 * pxPerMm));
    vertical->setFixedHeight(200);
    layout->addWidget(ruler);
    layout->addWidget(vertical);
    auto *panel = new TPositionPanel(&box);
    panel->ShowMeasures(QRect(1250, 2000, 2500, 1075));
    layout->addWidget(panel);
    box.resize(620, 300);
    box.show();
    QApplication::processEvents();
    shoot(&box, QStringLiteral("regua-recuos-painel"));
}

}  // namespace

void showCanvasScreens(const std::function<void(QWidget *, const QString &name)> &shoot) {
    // Runs before everything else, because the rulers are built from ScreenPixelsPerMmX.
    TScreenMetrics::EnsureMeasured();
    objectDialog(shoot);
    colourPickers(shoot);
    page(shoot);
    rulers(shoot);
}
