#pragma once
#include "platform/printer/PrinterTypes.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

// The printer's own properties: paper, source, resolution and copies of its settings.
class TPrinterPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    TPrinterPropertiesDialog(const QString &printerName, const plat::PrinterCapabilities &caps,
                             const plat::PrinterSettings &settings, QWidget *parent = nullptr);

    plat::PrinterSettings settings() const;

    // Makes TPrinterInfo::ShowProperties show this dialog, owned by the active window.
    static void Install();

private:
    plat::PrinterCapabilities FCaps;
    plat::PrinterSettings FSettings;
    QComboBox *FPaper;
    QComboBox *FBin;
    QComboBox *FResolution;
    QSpinBox *FCopies;
};
