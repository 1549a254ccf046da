#pragma once
#include <QList>
#include <QString>

namespace plat {

// Paper codes of the device mode that the program gives a meaning.
constexpr int kPaperLetter = 1;
constexpr int kPaperA4 = 9;
constexpr int kPaperUser = 256;  // a size given in the settings, not a listed paper
// Bin code of continuous (tractor) paper.
constexpr int kBinTractor = 8;

// One paper size a printer offers. Sizes are tenths of a millimetre, portrait.
struct PrinterPaper {
    QString name;  // what the user sees
    QString key;   // the printing system's name for it
    int width = 0;
    int height = 0;
    int code = 0;
};

// One paper source (bin).
struct PrinterBin {
    QString name;
    QString key;
    int code = 0;
};

// One resolution, dots per inch.
struct PrinterResolution {
    int x = 0;
    int y = 0;
    friend bool operator==(const PrinterResolution &, const PrinterResolution &) = default;
};

// One installed printer, as the machine's printer list reports it.
struct PrinterDevice {
    QString printerName;  // the printing system's name of the queue
    QString displayName;  // the name in the program's printer list (unique)
    QString serverName;   // empty for a printer of this machine
    QString shareName;
    QString portName;     // where the printer is (device address, or a folder for files)
    QString driverName;
    QString comment;
    QString location;
    int attributes = 0;   // kAttribute... flags
    int status = 0;       // kStatus... flags
    bool isDefault = false;
};

constexpr int kAttributeDefault = 0x4;
constexpr int kAttributeShared = 0x8;
constexpr int kAttributeNetwork = 0x10;
constexpr int kAttributeLocal = 0x40;
constexpr int kStatusPaused = 0x1;
constexpr int kStatusPrinting = 0x400;

// The device mode: what a job is printed with.
struct PrinterSettings {
    int paperCode = kPaperA4;
    int paperWidth = 0;   // tenths of a millimetre; used with kPaperUser and for listed papers
    int paperHeight = 0;
    int orientation = 1;  // 1 portrait, 2 landscape
    int binCode = 0;      // 0: the printer's own choice
    int resolutionX = 300;
    int resolutionY = 300;
    int copies = 1;
};

// Everything a printer offers, with its current settings.
struct PrinterCapabilities {
    QList<PrinterPaper> papers;
    QList<PrinterBin> bins;
    QList<PrinterResolution> resolutions;
    PrinterSettings defaults;
};

// What a finished job is handed over with.
struct PrintJobTicket {
    QString title;
    int copies = 1;
    QString paperKey;           // empty: a size of its own (paperWidth × paperHeight)
    int paperWidth = 0;         // tenths of a millimetre, as the paper feeds (portrait)
    int paperHeight = 0;
    QString binKey;             // empty: the printer's choice
    PrinterResolution resolution;
    int pageCount = 0;
    QString outputFile;         // printers that write files: this file exactly, when given
};

}  // namespace plat
