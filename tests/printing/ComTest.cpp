/*
 * Tests the COM-style helpers: length-prefixed BSTR strings, GUIDs in their braced text form,
 * reference counting and interface queries through ComPtr and the fake data connection, and
 * failure codes that carry a message.
 */
#include "designer/automation/IFileSystemConnection.h"
#include "designer/automation/IGeneralStream.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Guid.h"
#include "tests/printing/ComTestDoubles.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(ComTest, BstrKeepsEveryCodeUnitAndItsLengthPrefix) {
    // A zero inside and a character outside the basic plane: the prefix, not the terminator,
    // gives the length.
    const QString text = QStringLiteral("Ação") + QChar(0) + QString::fromUcs4(U"\U0001F600");
    // "Ação" gives 4 UTF-16 units, the zero 1 and the emoji a surrogate pair of 2, so the length
    // is 7, the prefix is 14 bytes and the terminator sits at index 7.
    plat::BSTR b = plat::toBstr(text);
    EXPECT_EQ(plat::SysStringLen(b), uint32_t(text.size()));
    uint32_t prefix = 0;
    // The 32-bit byte length sits in the four bytes just before the returned pointer.
    std::memcpy(&prefix, reinterpret_cast<const char *>(b) - 4, 4);
    EXPECT_EQ(prefix, uint32_t(text.size() * 2));
    EXPECT_EQ(b[text.size()], 0);
    EXPECT_EQ(plat::fromBstr(b), text);
    plat::SysFreeString(b);

    // A null BSTR counts as empty, and allocating from null yields null.
    EXPECT_EQ(plat::SysStringLen(nullptr), 0u);
    EXPECT_TRUE(plat::fromBstr(nullptr).isEmpty());
    EXPECT_EQ(plat::SysAllocString(nullptr), nullptr);
}

TEST(ComTest, GuidsReadAndWriteTheRegistryForm) {
    constexpr plat::GUID events = IEventsConnection::IID_;
    // The text form is upper case and enclosed in braces.
    EXPECT_EQ(events.toString(), QStringLiteral("{35384760-0729-11D2-A6AB-00C0DF46C8B3}"));
    // Parsing accepts lower-case hex digits.
    EXPECT_EQ(plat::GUID::fromString(u"{9e41f3a2-0648-11d2-a6ab-00c0df46c8b3}"), IDataConnection::IID_);
    EXPECT_EQ(IFileSystemConnection::IID_.toString(), QStringLiteral("{02959A20-06E2-11D2-A6AB-00C0DF46C8B3}"));
    EXPECT_EQ(IGeneralStream::IID_.toString(), QStringLiteral("{02959A21-06E2-11D2-A6AB-00C0DF46C8B3}"));
    // A bad digit, or missing braces and groups, gives a default-constructed GUID.
    EXPECT_EQ(plat::GUID::fromString(u"{9E41F3A2-0648-11D2-A6AB-00C0DF46C8BZ}"), plat::GUID{});
    EXPECT_EQ(plat::GUID::fromString(u"9E41F3A2-0648-11D2"), plat::GUID{});
}

TEST(ComTest, ReferencesKeepTheObjectAliveUntilTheLastRelease) {
    bool destroyed = false;
    auto *raw = new FakeDataConnection;
    raw->destroyed = &destroyed;
    {
        // adopt takes over the object's existing reference without adding one, hence the count of
        // 1.
        plat::ComPtr<IDataConnection> data = plat::ComPtr<IDataConnection>::adopt(raw);
        EXPECT_EQ(raw->referenceCount(), 1u);
        // A successful as<> adds a reference. Dropping both pointers at the end of the block must
        // destroy the object.
        plat::ComPtr<plat::IUnknown> unknown = data.as<plat::IUnknown>();
        ASSERT_TRUE(unknown);
        EXPECT_EQ(raw->referenceCount(), 2u);
        EXPECT_FALSE(data.as<IEventsConnection>());
        // out starts non-null to show that a failed query clears it.
        void *out = reinterpret_cast<void *>(1);
        EXPECT_EQ(raw->QueryInterface(IEventsConnection::IID_, &out), plat::E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(raw->QueryInterface(IDataConnection::IID_, nullptr), plat::E_POINTER);
    }
    EXPECT_TRUE(destroyed);
}

TEST(ComTest, FailureCarriesItsMessage) {
    // The message is stored as error information for errorInfo to read back.
    const plat::HRESULT hr = plat::failWith(QStringLiteral("Arquivo não encontrado"));
    EXPECT_TRUE(plat::FAILED(hr));
    EXPECT_EQ(plat::errorInfo(), QStringLiteral("Arquivo não encontrado"));
    // Even with S_OK given as the code, failWith returns a failure.
    EXPECT_TRUE(plat::FAILED(plat::failWith(QStringLiteral("x"), plat::S_OK)));  // never a success
}

}  // namespace
