/*
 * Checks the Windows-1252 conversions. All 256 bytes map to 256 characters and convert back
 * unchanged. Chosen bytes map to known code points, including 0x81, 0x8D, 0x8F, 0x90 and 0x9D,
 * which become the control characters of the same number. A character outside the code page
 * converts to '?'.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = plat::fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(plat::toCp1252(text), all);
}

TEST(CodePage, KnownCharacters) {
    struct Case { unsigned char byte; char16_t unicode; };
    const Case cases[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F},
                          {0x90, 0x0090}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xAB, 0x00AB},
                          {0xBB, 0x00BB}, {0xE7, 0x00E7}, {0x41, 0x0041}};
    for (const Case &c : cases) {
        EXPECT_EQ(plat::fromCp1252(static_cast<char>(c.byte)).unicode(), c.unicode) << int(c.byte);
        EXPECT_EQ(static_cast<unsigned char>(plat::toCp1252(QChar(c.unicode))), c.byte) << int(c.byte);
    }
    // U+4E2D has no byte in the code page, so it comes out as '?' between the two letters.
    EXPECT_EQ(plat::toCp1252(QStringLiteral("a\u4e2dz")), QByteArray("a?z"));
}
