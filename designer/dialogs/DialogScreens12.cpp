/*
 * Opens each configuration and new-document dialog in sample states and hands it to shoot through
 * shootShown. Each dialog lives in its own block, so it is destroyed before the next one is built.
 * States are set on the dialog before each picture, and some pictures are taken only when the data
 * they need is present.
 */
#include "designer/dialogs/DialogScreens12.h"

#include "designer/dialogs/ScreenShooting.h"
#include "designer/dialogs/TInitAssist.h"
#include "designer/dialogs/TOpenDocDialog.h"
#include "designer/dialogs/TfrmCfgEti.h"
#include "designer/dialogs/TfrmImportTemplates.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Folders.h"

#include <QTabWidget>

namespace veltora {

void showConfigScreens(const std::function<void(QWidget *, const QString &name)> &shoot) {
    {
        TfrmCfgEti config;
        // The first picture uses catalog code -1. A second picture, with the first stock entry's
        // code, is taken only if the stock catalog has entries.
        config.Layout().SelectCatalogByCode(-1);
        shootShown(config, QStringLiteral("config-documentos"), shoot);
        if (!StockCatalog().isEmpty()) {
            config.Layout().SelectCatalogByCode(StockCatalog().first().Code);
            shootShown(config, QStringLiteral("config-impressos"), shoot);
        }
    }
    {
        TInitAssist wizard;
        // The three fill flags are combined, so the wizard gets every kind of content.
        wizard.Fill(TInitAssist::kTemplates | TInitAssist::kBlankPage | TInitAssist::kStockFamilies);
        shootShown(wizard, QStringLiteral("wizard-documentos"), shoot);
        auto *tabs = wizard.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        // The second tab is shot only if the tab widget is found and that tab is visible.
        if (tabs && tabs->isTabVisible(1)) {
            tabs->setCurrentIndex(1);
            shootShown(wizard, QStringLiteral("wizard-modelos"), shoot);
        }
    }
    {
        TOpenDocDialog open;
        open.setWindowTitle(QStringLiteral("Abrir Documento"));
        open.setNameFilters({QStringLiteral("Arquivos (*.etq *.ETQ)"), QStringLiteral("Modelos (*.etm *.ETM)")});
        open.setDirectory(plat::programFile(QStringLiteral("arquivos")));
        shootShown(open, QStringLiteral("open-document"), shoot);
        // Chosen while the dialog shows, as the user does: each showing starts an empty preview.
        const QString sample = plat::programFile(QStringLiteral("arquivos/produto.etq"));
        // Shown first, then the sample file is selected and previewed, so the preview is not
        // cleared by the showing.
        open.show();
        open.selectFile(sample);
        open.PreviewFile(sample);
        shootShown(open, QStringLiteral("open-document-preview"), shoot);
    }
    {
        TfrmImportTemplates import;
        shootShown(import, QStringLiteral("import-templates"), shoot);
    }
}

}  // namespace veltora
