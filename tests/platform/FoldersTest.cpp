#include "platform/Folders.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Folders, ProgramFilesMatchWithoutCaseAndSettingsFollowXdg) {
    QTemporaryDir dir;
    testing_support::writeFile(dir.filePath(QStringLiteral("Images/Avery.BMP")), "x");
    const QString saved = plat::programDir();
    plat::setProgramDir(dir.path());
    EXPECT_EQ(plat::programFile(QStringLiteral("images\\avery.bmp")), dir.filePath(QStringLiteral("Images/Avery.BMP")));
    EXPECT_EQ(plat::programFile(QStringLiteral("none.ini")), dir.path() + QStringLiteral("/none.ini"));
    plat::setProgramDir(saved);
    EXPECT_EQ(plat::settingsDir(), qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Brevant/"));
}
