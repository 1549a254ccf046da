/*
 * Exercises the print counters kept in counters.ini under the test settings folder, and the field
 * resolver that serves them during printing. CounterTest deletes that file around each test. It
 * writes the sections Contadores, Incrementos, Repeticoes and Mascaras as raw text before building
 * a TPrintCounters, then reads stored values back with IniFile to see what each Take wrote.
 * FieldResolverTest adds a counter LOTE=7, a fake data connection that also has a LOTE field, and
 * a printing probe driven by FPrinting, so a test can switch between design time and a print run.
 */
#include "designer/printing/TFieldResolver.h"
#include "designer/printing/TPrintCounters.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/com/ComPtr.h"
#include "tests/printing/ComTestDoubles.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The tests below show TPrintCounters reading this same path, so writing it before construction
// sets up its counters.
QString countersFile() { return testing_support::settingsDir() + QStringLiteral("/counters.ini"); }

class CounterTest : public ::testing::Test {
protected:
    // Deleted before and after each test so no counter values carry from one test to the next;
    // with no file TPrintCounters has no counters.
    void SetUp() override { QFile::remove(countersFile()); }
    void TearDown() override { QFile::remove(countersFile()); }
    void writeCounters(const QByteArray &text) { testing_support::writeFile(countersFile(), text); }
    // The -999 default tells a missing or unwritten key apart from a stored 0.
    int fileValue(const QString &name) {
        return plat::IniFile(countersFile()).readInteger(QStringLiteral("Contadores"), name, -999);
    }
};

TEST_F(CounterTest, RepetitionsShareOneValueAndTheFileHoldsTheNextAtOnce) {
    writeCounters("[Contadores]\r\nSerie=10\r\n[Incrementos]\r\nSerie=5\r\n[Repeticoes]\r\nSerie=3\r\n");
    TPrintCounters counters;
    struct Step {
        int printed;
        int inFile;
    };
    // Serie starts at 10, steps by 5 and repeats 3 times. The first three items print 10, and the
    // file already holds 15 after the third item's Take, the one that uses up the last repetition.
    // Items four to six print 15, and the sixth writes 20.
    const Step steps[] = {{10, 10}, {10, 10}, {10, 15}, {15, 15}, {15, 15}, {15, 20}, {20, 20}};
    for (const Step &s : steps) {
        // ResetTaken marks a new item. Within one item, further Takes of the same counter return
        // the value already taken and count no extra repetition, and names match case-blind.
        counters.ResetTaken();
        EXPECT_EQ(counters.Take(QStringLiteral("serie")), s.printed);
        EXPECT_EQ(counters.Take(QStringLiteral("SERIE")), s.printed) << "a second placeholder in one item";
        EXPECT_EQ(fileValue(QStringLiteral("Serie")), s.inFile);
    }
}

TEST_F(CounterTest, MasksPlaceTheDigitsFromTheRight) {
    struct Case {
        int value;
        const char *mask;
        const char *expected;
    };
    const Case cases[] = {
        {42, "LOTE-0000", "LOTE-0042"}, {123456, "000", "456"}, {7, "A0B0", "A0B7"},
        {98, "SEM-ZERO", "SEM-ZERO"},   {5, "", "5"},
    };
    // Zeros in the mask are filled with the value's digits from the right, and unfilled zeros stay
    // 0. Digits beyond the mask's zeros are dropped, so 123456 in 000 gives 456. A mask with no
    // zeros comes back unchanged, and an empty mask gives the plain number.
    for (const Case &c : cases)
        EXPECT_EQ(TPrintCounters::FormatWithMask(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.mask;

    // With no Incrementos or Repeticoes entry the counter steps by 1 per item, so taking 42 leaves
    // 43 in the file.
    writeCounters("[Contadores]\r\nLote=42\r\n[Mascaras]\r\nLote=LOTE-0000\r\n");
    TPrintCounters counters;
    EXPECT_EQ(counters.TakeFormatted(QStringLiteral("LOTE")), QStringLiteral("LOTE-0042"));
    EXPECT_EQ(fileValue(QStringLiteral("Lote")), 43);
}

TEST_F(CounterTest, MissingFileBadNumbersAndUnknownNames) {
    {
        TPrintCounters none;
        // No file at all yields an empty counter list rather than an error.
        EXPECT_EQ(none.Count(), 0);
    }
    // Text that is not a number reads as 0 for the value and as 1 for increment and repetitions,
    // so A yields 0 and then stores 1.
    writeCounters("[Contadores]\r\nA=abc\r\nB=3\r\n[Incrementos]\r\nA=x\r\n[Repeticoes]\r\nA=?\r\n");
    TPrintCounters counters;
    ASSERT_EQ(counters.Count(), 2);
    EXPECT_EQ(counters.Items(0).Name, QStringLiteral("A"));
    EXPECT_EQ(counters.Items(0).Repetitions, 1);
    EXPECT_EQ(counters.Take(QStringLiteral("A")), 0);
    EXPECT_EQ(fileValue(QStringLiteral("A")), 1);
    try {
        // Find raises plat::Error for a name with no counter.
        counters.Find(QStringLiteral("Lote"));
        FAIL() << "no error";
    } catch (const plat::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Contador Lote não encontrado"));
    }
}

class FieldResolverTest : public CounterTest {
protected:
    void SetUp() override {
        CounterTest::SetUp();
        writeCounters("[Contadores]\r\nLOTE=7\r\n");
        FCounters = std::make_unique<TPrintCounters>();
        FData = plat::ComPtr<FakeDataConnection>::adopt(new FakeDataConnection);
        FData->fields.insert(QStringLiteral("LOTE"), QStringLiteral("do host"));
        FData->fields.insert(QStringLiteral("NOME"), QStringLiteral("Maria"));
        FResolver.SetCounters(FCounters.get());
        FResolver.SetDataConnection(FData.get());
        // The probe is consulted on each resolve, so flipping FPrinting mid-test switches the
        // resolver between design time and a print run.
        FResolver.SetPrintingProbe([this] { return FPrinting; });
    }
    // The value starts as entrada so a test can see whether the resolver wrote anything; every
    // lookup goes to table Pessoas with daFetch.
    QString fetch(const QString &field, bool *found = nullptr) {
        QString value = QStringLiteral("entrada");
        bool f = false;
        FResolver.ResolveField(QStringLiteral("Pessoas"), field, daFetch, value, f);
        if (found) *found = f;
        return value;
    }

    std::unique_ptr<TPrintCounters> FCounters;
    plat::ComPtr<FakeDataConnection> FData;
    TFieldResolver FResolver;
    bool FPrinting = false;
};

TEST_F(FieldResolverTest, CounterComesBeforeTheHostFieldOfTheSameName) {
    // Outside printing a counter resolves to a marker naming it instead of taking a value, and the
    // host's own LOTE field is not used.
    EXPECT_EQ(fetch(QStringLiteral("LOTE")), QStringLiteral("«cnt:LOTE»"));
    FPrinting = true;
    // Fetches with no record move in between stay on one item, so both give 7.
    EXPECT_EQ(fetch(QStringLiteral("LOTE")), QStringLiteral("7"));
    EXPECT_EQ(fetch(QStringLiteral("LOTE")), QStringLiteral("7"));
    EXPECT_TRUE(FData->calls.isEmpty()) << "the host is never asked for a counter";

    bool found = false;
    EXPECT_EQ(fetch(QStringLiteral("NOME"), &found), QStringLiteral("Maria"));
    EXPECT_TRUE(found);
    // Only fields that are not counters reach the connection; the fake records each call as table,
    // field and a number joined by bars.
    EXPECT_EQ(FData->calls, QStringList{QStringLiteral("Pessoas|NOME|0")});
}

TEST_F(FieldResolverTest, RecordMovesLetCountersAdvanceOnlyWhilePrinting) {
    QString value;
    bool found = false;
    FPrinting = true;
    EXPECT_EQ(fetch(QStringLiteral("LOTE")), QStringLiteral("7"));
    FPrinting = false;
    // This move happens with the probe false, so the counter's item does not end and the next
    // fetch still gives 7.
    FResolver.ResolveField(QStringLiteral("Pessoas"), QString(), daNext, value, found);
    FPrinting = true;
    EXPECT_EQ(fetch(QStringLiteral("LOTE")), QStringLiteral("7")) << "a move outside printing resets nothing";
    // A move while printing starts a new item, so the next fetch takes 8, that is 7 plus the
    // default step of 1.
    FResolver.ResolveField(QStringLiteral("Pessoas"), QString(), daNext, value, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(fetch(QStringLiteral("LOTE")), QStringLiteral("8"));

    FData->moveResult = 256;  // only the low byte counts
    // 256 has a low byte of 0, so the move reports no record.
    FResolver.ResolveField(QStringLiteral("Pessoas"), QString(), daNext, value, found);
    EXPECT_FALSE(found);
}

TEST_F(FieldResolverTest, FieldListAndNoConnection) {
    FData->fieldNames = {QStringLiteral("NOME|nome_completo")};
    QString detail, name;
    // ListDataField splits the connection's entry at the bar into name and detail.
    FResolver.ListDataField(QStringLiteral("Pessoas"), 0, detail, name);
    EXPECT_EQ(name, QStringLiteral("NOME"));
    EXPECT_EQ(detail, QStringLiteral("nome_completo"));

    // Without a connection, both fetch and listing leave their output arguments as they were.
    FResolver.SetDataConnection(nullptr);
    bool found = true;
    EXPECT_EQ(fetch(QStringLiteral("NOME"), &found), QStringLiteral("entrada"));
    detail = name = QStringLiteral("antes");
    FResolver.ListDataField(QStringLiteral("Pessoas"), 0, detail, name);
    EXPECT_EQ(name, QStringLiteral("antes"));
}

}  // namespace
