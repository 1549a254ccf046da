/*
 * Installs a process printer for one test's lifetime, built over the fake printing system and the
 * built-in file printer. The constructor installs it and the destructor removes it. Non-owning
 * pointers to both backends let tests script the fake system and find the file printer's folder.
 * addLabelPrinter registers a system printer with known papers, bins, resolutions and defaults.
 */
#pragma once
// A printer over the fake printing system, with the built-in file printer writing into a
// temporary folder, installed as the process's printer for one test.
#include "platform/printer/FakePrinterBackend.h"
#include "platform/printer/PdfFileBackend.h"
#include "platform/printer/Printer.h"

#include <QTemporaryDir>
#include <memory>

struct PrinterTestPrinters {
    PrinterTestPrinters() {
        auto fake = std::make_unique<plat::FakePrinterBackend>();
        backend = fake.get();
        // The file printer writes into a "PDF" subfolder of pdfFolder. pdfFolder, as a member,
        // exists before this body runs.
        auto files = std::make_unique<plat::PdfFileBackend>(pdfFolder.filePath(QStringLiteral("PDF")));
        fileBackend = files.get();
        plat::setPrinter(std::make_unique<plat::Printer>(std::move(fake), std::move(files)));
    }
    // The destructor's body runs before pdfFolder is removed, so the printer goes before its
    // folder does.
    ~PrinterTestPrinters() { plat::setPrinter(nullptr); }

    // A label printer: five papers, three sources, two resolutions.
    void addLabelPrinter(const QString &name = QStringLiteral("Etiquetadora")) {
        plat::PrinterDevice d;
        d.printerName = name;
        d.portName = QStringLiteral("usb://Etq/1");
        d.driverName = QStringLiteral("Driver Etq");
        plat::PrinterCapabilities c;
        // Each paper is a display name, a key, a width and height in tenths of a millimetre, and a
        // paper code.
        c.papers = {{QStringLiteral("A4"), QStringLiteral("iso_a4_210x297mm"), 2100, 2970, 9},
                    {QStringLiteral("Carta"), QStringLiteral("na_letter_8.5x11in"), 2159, 2794, 1},
                    {QStringLiteral("A5"), QStringLiteral("iso_a5_148x210mm"), 1480, 2100, 11},
                    {QStringLiteral("Etiqueta 100x50"), QStringLiteral("custom_100x50mm"), 1000, 500, 257},
                    {QStringLiteral("Ofício"), QStringLiteral("na_legal_8.5x14in"), 2159, 3556, 5}};
        c.bins = {{QStringLiteral("Bandeja superior"), QStringLiteral("top"), 1},
                  {QStringLiteral("Alimentação manual"), QStringLiteral("manual"), 4},
                  {QStringLiteral("Formulário contínuo"), QStringLiteral("tractor"), 8}};
        c.resolutions = {{203, 203}, {300, 300}};
        // The defaults pick A4, manual feed and 300 dpi, which become DefaultPage 0, DefaultBin 1
        // and DefaultResolution 1 in TPrinterInfo.
        c.defaults.paperCode = 9;
        c.defaults.binCode = 4;
        c.defaults.resolutionX = c.defaults.resolutionY = 300;
        backend->addPrinter(d, c);
    }

    QTemporaryDir pdfFolder;
    // Both backends are owned by the installed Printer, so these pointers hold only until the
    // destructor clears it.
    plat::FakePrinterBackend *backend = nullptr;
    plat::PdfFileBackend *fileBackend = nullptr;
};
