/*
 * Tests how createDesigner finds the designer's class. With no registration, it registers the
 * library at the given path and returns a working designer, reachable by class id and by prog id.
 * A registration pointing at a file that does not exist is replaced. With no registration and a
 * missing library, it throws plat::Error with the message shown.
 */
#include "host/app/DesignerFactory.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/com/ClassRegistry.h"

#include <gtest/gtest.h>

// The designer library lies in the program folder; a fresh settings folder has no class registry.
TEST(DesignerFactoryTest, RegistersTheProgramFoldersLibraryWhenItsClassIsMissing) {
    plat::ClassEntry entry;
    ASSERT_FALSE(plat::findClass(CLSID_VeltoraApp, entry));

    plat::ComPtr<IVeltoraApp> designer = createDesigner(plat::programDir() + QStringLiteral("libveltora.so"));
    ASSERT_TRUE(designer);
    ASSERT_TRUE(plat::findClass(CLSID_VeltoraApp, entry));
    EXPECT_TRUE(entry.libraryPath.endsWith(QStringLiteral("libveltora.so")));
    EXPECT_EQ(plat::classFromProgId(QStringLiteral("veltora.VeltoraApp")), CLSID_VeltoraApp);

    // Before BindTo the designer answers what it may and refuses the rest.
    plat::VARIANT_BOOL mayClose = plat::VARIANT_FALSE;
    EXPECT_EQ(designer->CloseQuery(&mayClose), plat::S_OK);
    EXPECT_EQ(mayClose, plat::VARIANT_TRUE);
}

TEST(DesignerFactoryTest, AStaleRegistrationIsMendedAndAMissingLibraryIsReported) {
    ASSERT_EQ(plat::registerClass(CLSID_VeltoraApp, {QStringLiteral("/nao/existe/libveltora.so"), {}, {}}), plat::S_OK);
    EXPECT_TRUE(createDesigner(plat::programDir() + QStringLiteral("libveltora.so")));

    ASSERT_EQ(plat::unregisterClass(CLSID_VeltoraApp), plat::S_OK);
    try {
        createDesigner(QStringLiteral("/nao/existe/libveltora.so"));
        ADD_FAILURE() << "created a designer without its library";
    } catch (const plat::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Classe não registrada"));
    }
}
