#pragma once
#include "platform/Folders.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

// A test that works in its own empty program folder, without saved settings, with a scripted
// user; the build's program folder comes back afterwards.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        plat::setProgramDir(folder.path());
        QFile::remove(plat::settingsFile(QStringLiteral("zozedure.ini")));
        auto scripted = std::make_unique<plat::ScriptedUserInteraction>();
        user = scripted.get();
        plat::setUi(std::move(scripted));
    }
    void TearDown() override { plat::setProgramDir(programDir()); }

    QString path(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    plat::ScriptedUserInteraction *user = nullptr;
};

}  // namespace testing_support
