#include "platform/BinaryReader.h"
#include "platform/Error.h"
#include "platform/Rounding.h"

#include <gtest/gtest.h>

TEST(BinaryReader, RoundTripsAndFailsPastTheEndWithTheCallersMessage) {
    plat::BinaryWriter w;
    w.writeInt8(-2);
    w.writeInt16(-300);
    w.writeUInt16(65000);
    w.writeInt32(-70000);
    w.writeDouble(2.5);
    w.writeBytes("abc");
    EXPECT_EQ(w.data().left(3), QByteArray("\xfe\xd4\xfe", 3));

    plat::BinaryReader r(w.data(), QStringLiteral("Erro lendo arquivo"));
    EXPECT_EQ(r.readInt8(), -2);
    EXPECT_EQ(r.readInt16(), -300);
    EXPECT_EQ(r.readUInt16(), 65000);
    EXPECT_EQ(r.readInt32(), -70000);
    EXPECT_EQ(r.readDouble(), 2.5);
    EXPECT_EQ(r.remaining(), 3);
    const qint64 before = r.pos();
    try {
        r.readInt32();
        FAIL() << "read past the end";
    } catch (const plat::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro lendo arquivo"));
    }
    EXPECT_EQ(r.pos(), before);
    EXPECT_THROW(r.readBytes(-1), plat::Error);
    EXPECT_EQ(r.readBytes(3), QByteArray("abc"));
    EXPECT_TRUE(r.atEnd());
}

TEST(Rounding, HalfToEvenAndTowardsZero) {
    EXPECT_EQ(plat::roundHalfEven(0.5), 0);
    EXPECT_EQ(plat::roundHalfEven(1.5), 2);
    EXPECT_EQ(plat::roundHalfEven(2.5), 2);
    EXPECT_EQ(plat::roundHalfEven(-2.5), -2);
    EXPECT_EQ(plat::roundHalfEven(-2.6), -3);
    EXPECT_EQ(plat::truncate(-2.7), -2);
    EXPECT_EQ(plat::divTrunc(-7, 2), -3);
}
