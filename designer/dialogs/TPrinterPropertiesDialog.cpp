/*
 * Edits a copy of a printer's settings. The combos are filled from the capabilities and start on
 * the current values. settings() returns the copy with the chosen paper, bin, resolution and
 * copies written in. Install registers a callback with TPrinterInfo that runs the dialog modally
 * and writes the settings back only when it is accepted.
 */
#include "designer/dialogs/TPrinterPropertiesDialog.h"

#include "designer/printing/TPrinterInfo.h"
#include "platform/widgets/UserWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QSpinBox>

TPrinterPropertiesDialog::TPrinterPropertiesDialog(const QString &printerName, const plat::PrinterCapabilities &caps,
                                                   const plat::PrinterSettings &settings, QWidget *parent)
    : QDialog(parent), FCaps(caps), FSettings(settings) {
    setWindowTitle(QStringLiteral("Propriedades de ") + printerName);
    auto *form = new QFormLayout(this);

    FPaper = new QComboBox(this);
    FPaper->setObjectName(QStringLiteral("ComboPapel"));
    // Combo rows follow caps.papers in order, which settings() relies on to index the list. An
    // unknown paper code gives -1, which max turns into the first paper.
    for (const plat::PrinterPaper &p : caps.papers) FPaper->addItem(p.name, p.code);
    FPaper->setCurrentIndex(std::max(0, FPaper->findData(settings.paperCode)));
    form->addRow(QStringLiteral("Papel:"), FPaper);

    FBin = new QComboBox(this);
    FBin->setObjectName(QStringLiteral("ComboOrigem"));
    // The default entry, with data 0, comes before the printer's own bins.
    FBin->addItem(QStringLiteral("Bin padrão"), 0);
    for (const plat::PrinterBin &b : caps.bins) FBin->addItem(b.name, b.code);
    FBin->setCurrentIndex(std::max(0, FBin->findData(settings.binCode)));
    form->addRow(QStringLiteral("Origem:"), FBin);

    FResolution = new QComboBox(this);
    FResolution->setObjectName(QStringLiteral("ComboResolucao"));
    for (int i = 0; i < caps.resolutions.size(); ++i) {
        const plat::PrinterResolution &r = caps.resolutions[i];
        // The item data is the index into caps.resolutions, because an x and y pair is not one
        // value; settings() reads it back. When no resolution matches, the first one stays
        // selected.
        FResolution->addItem(QStringLiteral("%1 x %2").arg(r.x).arg(r.y), i);
        if (r.x == settings.resolutionX && r.y == settings.resolutionY) FResolution->setCurrentIndex(i);
    }
    form->addRow(QStringLiteral("Resolução:"), FResolution);

    FCopies = new QSpinBox(this);
    FCopies->setObjectName(QStringLiteral("EditCopias"));
    FCopies->setRange(1, 9999);
    // A stored 0 or a negative count becomes 1 copy.
    FCopies->setValue(std::max(1, settings.copies));
    form->addRow(QStringLiteral("Cópias:"), FCopies);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

plat::PrinterSettings TPrinterPropertiesDialog::settings() const {
    plat::PrinterSettings s = FSettings;
    // The index is -1 only when the printer lists no papers; then the copy's paper fields are
    // kept.
    if (FPaper->currentIndex() >= 0) {
        const plat::PrinterPaper &p = FCaps.papers.at(FPaper->currentIndex());
        s.paperCode = p.code;
        s.paperWidth = p.width;
        s.paperHeight = p.height;
    }
    // Choosing "Bin padrão" stores 0.
    s.binCode = FBin->currentData().toInt();
    if (FResolution->currentIndex() >= 0) {
        const plat::PrinterResolution &r = FCaps.resolutions.at(FResolution->currentData().toInt());
        s.resolutionX = r.x;
        s.resolutionY = r.y;
    }
    s.copies = FCopies->value();
    return s;
}

void TPrinterPropertiesDialog::Install() {
    TPrinterInfo::SetPropertiesDialog(
        [](const QString &name, const plat::PrinterCapabilities &caps, plat::PrinterSettings &settings) {
            // The dialog lives on the stack for one call, with the user's window as its parent.
            TPrinterPropertiesDialog dialog(name, caps, settings, plat::userWindow());
            // When the dialog is cancelled, the caller's settings stay untouched and the callback
            // returns false.
            if (dialog.exec() != QDialog::Accepted) return false;
            settings = dialog.settings();
            return true;
        });
}
