/*
 * Builds TPrinterPropertiesDialog from a printer's capabilities and its current settings, checks
 * that the combos start on those settings, then changes each choice and checks that settings()
 * returns the new paper code and width, bin code, resolution and copies.
 */
#include "designer/dialogs/TPrinterPropertiesDialog.h"

#include <QComboBox>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

TEST(PrinterPropertiesDialogTest, ChoicesBecomeTheSettings) {
    plat::PrinterCapabilities caps;
    // When A5 is chosen, its third value, 1480, comes back as paperWidth and its last value, 11,
    // as paperCode; paperCode 9 makes A4 the starting paper.
    caps.papers = {{QStringLiteral("A4"), QStringLiteral("iso_a4_210x297mm"), 2100, 2970, 9},
                   {QStringLiteral("A5"), QStringLiteral("iso_a5_148x210mm"), 1480, 2100, 11}};
    caps.bins = {{QStringLiteral("Alimentação manual"), QStringLiteral("manual"), 4}};
    caps.resolutions = {{300, 300}, {600, 600}};
    plat::PrinterSettings s;
    s.paperCode = 9;
    s.resolutionX = s.resolutionY = 600;
    TPrinterPropertiesDialog dialog(QStringLiteral("Laser"), caps, s);
    auto *paper = dialog.findChild<QComboBox *>(QStringLiteral("ComboPapel"));
    auto *bin = dialog.findChild<QComboBox *>(QStringLiteral("ComboOrigem"));
    auto *res = dialog.findChild<QComboBox *>(QStringLiteral("ComboResolucao"));
    auto *copies = dialog.findChild<QSpinBox *>(QStringLiteral("EditCopias"));
    ASSERT_TRUE(paper && bin && res && copies);
    EXPECT_EQ(res->currentText(), QStringLiteral("600 x 600"));
    // binCode is left unset, so the bin combo starts on its own "Bin padrão" entry, and the one
    // bin given sits after it at index 1.
    EXPECT_EQ(bin->currentText(), QStringLiteral("Bin padrão"));

    paper->setCurrentIndex(1);
    bin->setCurrentIndex(1);
    res->setCurrentIndex(0);
    copies->setValue(3);
    const plat::PrinterSettings out = dialog.settings();
    EXPECT_EQ(out.paperCode, 11);
    EXPECT_EQ(out.paperWidth, 1480);
    EXPECT_EQ(out.binCode, 4);
    EXPECT_EQ(out.resolutionX, 300);
    EXPECT_EQ(out.copies, 3);
}

}  // namespace
