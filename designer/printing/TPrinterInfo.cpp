/*
 * Caches what the platform printer layer reports for one printer: paper sizes, paper sources and
 * resolutions, plus the index of the current setting in each list. The page and bin lists each end
 * with an entry for the printer's own choice. Every accessor calls EnsureLoaded, which refreshes
 * only when PrinterIndex differs from the index last read, so changing PrinterIndex is enough to
 * switch printers. The properties dialog is kept in one process-wide hook shared by every
 * instance.
 */
#include "designer/printing/TPrinterInfo.h"

#include "platform/Error.h"
#include "platform/UserInteraction.h"
#include "platform/printer/Printer.h"

namespace {
// A function-local static, built on first use; it stays empty until SetPropertiesDialog installs a
// dialog.
TPrinterInfo::PropertiesDialog &propertiesDialog() {
    static TPrinterInfo::PropertiesDialog dialog;
    return dialog;
}
}  // namespace

void TPrinterInfo::SetPropertiesDialog(PropertiesDialog dialog) { propertiesDialog() = std::move(dialog); }

TPrinterInfo::TPrinterInfo() = default;

void TPrinterInfo::SetKinds(uint8_t Kinds) {
    // With the same kinds, the cached lists already hold what is asked.
    if (Kinds == FKinds) return;
    FKinds = Kinds;
    // A value no printer index takes, so the default printer (-1) is read again as well.
    FLoadedIndex = -2;
}

void TPrinterInfo::EnsureLoaded() {
    if (PrinterIndex == FLoadedIndex) return;
    // Recorded before reading, so a read that fails is not repeated until PrinterIndex changes or
    // Refresh is called directly.
    FLoadedIndex = PrinterIndex;
    Refresh();
}

int TPrinterInfo::Count(int Kind) {
    EnsureLoaded();
    switch (Kind) {
    case 0: return int(FPages.size());
    case 1: return int(FBins.size());
    case 2: return int(FResolutions.size());
    default: return 0;
    }
}

TPrinterPage &TPrinterInfo::Page(int I) {
    EnsureLoaded();
    // at() throws std::out_of_range for an index outside the list; the appended standard entry
    // takes the last place.
    return *FPages.at(size_t(I));
}

TPrinterBin &TPrinterInfo::Bin(int I) {
    EnsureLoaded();
    return *FBins.at(size_t(I));
}

TPrinterRes &TPrinterInfo::Resolution(int I) {
    EnsureLoaded();
    return *FResolutions.at(size_t(I));
}

void TPrinterInfo::ListPages(QStringList &Strings) {
    EnsureLoaded();
    Strings.clear();
    for (const auto &p : FPages) Strings << p->Name;
}

void TPrinterInfo::ListBins(QStringList &Strings) {
    EnsureLoaded();
    Strings.clear();
    for (const auto &b : FBins) Strings << b->Name;
}

void TPrinterInfo::ListResolutions(QStringList &Strings) {
    EnsureLoaded();
    Strings.clear();
    for (const auto &r : FResolutions) Strings << r->Text;
}

const TDeviceInfo &TPrinterInfo::CurrentDevice() {
    EnsureLoaded();
    // A device is matched only for a chosen printer, so with PrinterIndex -1 this always throws.
    if (!FCurrentDevice) throw plat::Error(QStringLiteral("No device info avaliable"));
    return *FCurrentDevice;
}

void TPrinterInfo::Report(const QString &text) {
    plat::ui().messageBox(QStringLiteral("Erro no objeto TPrinterInfo"), text, plat::MsgIcon::Error, plat::Ok,
                          plat::Ok);
}

void TPrinterInfo::EnumeratePrinters() {
    // Cleared first, since it points into the list about to be freed.
    FCurrentDevice = nullptr;
    FDevices.clear();
    for (const plat::PrinterDevice &d : plat::printer().devices()) {
        // A printer on several ports is listed once per port.
        const QStringList ports = d.portName.split(u',');
        for (const QString &port : ports) {
            auto info = std::make_unique<TDeviceInfo>();
            info->ServerName = d.serverName.isEmpty() ? QStringLiteral("Máquina local") : d.serverName;
            info->PrinterName = d.printerName;
            info->ShareName = d.shareName;
            // Trimmed after the split on commas: "LPT1:, COM1:" gives "LPT1:" and "COM1:".
            info->PortName = port.trimmed();
            info->DriverName = d.driverName;
            info->Comment = d.comment;
            info->Location = d.location;
            info->Attributes = d.attributes;
            info->Status = d.status;
            info->DisplayName = d.displayName;
            FDevices.push_back(std::move(info));
        }
    }
}

void TPrinterInfo::Refresh() {
    FPages.clear();
    FBins.clear();
    FResolutions.clear();
    // Emptied first, so a failed read leaves empty lists and every default at -1.
    DefaultBin = DefaultResolution = DefaultPage = -1;

    plat::Printer &printer = plat::printer();
    QString deviceName;
    plat::PrinterCapabilities caps;
    plat::PrinterSettings mode;
    FCurrentDevice = nullptr;
    try {
        printer.setPrinterIndex(PrinterIndex);
        deviceName = printer.printerName();
        caps = printer.capabilities();
        mode = printer.settings();
    } catch (const plat::Error &) {
        // deviceName is empty here unless the failure came after printerName answered.
        Report(QStringLiteral("Erro acessando impressora:") + deviceName);
        return;
    }

    if (PrinterIndex != -1) {
        // The device list is read once and reused by later refreshes.
        if (FDevices.empty()) EnumeratePrinters();
        for (const auto &d : FDevices)
            if (d->DisplayName.compare(deviceName, Qt::CaseInsensitive) == 0) {
                FCurrentDevice = d.get();
                break;
            }
    }

    if (FKinds & kBins) {
        for (const plat::PrinterBin &b : caps.bins) {
            auto bin = std::make_unique<TPrinterBin>();
            bin->Name = b.name;
            bin->BinCode = b.code;
            FBins.push_back(std::move(bin));
        }
        // One entry more than the printer's sources: the printer's own choice.
        auto standard = std::make_unique<TPrinterBin>();
        standard->Name = QStringLiteral("Bin padrão");
        FBins.push_back(std::move(standard));
        // The search includes the standard entry, whose BinCode is 0. A setting of 0 therefore
        // selects it, unless a printer bin with code 0 comes before it.
        for (size_t i = 0; i < FBins.size(); ++i)
            if (FBins[i]->BinCode == mode.binCode) {
                DefaultBin = int(i);
                break;
            }
    }

    if (FKinds & kPages) {
        for (const plat::PrinterPaper &p : caps.papers) {
            auto page = std::make_unique<TPrinterPage>();
            page->Name = p.name;
            page->Width = p.width;
            page->Height = p.height;
            page->PaperCode = p.code;
            FPages.push_back(std::move(page));
        }
        // Searched before the standard page is appended, so a match never points at it.
        for (qsizetype i = 0; i < caps.papers.size(); ++i)
            if (FPages[size_t(i)]->PaperCode == mode.paperCode) {
                DefaultPage = int(i);
                break;
            }
        auto standard = std::make_unique<TPrinterPage>();
        standard->Name = QStringLiteral("Página padrão");
        FPages.push_back(std::move(standard));
    }

    if (FKinds & kResolutions) {
        for (int i = 0; i < caps.resolutions.size(); ++i) {
            const plat::PrinterResolution &r = caps.resolutions[i];
            auto res = std::make_unique<TPrinterRes>();
            res->X = r.x;
            res->Y = r.y;
            res->Index = i;
            res->Text = QStringLiteral("%1 x %2").arg(r.x).arg(r.y);
            // The first resolution equal to the setting wins; Index keeps its place in the
            // printer's list.
            if (DefaultResolution < 0 && r.x == mode.resolutionX && r.y == mode.resolutionY) DefaultResolution = i;
            FResolutions.push_back(std::move(res));
        }
    }

    // No match falls back to the first entry; for bins and pages that is the standard entry when
    // the printer listed none.
    if (DefaultBin < 0 && !FBins.empty()) DefaultBin = 0;
    if (DefaultPage < 0 && !FPages.empty()) DefaultPage = 0;
    if (DefaultResolution < 0 && !FResolutions.empty()) DefaultResolution = 0;
}

void TPrinterInfo::ShowProperties() {
    plat::Printer &printer = plat::printer();
    printer.setPrinterIndex(PrinterIndex);
    plat::PrinterSettings mode = printer.settings();
    if (const PropertiesDialog &dialog = propertiesDialog(); dialog && dialog(printer.printerName(), printer.capabilities(), mode))
        printer.setSettings(mode);
    // Runs even when the dialog is missing or cancelled, and reads directly rather than through
    // EnsureLoaded.
    Refresh();
}
