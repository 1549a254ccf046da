#include "designer/dialogs/TPrinterPropertiesDialog.h"

#include "designer/printing/TPrinterInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QSpinBox>

TPrinterPropertiesDialog::TPrinterPropertiesDialog(const QString &printerName, const plat::PrinterCapabilities &caps,
                                                   const plat::PrinterSettings &settings, QWidget *parent)
    : QDialog(parent), m_caps(caps), m_settings(settings) {
    setWindowTitle(QStringLiteral("Propriedades de ") + printerName);
    auto *form = new QFormLayout(this);

    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("ComboPapel"));
    for (const plat::PrinterPaper &p : caps.papers) m_paper->addItem(p.name, p.code);
    m_paper->setCurrentIndex(std::max(0, m_paper->findData(settings.paperCode)));
    form->addRow(QStringLiteral("Papel:"), m_paper);

    m_bin = new QComboBox(this);
    m_bin->setObjectName(QStringLiteral("ComboOrigem"));
    m_bin->addItem(QStringLiteral("Bin padrão"), 0);
    for (const plat::PrinterBin &b : caps.bins) m_bin->addItem(b.name, b.code);
    m_bin->setCurrentIndex(std::max(0, m_bin->findData(settings.binCode)));
    form->addRow(QStringLiteral("Origem:"), m_bin);

    m_resolution = new QComboBox(this);
    m_resolution->setObjectName(QStringLiteral("ComboResolucao"));
    for (int i = 0; i < caps.resolutions.size(); ++i) {
        const plat::PrinterResolution &r = caps.resolutions[i];
        m_resolution->addItem(QStringLiteral("%1 x %2").arg(r.x).arg(r.y), i);
        if (r.x == settings.resolutionX && r.y == settings.resolutionY) m_resolution->setCurrentIndex(i);
    }
    form->addRow(QStringLiteral("Resolução:"), m_resolution);

    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("EditCopias"));
    m_copies->setRange(1, 9999);
    m_copies->setValue(std::max(1, settings.copies));
    form->addRow(QStringLiteral("Cópias:"), m_copies);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

plat::PrinterSettings TPrinterPropertiesDialog::settings() const {
    plat::PrinterSettings s = m_settings;
    if (m_paper->currentIndex() >= 0) {
        const plat::PrinterPaper &p = m_caps.papers.at(m_paper->currentIndex());
        s.paperCode = p.code;
        s.paperWidth = p.width;
        s.paperHeight = p.height;
    }
    s.binCode = m_bin->currentData().toInt();
    if (m_resolution->currentIndex() >= 0) {
        const plat::PrinterResolution &r = m_caps.resolutions.at(m_resolution->currentData().toInt());
        s.resolutionX = r.x;
        s.resolutionY = r.y;
    }
    s.copies = m_copies->value();
    return s;
}

void TPrinterPropertiesDialog::Install() {
    TPrinterInfo::SetPropertiesDialog(
        [](const QString &name, const plat::PrinterCapabilities &caps, plat::PrinterSettings &settings) {
            TPrinterPropertiesDialog dialog(name, caps, settings, QApplication::activeWindow());
            if (dialog.exec() != QDialog::Accepted) return false;
            settings = dialog.settings();
            return true;
        });
}
