/*
 * Opens the object-related dialogs on a small sample document and shoots each one through
 * shootShown, each in its own block. The alignment dialog is shot twice: once with the rectangle
 * alone, and once after a selected ellipse has been added.
 */
#include "designer/dialogs/ObjectScreens.h"

#include "designer/dialogs/ScreenShooting.h"
#include "designer/desktop/TClipartPanel.h"
#include "designer/dialogs/TfrmAbout.h"
#include "designer/dialogs/TfrmAlign.h"
#include "designer/dialogs/TfrmPref.h"
#include "designer/dialogs/TfrmScale.h"
#include "designer/dialogs/TfrmTabCor.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"

#include <QTableWidget>

namespace veltora {

void showObjectScreens(const std::function<void(QWidget *, const QString &name)> &shoot) {
    TObjectManager document;
    // A single rectangle, for the alignment picture with one object.
    document.CreateObject(okRectangle, QRect(10, 10, 40, 30), QString(), true);
    {
        TfrmAlign align(document);
        shootShown(align, QStringLiteral("alinhamento-um-objeto"), shoot);
    }
    // The ellipse is added and selected before the second alignment picture and the scale picture.
    document.Select(document.CreateObject(okEllipse, QRect(60, 20, 30, 30), QString(), false));
    {
        TfrmAlign align(document);
        shootShown(align, QStringLiteral("alinhamento"), shoot);
    }
    {
        TfrmScale scale(document);
        shootShown(scale, QStringLiteral("escalonar"), shoot);
    }
    {
        TfrmPref preferences;
        shootShown(preferences, QStringLiteral("preferencias"), shoot);
    }
    {
        TfrmTabCor tables;
        // A cell with stripes selected, so the stripe buttons show it.
        if (auto *grid = tables.findChild<QTableWidget *>(QStringLiteral("StringGrid1")))
            grid->setCurrentCell(11, 3);
        shootShown(tables, QStringLiteral("tabela-de-cores"), shoot);
    }
    {
        TClipartPanel clips;
        // The width is fixed at 640 and the height comes from the panel's size hint.
        clips.resize(640, clips.sizeHint().height());
        clips.ShowClipartPanel();
        shootShown(clips, QStringLiteral("cliparts"), shoot);
    }
    {
        TfrmAbout about(nullptr, QStringLiteral("Tessaly"));
        shootShown(about, QStringLiteral("sobre"), shoot);
    }
}

}  // namespace veltora
