/*
 * Gives each test its own program folder and builds catalogue text in fixed-width columns.
 * ProgramFolder points the program directory at a temporary folder and reloads. Tests then write
 * "Layout.ini" and catalogue files there with write() and call reload() so the layout code reads
 * them. The destructor points the program directory back at the test-support folder and reloads
 * again.
 */
#include "tests/printing/LayoutTestFixture.h"

#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "platform/Folders.h"
#include "tests/support/TestSupport.h"

namespace layout_test {

const char *const kLayoutIni =
    "[Geral]\r\n"
    "FileCode=0,2,3,15,51,70,99\r\n"
    "Nome=30\r\nMargEsq=6\r\nMargSup=6\r\nTamHoriz=7\r\nTamVert=7\r\n"
    "EspEntrCol=6\r\nEspEntrLin=6\r\nNumCol=5\r\nPaisa=1\r\nMatri=1\r\n";

// Reloading right away means the layout code starts from the empty temporary folder, before the
// test has written anything.
ProgramFolder::ProgramFolder() {
    plat::setProgramDir(FDir.path());
    reload();
}

// The reload is needed so that later tests see the build's catalogue again and not this test's
// files.
ProgramFolder::~ProgramFolder() {
    plat::setProgramDir(testing_support::programDir());
    reload();
}

QString ProgramFolder::path(const QString &name) const { return FDir.filePath(name); }

void ProgramFolder::write(const QString &name, const QByteArray &bytes) const {
    testing_support::writeFile(path(name), bytes);
}

void ProgramFolder::reload() {
    LoadRecordLayouts();
    RefreshStockCatalog();
}

QByteArray fields(std::initializer_list<std::pair<QByteArray, int>> values) {
    QByteArray out;
    // leftJustified with truncation pads with spaces and cuts longer text to the width. For
    // example, the 28-character "Adesivo p. CD - 116mm(cd) A4" gets two spaces to fill a 30-wide
    // field.
    for (const auto &[text, width] : values) out += text.leftJustified(width, ' ', true);
    return out;
}

QByteArray header(const QByteArray &code, const QByteArray &shape, const QByteArray &name) {
    return fields({{code, 2}, {shape, 2}, {name, 40}}) + "\r\n";
}

QByteArray record(const QByteArray &name, const QByteArray &marginLeft, const QByteArray &marginTop,
                  const QByteArray &width, const QByteArray &height, const QByteArray &columnGap,
                  const QByteArray &rowGap, const QByteArray &numCol, char landscape, char continuous) {
    // The widths 30+6+6+7+7+6+6+5+1+1 add up to 75, which matches kRecordLength.
    return fields({{name, 30}, {marginLeft, 6}, {marginTop, 6}, {width, 7}, {height, 7}, {columnGap, 6},
                   {rowGap, 6}, {numCol, 5}, {QByteArray(1, landscape), 1}, {QByteArray(1, continuous), 1}});
}

}  // namespace layout_test
