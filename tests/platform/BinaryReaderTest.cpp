/*
 * Tests the binary writer and reader together with the rounding helpers. Values written in
 * sequence must read back in the same order and types. A read past the end throws a plat::Error
 * whose message is the one given to the reader, and it leaves the position where it was. Rounding
 * must break ties to even, truncate toward zero and clamp any double, NaN and infinities included,
 * to the ends of the int or int64 range.
 */
#include "platform/BinaryReader.h"
#include "platform/Error.h"
#include "platform/Rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(BinaryReader, RoundTripsAndFailsPastTheEndWithTheCallersMessage) {
    plat::BinaryWriter w;
    w.writeInt8(-2);
    w.writeInt16(-300);
    w.writeUInt16(65000);
    w.writeInt32(-70000);
    w.writeDouble(2.5);
    w.writeBytes("abc");
    // The first three bytes show the byte order: -2 is 0xFE, and -300 (0xFED4) is written low byte
    // first as D4 FE.
    EXPECT_EQ(w.data().left(3), QByteArray("\xfe\xd4\xfe", 3));

    plat::BinaryReader r(w.data(), QStringLiteral("Erro lendo arquivo"));
    EXPECT_EQ(r.readInt8(), -2);
    EXPECT_EQ(r.readInt16(), -300);
    EXPECT_EQ(r.readUInt16(), 65000);
    EXPECT_EQ(r.readInt32(), -70000);
    EXPECT_EQ(r.readDouble(), 2.5);
    // Only the three bytes of "abc" remain, so the 4-byte read below must fail.
    EXPECT_EQ(r.remaining(), 3);
    const qint64 before = r.pos();
    try {
        r.readInt32();
        FAIL() << "read past the end";
    } catch (const plat::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro lendo arquivo"));
    }
    // The failed read leaves the position unchanged, which is why readBytes(3) afterwards still
    // gets all of "abc".
    EXPECT_EQ(r.pos(), before);
    // A negative count throws rather than reading nothing.
    EXPECT_THROW(r.readBytes(-1), plat::Error);
    EXPECT_EQ(r.readBytes(3), QByteArray("abc"));
    EXPECT_TRUE(r.atEnd());
}

TEST(Rounding, HalfToEvenAndTowardsZero) {
    EXPECT_EQ(plat::roundHalfEven(0.5), 0);
    EXPECT_EQ(plat::roundHalfEven(1.5), 2);
    // Ties go to the even neighbour: 2.5 gives 2 while 1.5 gives 2 as well, and -2.5 gives -2.
    EXPECT_EQ(plat::roundHalfEven(2.5), 2);
    EXPECT_EQ(plat::roundHalfEven(-2.5), -2);
    EXPECT_EQ(plat::roundHalfEven(-2.6), -3);
    EXPECT_EQ(plat::truncate(-2.7), -2);
    // The division truncates toward zero, so -7 / 2 is -3 and not the floor value -4.
    EXPECT_EQ(plat::divTrunc(-7, 2), -3);
}

// Measures from outside files reach the rounding helpers; no double may make them undefined.
TEST(Rounding, SaturatesAtTheEndsOfTheRangeForAnyDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int imax = std::numeric_limits<int>::max(), imin = std::numeric_limits<int>::min();
    const int64_t lmax = std::numeric_limits<int64_t>::max(), lmin = std::numeric_limits<int64_t>::min();
    struct Case {
        double x;
        int rounded;
        int64_t rounded64, truncated64;
    };
    // Each case gives one input with its int-rounded, int64-rounded and int64-truncated results.
    // For 2147483647.6, the 64-bit rounding gives 2147483648, which overflows int and so clamps to
    // imax, while truncation keeps 2147483647. For ±9.3e18, the value lies past the int64 limits
    // and saturates; NaN gives 0.
    const Case cases[] = {
        {1.42858e+10, imax, 14285800000, 14285800000},
        {-1.42858e+10, imin, -14285800000, -14285800000},
        {2147483647.4, imax, 2147483647, 2147483647},
        {2147483647.6, imax, 2147483648, 2147483647},
        {-2147483648.6, imin, -2147483649, -2147483648},
        {9.3e18, imax, lmax, lmax},
        {-9.3e18, imin, lmin, lmin},
        {inf, imax, lmax, lmax},
        {-inf, imin, lmin, lmin},
        {nan, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(plat::roundInt(c.x), c.rounded);
        EXPECT_EQ(plat::roundHalfEven(c.x), c.rounded64);
        EXPECT_EQ(plat::truncate(c.x), c.truncated64);
    }
}
