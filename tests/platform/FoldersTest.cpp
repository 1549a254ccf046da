/*
 * Tests how program files are resolved. In a plain working folder, names match files on disk
 * without regard to case or separator style, missing names resolve inside the folder, and settings
 * go under XDG_CONFIG_HOME/Brevant. The InstalledFolders fixture marks a temporary folder
 * installed and points XDG_DATA_HOME at another temporary folder, so a per-user folder, Tessaly
 * under the data home, is listed ahead of the installation. The fixture tests check that some
 * files are seeded to the user folder once, that reads prefer the user's copy, that writes copy
 * installed content into the user folder, and that listings merge both folders once per name.
 */
#include "platform/Folders.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Folders, ProgramFilesMatchWithoutCaseAndSettingsFollowXdg) {
    QTemporaryDir dir;
    testing_support::writeFile(dir.filePath(QStringLiteral("Images/Avery.BMP")), "x");
    // The program folder is process-wide state, so it is saved here and restored before the test
    // ends.
    const QString saved = plat::programDir();
    plat::setProgramDir(dir.path());
    // A backslash path in a different case still finds Images/Avery.BMP as it is spelled on disk.
    EXPECT_EQ(plat::programFile(QStringLiteral("images\\avery.bmp")), dir.filePath(QStringLiteral("Images/Avery.BMP")));
    // A name with no match resolves inside the folder, spelled as the caller gave it.
    EXPECT_EQ(plat::programFile(QStringLiteral("none.ini")), dir.path() + QStringLiteral("/none.ini"));
    // A working folder (the build tree) is its own writable folder.
    EXPECT_EQ(plat::programDirs(), QStringList{dir.path() + u'/'});
    EXPECT_EQ(plat::writableProgramFile(QStringLiteral("IMAGES/avery.bmp")), dir.filePath(QStringLiteral("Images/Avery.BMP")));
    plat::setProgramDir(saved);
    // Checked after restoring the program folder; settings follow XDG_CONFIG_HOME whatever the
    // program folder is.
    EXPECT_EQ(plat::settingsDir(), qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Brevant/"));
}

namespace {

// Points XDG_DATA_HOME at a temporary folder and marks a temporary program folder installed, for
// one test; both come back afterwards.
class InstalledFolders : public ::testing::Test {
protected:
    // Saves both pieces of global state first so TearDown can restore them. The installed files
    // are written before the folder is marked installed.
    void SetUp() override {
        FSavedProgramDir = plat::programDir();
        FSavedData = qgetenv("XDG_DATA_HOME");
        // From here on the user folder lives inside FData.
        qputenv("XDG_DATA_HOME", FData.path().toLocal8Bit());
        for (const char *name : {"Pessoas.DAT", "colortable.clt", "Layout.ini", "avery.inf", "arquivos/Produto.etq",
                                 "modelos/sub/modelo.etm"})
            testing_support::writeFile(install(QString::fromLatin1(name)), QByteArray("installed ") + name);
        // The second argument marks the folder as an installation, which brings in the separate
        // user folder.
        plat::setProgramDir(FInstall.path(), true);
    }
    // Restores the program folder and XDG_DATA_HOME in the reverse order of SetUp, so later tests
    // see the process as it was.
    void TearDown() override {
        plat::setProgramDir(FSavedProgramDir);
        qputenv("XDG_DATA_HOME", FSavedData);
    }
    QString install(const QString &name) const { return FInstall.filePath(name); }
    // User copies live in Tessaly/ under the temporary data home.
    QString user(const QString &name) const { return FData.filePath(QStringLiteral("Tessaly/") + name); }

    // Both temporary folders are deleted when the fixture is destroyed.
    QTemporaryDir FInstall, FData;
    QString FSavedProgramDir;
    QByteArray FSavedData;
};

TEST_F(InstalledFolders, FirstUseSeedsWhatTheProgramsWriteAndNothingElse) {
    // The user folder comes first, so it wins over the installation.
    EXPECT_EQ(plat::programDirs(), (QStringList{user(QString()), FInstall.path() + u'/'}));
    for (const char *seeded : {"Pessoas.DAT", "colortable.clt", "arquivos/Produto.etq", "modelos/sub/modelo.etm"})
        EXPECT_EQ(testing_support::readFile(user(QString::fromLatin1(seeded))), QByteArray("installed ") + seeded) << seeded;
    // These two are installed but are not seeded, so they stay only in the installation.
    for (const char *kept : {"Layout.ini", "avery.inf"})
        EXPECT_FALSE(QFile::exists(user(QString::fromLatin1(kept)))) << kept;

    // Seeding is once: what the user deleted stays deleted.
    QFile::remove(user(QStringLiteral("colortable.clt")));
    // A second call must not copy colortable.clt back.
    plat::programDirs();
    EXPECT_FALSE(QFile::exists(user(QStringLiteral("colortable.clt"))));
}

TEST_F(InstalledFolders, ReadsPreferTheUsersCopyAndWritesNeverReachTheInstallation) {
    // Triggers the seeding before the test edits and removes user copies.
    plat::programDirs();
    testing_support::writeFile(user(QStringLiteral("Pessoas.DAT")), "edited");
    // With the user's copy gone, reads of colortable.clt fall back to the installed one.
    QFile::remove(user(QStringLiteral("colortable.clt")));
    const struct {
        QString name, read, write;
    } cases[] = {
        // the user's copy, found without regard to case
        {QStringLiteral("pessoas.dat"), user(QStringLiteral("Pessoas.DAT")), user(QStringLiteral("Pessoas.DAT"))},
        // only installed: read there, written to a fresh user copy
        {QStringLiteral("LAYOUT.INI"), install(QStringLiteral("Layout.ini")), user(QStringLiteral("LAYOUT.INI"))},
        {QStringLiteral("colortable.clt"), install(QStringLiteral("colortable.clt")), user(QStringLiteral("colortable.clt"))},
        // a new file, inside a seeded folder matched without regard to case
        {QStringLiteral("ARQUIVOS/novo.etq"), user(QStringLiteral("arquivos/novo.etq")), user(QStringLiteral("arquivos/novo.etq"))},
        {QStringLiteral("novo.dat"), user(QStringLiteral("novo.dat")), user(QStringLiteral("novo.dat"))},
    };
    // For each name, the read path and the write path are checked against the table above.
    for (const auto &c : cases) {
        EXPECT_EQ(plat::programFile(c.name), c.read) << c.name.toStdString();
        EXPECT_EQ(plat::writableProgramFile(c.name), c.write) << c.name.toStdString();
    }
    // The writer's copy starts with the installed content, and the installation stays as it was.
    EXPECT_EQ(testing_support::readFile(user(QStringLiteral("LAYOUT.INI"))), "installed Layout.ini");
    EXPECT_EQ(testing_support::readFile(install(QStringLiteral("Pessoas.DAT"))), "installed Pessoas.DAT");
    // The copy is writable even though it came from an installed file.
    EXPECT_TRUE(QFileInfo(user(QStringLiteral("LAYOUT.INI"))).isWritable());
}

TEST_F(InstalledFolders, ListingsJoinBothFoldersOncePerName) {
    // A lowercase user copy of the installed Pessoas.DAT, so the listing below must show this name
    // only once.
    testing_support::writeFile(user(QStringLiteral("pessoas.dat")), "the user's own");
    testing_support::writeFile(user(QStringLiteral("clientes.dat")), "new");
    testing_support::writeFile(install(QStringLiteral("Produtos.dat")), "installed only");
    QStringList listed;
    for (const QFileInfo &entry : plat::programEntries(QString(), {QStringLiteral("*.dat")})) listed << entry.filePath();
    // The user's copies come first and replace installed files of the same name, and Produtos.dat
    // appears only because it is installed alone.
    EXPECT_EQ(listed, (QStringList{user(QStringLiteral("clientes.dat")), user(QStringLiteral("pessoas.dat")),
                                   install(QStringLiteral("Produtos.dat"))}));
}

}  // namespace
