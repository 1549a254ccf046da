#pragma once
// What the page-set-up and new-document dialog tests share: a program folder of their own with a
// small stock catalogue, the fake printing system with a label printer as the default, and a
// scripted user.
#include "platform/ScriptedUserInteraction.h"
#include "tests/printing/LayoutTestFixture.h"
#include "tests/printing/PrinterTestPrinters.h"

#include <gtest/gtest.h>
#include <memory>

namespace dialog_test {

// Family codes of the catalogue below.
inline constexpr int kSheetFamily = 10;   // "Folha" models carry a sheet size code
inline constexpr int kCardFamily = 11;    // "Cartoes": a record layout without "Pagina"

class DialogTest : public ::testing::Test {
protected:
    DialogTest();
    ~DialogTest() override;

    // Sheet models: name, sheet size code, margins 7,5 and 12; label 63,5 x 38,1; gaps 2,5 and 0; 3 columns.
    // A template of a label width x height millimetres in the program folder's "modelos".
    void writeTemplate(const QString &name, double width, double height);
    static QByteArray sheetRecord(const QByteArray &name, const QByteArray &pageCode);

    layout_test::ProgramFolder folder;
    PrinterTestPrinters printers;
    plat::ScriptedUserInteraction *user;
};

}  // namespace dialog_test
