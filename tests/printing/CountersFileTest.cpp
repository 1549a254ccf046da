/*
 * Exercises TCountersFile, which adds and changes counters in counters.ini of the settings folder
 * and reads them back, and checks the exact bytes it writes. Each accepted Add or Change rewrites
 * the file at once, with four sections in a fixed order, so a TPrintCounters built afterwards sees
 * the change. Refused input raises plat::Error and leaves the file byte for byte as it was.
 * Entries are given as name, increment, value, repetitions and mask, and the fixture deletes the
 * file before each test.
 */
#include "designer/printing/TCountersFile.h"
#include "designer/printing/TPrintCounters.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The counters file of the settings folder, which the print counters read too.
class CountersFileTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(path()); }
    static QString path() { return plat::settingsFile(QStringLiteral("counters.ini")); }
    QByteArray contents() const { return testing_support::readFile(path()); }
    // The message Add or Change raised, empty when none.
    template <typename F>
    static QString failure(F &&f) {
        try {
            f();
        } catch (const plat::Error &e) {
            return e.message();
        }
        // Only plat::Error is caught here; any other exception reaches the test.
        return {};
    }
};

TEST_F(CountersFileTest, NewAndChangedCountersReachTheFileAtOnce) {
    TCountersFile file;
    // Add writes the value as typed, so 007 stays 007, and writes an empty repetition as 1.
    // Sections are separated by a blank line and lines end in CR LF.
    file.Add({QStringLiteral("Lote"), QStringLiteral("5"), QStringLiteral("007"), QString(), QStringLiteral("L-0000")});
    EXPECT_EQ(contents(), QByteArray("[Contadores]\r\nLote=007\r\n\r\n[Incrementos]\r\nLote=5\r\n\r\n"
                                     "[Repeticoes]\r\nLote=1\r\n\r\n[Mascaras]\r\nLote=L-0000\r\n"));
    // A repetition that is not a number, like abc, is also stored as 1.
    file.Add({QStringLiteral("Serie"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("abc"), QString()});
    // Changing writes the texts as typed: an empty repetition stays empty.
    file.Change({QStringLiteral("Lote"), QStringLiteral("2"), QStringLiteral("10"), QString(), QString()});
    EXPECT_EQ(contents(), QByteArray("[Contadores]\r\nLote=10\r\nSerie=0\r\n\r\n[Incrementos]\r\nLote=2\r\nSerie=1\r\n\r\n"
                                     "[Repeticoes]\r\nLote=\r\nSerie=1\r\n\r\n[Mascaras]\r\nLote=\r\nSerie=\r\n"));
    EXPECT_EQ(file.Names(), (QStringList{QStringLiteral("Lote"), QStringLiteral("Serie")}));

    // A fresh TCountersFile reads from disk, and Read matches the name case-blind.
    EXPECT_EQ(TCountersFile().Read(QStringLiteral("lote")).Value, QStringLiteral("10"));

    // What a print run makes of it: a value typed with leading zeros is that number, an empty
    // repetition is 1.
    file.Change({QStringLiteral("Lote"), QStringLiteral("2"), QStringLiteral("0042"), QString(), QString()});
    TPrintCounters counters;
    ASSERT_EQ(counters.Count(), 2);
    EXPECT_EQ(counters.Find(QStringLiteral("Lote")).Repetitions, 1);
    // Take returns 42 and the counter steps by the stored increment of 2, so the file then holds
    // 44.
    EXPECT_EQ(counters.Take(QStringLiteral("Lote")), 42);
    EXPECT_EQ(TCountersFile().Read(QStringLiteral("Lote")).Value, QStringLiteral("44"));
}

TEST_F(CountersFileTest, RefusedCountersLeaveTheFileAlone) {
    TCountersFile file;
    file.Add({QStringLiteral("Lote"), QStringLiteral("1"), QStringLiteral("0"), QString(), QString()});
    const QByteArray before = contents();
    const QString exists = QStringLiteral("Este contador já existe");
    const QString numeric = QStringLiteral("O valor do contador e incremento devem ser númericos");
    struct Case {
        QString name, increment, value, message;
    };
    // Duplicates match case-blind. Increment and value must be whole numbers that fit in 32 bits,
    // and 2147483648 is one past the largest. The last five names are refused with a message about
    // the name.
    const QList<Case> cases = {
        {QStringLiteral("LOTE"), QStringLiteral("1"), QStringLiteral("0"), exists},       // case-blind
        {QStringLiteral("Novo"), QStringLiteral("um"), QStringLiteral("0"), numeric},
        {QStringLiteral("Novo"), QStringLiteral("1"), QStringLiteral("1,5"), numeric},
        {QStringLiteral("Novo"), QStringLiteral("1"), QStringLiteral("4294967296"), numeric},  // beyond 32 bits
        {QStringLiteral("Novo"), QStringLiteral("2147483648"), QStringLiteral("0"), numeric},
        {QString(), QStringLiteral("1"), QStringLiteral("0"), QString()},
        {QStringLiteral(" Novo"), QStringLiteral("1"), QStringLiteral("0"), QString()},
        {QStringLiteral("a=b"), QStringLiteral("1"), QStringLiteral("0"), QString()},
        {QStringLiteral("[x]"), QStringLiteral("1"), QStringLiteral("0"), QString()},
        {QStringLiteral("x\u00BBy"), QStringLiteral("1"), QStringLiteral("0"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + c.value.toStdString());
        const QString message =
            failure([&] { file.Add({c.name, c.increment, c.value, QString(), QString()}); });
        if (c.message.isEmpty())
            EXPECT_TRUE(message.startsWith(QStringLiteral("O nome do contador"))) << message.toStdString();
        else
            EXPECT_EQ(message, c.message);
        // After every refusal the file must equal the bytes saved before the loop.
        EXPECT_EQ(contents(), before);
    }
    // Change checks its numbers the same way as Add and also leaves the file and the name list
    // untouched.
    EXPECT_EQ(failure([&] { file.Change({QStringLiteral("Lote"), QStringLiteral("x"), QStringLiteral("1"), {}, {}}); }),
              numeric);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(file.Names(), QStringList{QStringLiteral("Lote")});
}

TEST_F(CountersFileTest, TheNegativeBoundsAreNumbers) {
    TCountersFile file;
    // The smallest 32-bit integer is accepted as a value and read back as the same text.
    file.Add({QStringLiteral("Baixo"), QStringLiteral("-1"), QStringLiteral("-2147483648"), {}, {}});
    EXPECT_EQ(TCountersFile().Read(QStringLiteral("baixo")).Value, QStringLiteral("-2147483648"));
}

}  // namespace
