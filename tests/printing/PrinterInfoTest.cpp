/*
 * Checks how TPrinterInfo turns a printer's capabilities into the paper, bin and resolution lists
 * a document picks from. It uses the fake printing system of PrinterTestPrinters and a scripted
 * user interaction that records every message. Each fixture test starts from a fresh process
 * printer holding the label printer "Etiquetadora", with all three lists wanted for printer 0. The
 * tests cover the default entries appended to the lists, which entry becomes the default, when
 * capabilities are read again, how the file printer is named, how a failed read is shown and how
 * the properties hook feeds settings back. The font tests check the printer font list against the
 * fonts Qt finds on the machine.
 */
#include "designer/printing/PrinterFonts.h"
#include "designer/printing/TPrinterInfo.h"
#include "platform/Error.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/printing/PrinterTestPrinters.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order. So FPrinters installs the process printer before FInfo
// exists and removes it only after FInfo is destroyed.
class PrinterInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The UI goes in before anything reads capabilities, so error messages land in FUi. FUi is
        // a non-owning pointer, valid until TearDown replaces the UI.
        auto ui = std::make_unique<plat::ScriptedUserInteraction>();
        FUi = ui.get();
        plat::setUi(std::move(ui));
        FPrinters.addLabelPrinter();
        FInfo.SetKinds(TPrinterInfo::kPages | TPrinterInfo::kBins | TPrinterInfo::kResolutions);
        // Index 0 is Etiquetadora, the only system printer until a test adds another; the file
        // printer is listed after the system ones.
        FInfo.PrinterIndex = 0;
    }
    void TearDown() override { plat::setUi(nullptr); }

    PrinterTestPrinters FPrinters;
    plat::ScriptedUserInteraction *FUi = nullptr;
    TPrinterInfo FInfo;
};

TEST_F(PrinterInfoTest, ListsCarryTheExtraDefaultEntries) {
    // Kind 0 counts papers and kind 1 counts bins.
    ASSERT_EQ(FInfo.Count(0), 6);  // five papers and "Página padrão"
    const TPrinterPage &last = FInfo.Page(5);
    EXPECT_EQ(last.Name, QStringLiteral("Página padrão"));
    EXPECT_EQ(last.PaperCode, 0);
    EXPECT_EQ(last.Width, 0);
    EXPECT_EQ(last.Height, 0);
    EXPECT_EQ(FInfo.Page(3).Name, QStringLiteral("Etiqueta 100x50"));
    EXPECT_EQ(FInfo.Page(3).Width, 1000);
    EXPECT_EQ(FInfo.Page(3).PaperCode, 257);
    // The printer's default paper code 9 is A4, the first of its papers.
    EXPECT_EQ(FInfo.DefaultPage, 0);

    ASSERT_EQ(FInfo.Count(1), 4);  // three sources and "Bin padrão"
    EXPECT_EQ(FInfo.Bin(3).Name, QStringLiteral("Bin padrão"));
    EXPECT_EQ(FInfo.Bin(3).BinCode, 0);
    EXPECT_EQ(FInfo.Bin(2).BinCode, 8);
    // The default bin code 4 is "Alimentação manual", at index 1.
    EXPECT_EQ(FInfo.DefaultBin, 1);

    QStringList resolutions;
    FInfo.ListResolutions(resolutions);
    EXPECT_EQ(resolutions, (QStringList{QStringLiteral("203 x 203"), QStringLiteral("300 x 300")}));
    // The default of 300 dpi is the second resolution. Each resolution's Index field equals its
    // own position.
    EXPECT_EQ(FInfo.DefaultResolution, 1);
    EXPECT_EQ(FInfo.Resolution(1).Index, 1);
    EXPECT_EQ(FInfo.Count(7), 0);

    const TDeviceInfo &device = FInfo.CurrentDevice();
    EXPECT_EQ(device.ServerName, QStringLiteral("Máquina local"));
    EXPECT_EQ(device.PortName, QStringLiteral("usb://Etq/1"));
    // No message means the reads raised no error.
    EXPECT_TRUE(FUi->messages().isEmpty());
}

TEST_F(PrinterInfoTest, CurrentPaperOutsideTheListGivesTheFirstPage) {
    plat::PrinterSettings s = plat::printer().settings();
    // Code 70 matches none of the label printer's five papers, so DefaultPage falls back to 0,
    // here A4.
    s.paperCode = 70;
    plat::printer().setPrinterIndex(0);
    plat::printer().setSettings(s);
    // Refresh reads the printer again with the settings just changed.
    FInfo.Refresh();
    EXPECT_EQ(FInfo.DefaultPage, 0);
}

TEST_F(PrinterInfoTest, ReadsAgainOnlyWhenThePrinterOrTheKindsChange) {
    plat::PrinterDevice other;
    other.printerName = QStringLiteral("Laser");
    plat::PrinterCapabilities caps;
    caps.papers = {{QStringLiteral("A4"), QStringLiteral("iso_a4_210x297mm"), 2100, 2970, 9}};
    // Adding Laser after Etiquetadora puts it at index 1, ahead of the file printer.
    FPrinters.backend->addPrinter(other, caps);
    FPrinters.backend->setDefaultPrinter(QStringLiteral("Etiquetadora"));
    plat::printer().refreshPrinters();

    // Both lists are read once first, so the counter then holds every read this printer needs.
    FInfo.Count(0);
    FInfo.Count(1);
    const int reads = FPrinters.backend->capabilityReads();
    EXPECT_EQ(FInfo.Count(0), 6);
    EXPECT_EQ(FPrinters.backend->capabilityReads(), reads) << "the same printer is not read twice";

    FInfo.PrinterIndex = 1;
    // Laser's one paper plus the default entry gives 2.
    EXPECT_EQ(FInfo.Count(0), 2);
    EXPECT_EQ(FInfo.CurrentDevice().PrinterName, QStringLiteral("Laser"));

    // The default printer is read again after the kinds changed, too.
    FInfo.PrinterIndex = -1;
    // Index -1 stands for the system default printer, Etiquetadora, so its six pages come back.
    EXPECT_EQ(FInfo.Count(0), 6);
    FInfo.SetKinds(TPrinterInfo::kPages);
    // With only pages wanted, bins are not read and their count is 0.
    EXPECT_EQ(FInfo.Count(1), 0);
    EXPECT_THROW(FInfo.CurrentDevice(), plat::Error) << "no device entry for the default printer";
}

// A system printer named "PDF" clashes with the built-in file printer. The system one is listed
// with " (CUPS)" appended, and the file printer keeps the plain name at the end of the list.
TEST_F(PrinterInfoTest, TheFilePrinterIsAlwaysListedUnderItsOwnName) {
    plat::PrinterDevice clash;
    clash.printerName = QStringLiteral("PDF");
    FPrinters.backend->addPrinter(clash, {});
    plat::printer().refreshPrinters();
    EXPECT_EQ(plat::printer().printers(),
              (QStringList{QStringLiteral("Etiquetadora"), QStringLiteral("PDF (CUPS)"), QStringLiteral("PDF")}));
    FInfo.PrinterIndex = 2;
    EXPECT_EQ(FInfo.Count(0), 3);
    // The file printer's port is the folder it writes into.
    EXPECT_EQ(FInfo.CurrentDevice().PortName, FPrinters.fileBackend->folder());
    EXPECT_EQ(FInfo.CurrentDevice().ServerName, QStringLiteral("Máquina local"));
}

// failCapabilities makes the fake backend's capability reads fail. The read error surfaces as
// exactly one error message naming the printer, and the lists stay empty.
TEST_F(PrinterInfoTest, FailureToReadIsShownAndLeavesEmptyLists) {
    FPrinters.backend->failCapabilities(QStringLiteral("sem resposta"));
    EXPECT_EQ(FInfo.Count(0), 0);
    ASSERT_EQ(FUi->shown.size(), 1);
    EXPECT_EQ(FUi->shown[0].caption, QStringLiteral("Erro no objeto TPrinterInfo"));
    EXPECT_EQ(FUi->shown[0].text, QStringLiteral("Erro acessando impressora:Etiquetadora"));
    EXPECT_EQ(FUi->shown[0].icon, plat::MsgIcon::Error);
}

TEST_F(PrinterInfoTest, PropertiesDialogChangesThePrinterSettings) {
    // The hook gets the printer's name, its capabilities and the settings to edit; returning true
    // makes the edited settings the printer's.
    TPrinterInfo::SetPropertiesDialog([](const QString &name, const plat::PrinterCapabilities &, plat::PrinterSettings &s) {
        EXPECT_EQ(name, QStringLiteral("Etiquetadora"));
        s.paperCode = 11;
        return true;
    });
    FInfo.ShowProperties();
    // The hook is static, so it is cleared before the checks to keep it from reaching other tests.
    TPrinterInfo::SetPropertiesDialog({});
    EXPECT_EQ(plat::printer().settings().paperCode, 11);
    // Paper code 11 is A5, the third paper, so DefaultPage follows to 2.
    EXPECT_EQ(FInfo.DefaultPage, 2);
}

TEST(PrinterFontsTest, ScalableFamiliesAreTrueType) {
    // Needs Liberation Sans installed; the check fails on a machine without it.
    LoadPrinterFonts();
    const auto &fonts = PrinterFonts();
    const auto it = std::find_if(fonts.begin(), fonts.end(),
                                 [](const TPrinterFontEntry &f) { return f.Name == QStringLiteral("Liberation Sans"); });
    ASSERT_NE(it, fonts.end());
    EXPECT_EQ(it->FontType, kTrueTypeFont);
}

// The office families that fontconfig draws with an installed family of the same metrics are
// offered by the names documents use, among the installed families in order; a family drawn by a
// mere fallback is not.
TEST(PrinterFontsTest, OfficeFamiliesDrawnByMetricTwinsAreOffered) {
    LoadPrinterFonts();
    QStringList names;
    for (const TPrinterFontEntry &font : PrinterFonts()) names << font.Name;
    for (const char *family : {"Arial", "Times New Roman", "Courier New"})
        EXPECT_TRUE(names.contains(QLatin1String(family))) << family;
    EXPECT_FALSE(names.contains(QStringLiteral("Fonte Que Não Existe")));
    QStringList sorted = names;
    // The list as loaded must already be in case-insensitive order.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
}

// A family several foundries make comes once, by its plain name, which selects the same font.
TEST(PrinterFontsTest, EachFamilyOnceByItsPlainName) {
    LoadPrinterFonts();
    QStringList names;
    for (const TPrinterFontEntry &font : PrinterFonts()) names << font.Name;
    // Turning the list into a set loses nothing only when no name repeats.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    const QRegularExpression tagged(QStringLiteral("\\[.*\\]$"));
    for (const QString &family : QFontDatabase::families()) {
        // For each scalable family that Qt lists with a trailing bracketed tag, the name with the
        // tag and the spaces before it stripped must be offered. It must also select a font whose
        // family starts with that plain name.
        if (!tagged.match(family).hasMatch() || !QFontDatabase::isScalable(family)) continue;
        const QString plain = QString(family).remove(QRegularExpression(QStringLiteral("\\s*\\[.*\\]$")));
        EXPECT_TRUE(names.contains(plain)) << family.toStdString();
        EXPECT_TRUE(QFontInfo(QFont(plain)).family().startsWith(plain)) << plain.toStdString();
    }
    for (const QString &name : names) EXPECT_FALSE(tagged.match(name).hasMatch()) << name.toStdString();
}

}  // namespace
