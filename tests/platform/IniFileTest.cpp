/*
 * Tests IniFile against Windows profile rules. Section and key names match without regard to case,
 * values are trimmed, the first of two duplicate keys wins, and bytes are read as Windows-1252. A
 * missing file reads as empty and is created, along with its folder, on the first write. Writes
 * rewrite the file with CRLF endings and keep comments, blank lines and unrelated keys as they
 * were. Writing several keys in one call gives the same file as writing them one by one.
 */
#include "platform/IniFile.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::readFile;
using testing_support::writeFile;

namespace {
// Holds a comment, a value with spaces around it, a duplicate key in another case, a blank line
// between sections, and the non-ASCII bytes E7 E3.
const QByteArray kSample =
    "; settings\r\n"
    "[Fields]\r\n"
    "Zeta = last \r\n"
    "alpha=1\r\n"
    "Mid=two words\r\n"
    "ALPHA=shadowed\r\n"
    "\r\n"
    "[Other]\r\n"
    "; keep me\r\n"
    "Key=\xe7\xe3o\r\n";
}

TEST(IniFile, ReadsWithProfileRules) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    writeFile(path, kSample);
    plat::IniFile ini(path);

    // The spaces around " last " are trimmed away.
    EXPECT_EQ(ini.readString(QStringLiteral("fields"), QStringLiteral("ZETA")), QStringLiteral("last"));
    // The first alpha wins over the later ALPHA=shadowed.
    EXPECT_EQ(ini.readString(QStringLiteral("Fields"), QStringLiteral("alpha")), QStringLiteral("1"));
    // Bytes E7 E3 read as Windows-1252 give "ção".
    EXPECT_EQ(ini.readString(QStringLiteral("other"), QStringLiteral("key")), QStringLiteral("ção"));
    EXPECT_EQ(ini.readString(QStringLiteral("none"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
    // "two words" is not a number, so the default 7 comes back.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Fields"), QStringLiteral("Mid"), 7), 7);
    // The shadowed ALPHA is listed only once, under its first spelling.
    EXPECT_EQ(ini.sectionKeys(QStringLiteral("FIELDS")),
              (QStringList{QStringLiteral("Zeta"), QStringLiteral("alpha"), QStringLiteral("Mid")}));
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Fields"), QStringLiteral("Other")}));
}

TEST(IniFile, MissingFileReadsEmptyAndFirstWriteCreatesIt) {
    QTemporaryDir dir;
    // The sub folder does not exist yet; the write below has to create it.
    const QString path = dir.filePath(QStringLiteral("sub/new.ini"));
    plat::IniFile ini(path);
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 5), 5);
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("K"), 6);
    // A new file holds exactly the section and key, with CRLF endings.
    EXPECT_EQ(readFile(path), QByteArray("[S]\r\nK=6\r\n"));
    // A fresh object rereads the file from disk, with lowercase names.
    EXPECT_EQ(plat::IniFile(path).readInteger(QStringLiteral("s"), QStringLiteral("k"), 0), 6);
}

TEST(IniFile, WritesKeepEveryOtherLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    writeFile(path, kSample);
    plat::IniFile ini(path);

    ini.writeString(QStringLiteral("FIELDS"), QStringLiteral("alpha"), QStringLiteral("9"));  // replaces first match
    ini.writeString(QStringLiteral("fields"), QStringLiteral("New"), QStringLiteral("n"));    // appended to the section
    ini.writeString(QStringLiteral("Third"), QStringLiteral("k"), QStringLiteral("v"));       // new section at the end
    ini.deleteKey(QStringLiteral("Fields"), QStringLiteral("Mid"));

    // New goes after the section's last key and before the blank line. The new section is preceded
    // by a blank line. ALPHA=shadowed and both comments are kept.
    EXPECT_EQ(readFile(path), QByteArray("; settings\r\n"
                                         "[Fields]\r\n"
                                         "Zeta = last \r\n"
                                         "alpha=9\r\n"
                                         "ALPHA=shadowed\r\n"
                                         "New=n\r\n"
                                         "\r\n"
                                         "[Other]\r\n"
                                         "; keep me\r\n"
                                         "Key=\xe7\xe3o\r\n"
                                         "\r\n"
                                         "[Third]\r\n"
                                         "k=v\r\n"));
    // The section name matches without regard to case, and the sections after it are kept.
    ini.eraseSection(QStringLiteral("other"));
    EXPECT_FALSE(plat::IniFile(path).hasKey(QStringLiteral("Other"), QStringLiteral("Key")));
    EXPECT_EQ(plat::IniFile(path).readString(QStringLiteral("Third"), QStringLiteral("k")), QStringLiteral("v"));
}

// Several keys in one write: the same file as one write each.
TEST(IniFile, WritingSeveralKeysAtOnceEqualsWritingThemOneByOne) {
    QTemporaryDir dir;
    // The empty value for Zeta checks that empty values are handled the same way both ways.
    const QList<QPair<QString, QString>> values = {{QStringLiteral("alpha"), QStringLiteral("9")},
                                                   {QStringLiteral("New"), QStringLiteral("n")},
                                                   {QStringLiteral("Zeta"), QString()}};
    const QString together = dir.filePath(QStringLiteral("together.ini"));
    const QString oneByOne = dir.filePath(QStringLiteral("one-by-one.ini"));
    // Covers an existing section and one that is created by the writes.
    for (const QString &section : {QStringLiteral("Fields"), QStringLiteral("Fresh")}) {
        writeFile(together, kSample);
        writeFile(oneByOne, kSample);
        // The temporary object is destroyed right away, so the file is complete before it is
        // compared.
        plat::IniFile(together).writeStrings(section, values);
        plat::IniFile single(oneByOne);
        for (const auto &[key, value] : values) single.writeString(section, key, value);
        EXPECT_EQ(readFile(together), readFile(oneByOne)) << section.toStdString();
    }
}
