// The designer's preferences as stored in "zozedure.ini", and the names of colour tables.
#include "designer/model/TColorTable.h"
#include "designer/model/TPreferences.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace veltora;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // Removing the settings file before each test means no file left by an earlier run or another
    // test can change the defaults checked here. Removing it again afterwards means these tests
    // leave no preferences behind for the tests that follow.
    void SetUp() override { QFile::remove(plat::settingsFile(QStringLiteral("zozedure.ini"))); }
    void TearDown() override { QFile::remove(plat::settingsFile(QStringLiteral("zozedure.ini"))); }

    // Each call opens the settings file anew and writes one key under the section "Preferences",
    // so a later store or Read sees every earlier write.
    static void store(const QString &key, const QString &value) {
        plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini")))
            .writeString(QStringLiteral("Preferences"), key, value);
    }
};

// With the file gone, Read gives these values: nudges of 50 each, a scale factor of 0.5, the unit
// "Metro", 9 line points and copy optimisation off.
TEST_F(PreferencesTest, MissingSettingsGiveTheDefaults) {
    const TPreferences p = TPreferences::Read();
    EXPECT_EQ(p.NudgeX(), 50);
    EXPECT_EQ(p.NudgeY(), 50);
    EXPECT_FLOAT_EQ(p.ScaleFactor(), 0.5f);
    EXPECT_EQ(p.ScaleUnit(), QStringLiteral("Metro"));
    EXPECT_EQ(p.DefaultLinePoints(), 9);
    EXPECT_FALSE(p.OptimizeCopies());
}

// The typed text uses a comma as its decimal separator, and the nudge is that value times 100 with
// any fraction cut off. For example, "1,25" gives 125 and "1,257" gives 125 again. If either text
// can't be read, or is too large as in the last case, both nudges take the default of 50 together.
TEST_F(PreferencesTest, StepsAreWholeHundredthsOfTheTypedMillimetres) {
    struct Case {
        const char *h, *v;
        int32_t x, y;
    };
    const Case cases[] = {
        {"1,25", "0,5", 125, 50},
        {"0,29", "2", 29, 200},      // 0.29 x 100 falls just short of 29 in binary
        {"1,257", "0,001", 125, 0},  // the fraction of a hundredth is dropped
        {"abc", "3", 50, 50},        // either one unreadable: both fall back
        {"3", "", 50, 50},
        {"1.5", "3", 50, 50},        // a point is no decimal separator here
        {"1.250", "3", 50, 50},      // nor a thousands separator
        {"99999999999", "1", 50, 50},
    };
    // Both keys are written in every case, so no value from the previous case carries over into
    // the next one.
    for (const Case &c : cases) {
        store(QStringLiteral("SaltoH"), QString::fromLatin1(c.h));
        store(QStringLiteral("SaltoV"), QString::fromLatin1(c.v));
        const TPreferences p = TPreferences::Read();
        // Streaming both inputs after the check names the failing case in the test output.
        EXPECT_EQ(p.NudgeX(), c.x) << c.h << " " << c.v;
        EXPECT_EQ(p.NudgeY(), c.y) << c.h << " " << c.v;
        EXPECT_EQ(p.SaltoH, QString::fromLatin1(c.h));  // kept as typed
    }
}

// Write stores the string fields as they were typed, and Read converts them: "1,25" becomes 125,
// "2,5" becomes 2.5 and "3" becomes 3. BaixaResRTF is left at its default and reads back false.
TEST_F(PreferencesTest, WrittenValuesReadBackAsTyped) {
    TPreferences p;
    p.SaltoH = QStringLiteral("1,25");
    p.FatorEscala = QStringLiteral("2,5");
    p.NomeEscala = QStringLiteral("Polegada");
    p.PontosDaLinha = QStringLiteral("3");
    p.OtimizaCopias = true;
    p.Write();
    // Reading the file directly checks the stored text itself, not only the round trip through
    // Read.
    const plat::IniFile file(plat::settingsFile(QStringLiteral("zozedure.ini")));
    EXPECT_EQ(file.readString(QStringLiteral("Preferences"), QStringLiteral("SaltoH")), QStringLiteral("1,25"));
    const TPreferences back = TPreferences::Read();
    EXPECT_EQ(back.NudgeX(), 125);
    EXPECT_FLOAT_EQ(back.ScaleFactor(), 2.5f);
    EXPECT_EQ(back.ScaleUnit(), QStringLiteral("Polegada"));
    EXPECT_EQ(back.DefaultLinePoints(), 3);
    EXPECT_TRUE(back.OptimizeCopies());
    EXPECT_FALSE(back.BaixaResRTF);
}

// IsBareName accepts names with spaces inside or hyphens. It rejects an empty name, any slash or
// backslash, a leading dot (so ".." too), a leading space and a newline.
TEST(ColorTableNameTest, OnlyBareNamesAreTableNames) {
    const std::pair<const char *, bool> cases[] = {
        {"colortable", true}, {"Cores do arquivo", true}, {"tabela-2", true},
        {"", false}, {"../colortable", false}, {"a/b", false}, {"a\\b", false},
        {"/etc/passwd", false}, {".oculta", false}, {"..", false}, {" espaço", false}, {"nova\nlinha", false},
    };
    for (const auto &[name, bare] : cases)
        EXPECT_EQ(TColorTable::IsBareName(QString::fromUtf8(name)), bare) << name;
}

// A hostile active name falls back to the table the program folder brings.
TEST_F(PreferencesTest, ActiveTableOutsideTheProgramFolderIsNotRead) {
    plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini")))
        .writeString(QStringLiteral("ColorTables"), QStringLiteral("Active"), QStringLiteral("../colortable"));
    // PathOf gives the file path of a named table. Matching it shows that Active picked the
    // default name "colortable" and not the stored "../colortable".
    EXPECT_EQ(TColorTable::Active().Path(), TColorTable::PathOf(QStringLiteral("colortable")));
}

}  // namespace
