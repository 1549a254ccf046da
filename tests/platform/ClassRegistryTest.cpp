/*
 * Tests the class registry kept in a file. A class id is registered with a library path, prog id
 * and name, then found by id and by prog id, then removed, and removing it twice still succeeds.
 * CoCreateInstance reports an unregistered class and an unloadable library with different codes. A
 * registry file that is not valid JSON reads as empty, and the next registration succeeds over it.
 */
#include "platform/com/ClassRegistry.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/IUnknown.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace plat;

namespace {
constexpr CLSID kClass = guid("{11111111-2222-3333-4444-555555555555}");
}

TEST(ClassRegistryTest, KeepsClassesAndProgIdsAcrossReadsAndRemovesThem) {
    // A path with spaces and non-ASCII letters has to survive being written to and read back from
    // the registry file.
    ClassEntry entry{QStringLiteral("/opt/programa com espaço/libx.so"), QStringLiteral("x.App"), QStringLiteral("X")};
    ASSERT_EQ(registerClass(kClass, entry), S_OK);

    ClassEntry found;
    ASSERT_TRUE(findClass(kClass, found));
    EXPECT_EQ(found.libraryPath, entry.libraryPath);
    EXPECT_EQ(classFromProgId(QStringLiteral("x.App")), kClass);

    ASSERT_EQ(unregisterClass(kClass), S_OK);
    EXPECT_FALSE(findClass(kClass, found));
    // Once the class is removed, its prog id resolves to the all-zero GUID.
    EXPECT_EQ(classFromProgId(QStringLiteral("x.App")), GUID{});
    EXPECT_EQ(unregisterClass(kClass), S_OK);
}

TEST(ClassRegistryTest, CreationFailsCleanlyForMissingClassesLibrariesAndCorruptRegistries) {
    // The pointer starts non-null so the test can see that failure writes nullptr into it.
    void *object = reinterpret_cast<void *>(1);
    EXPECT_EQ(CoCreateInstance(kClass, IUnknown::IID_, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);

    ASSERT_EQ(registerClass(kClass, {QStringLiteral("/nao/existe/libveltora.so"), {}, {}}), S_OK);
    // The class is registered but its library cannot be loaded, which gives a different code from
    // REGDB_E_CLASSNOTREG, and error info is set.
    EXPECT_EQ(CoCreateInstance(kClass, IUnknown::IID_, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(errorInfo().isEmpty());

    // Overwrites the registry with text that does not parse.
    testing_support::writeFile(classRegistryFile(), "{ not json");
    ClassEntry found;
    EXPECT_FALSE(findClass(kClass, found));
    EXPECT_EQ(registerClass(kClass, {QStringLiteral("/x/lib.so"), {}, {}}), S_OK);
    EXPECT_TRUE(findClass(kClass, found));
}
