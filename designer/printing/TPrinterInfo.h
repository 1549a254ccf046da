#pragma once
#include "designer/printing/TDeviceInfo.h"
#include "designer/printing/TPrinterBin.h"
#include "designer/printing/TPrinterPage.h"
#include "designer/printing/TPrinterRes.h"
#include "platform/printer/PrinterTypes.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What the selected printer offers: paper sizes, paper sources and resolutions, which of each
// is its current setting, and where it is. Reads lazily: every access first makes sure the
// described printer is the one last read. Failures while reading are shown to the user
// (caption "Erro no objeto TPrinterInfo") and the reading goes on.
class TPrinterInfo {
public:
    enum Kind : uint8_t { kPages = 1, kBins = 2, kResolutions = 4 };

    // The printer's properties dialog, installed by the user-interface layer: edits the
    // settings for the printer and answers true when the user confirmed.
    using PropertiesDialog =
        std::function<bool(const QString &printerName, const plat::PrinterCapabilities &, plat::PrinterSettings &)>;
    static void SetPropertiesDialog(PropertiesDialog dialog);

    TPrinterInfo();

    uint8_t Kinds() const { return FKinds; }
    void SetKinds(uint8_t Kinds);

    int PrinterIndex = -1;  // into the printer list; -1 is the default printer

    int Count(int Kind);  // 0 pages, 1 bins, 2 resolutions
    TPrinterPage &Page(int I);
    TPrinterBin &Bin(int I);
    TPrinterRes &Resolution(int I);
    // Each entry's name (or text), in list order; entry I of the list belongs to name I.
    void ListPages(QStringList &Strings);
    void ListBins(QStringList &Strings);
    void ListResolutions(QStringList &Strings);

    void EnsureLoaded();
    void Refresh();
    const TDeviceInfo &CurrentDevice();  // raises "No device info avaliable" when none
    bool HasCurrentDevice() const { return FCurrentDevice != nullptr; }
    const std::vector<std::unique_ptr<TDeviceInfo>> &Devices() const { return FDevices; }
    void ShowProperties();

    int DefaultBin = -1;
    int DefaultResolution = -1;
    int DefaultPage = -1;

private:
    void EnumeratePrinters();
    static void Report(const QString &text);

    uint8_t FKinds = kPages;
    int FLoadedIndex = -2;  // never a printer index: the next access reads
    std::vector<std::unique_ptr<TPrinterPage>> FPages;
    std::vector<std::unique_ptr<TPrinterBin>> FBins;
    std::vector<std::unique_ptr<TPrinterRes>> FResolutions;
    std::vector<std::unique_ptr<TDeviceInfo>> FDevices;
    const TDeviceInfo *FCurrentDevice = nullptr;
};
