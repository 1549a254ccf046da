// Every screen of the object commands shows its texts whole. With VELTORA_SCREENSHOTS set to a
// folder, the pictures are also written there for people to look at.
#include "designer/dialogs/ObjectScreens.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ObjectScreensTest, NoTextIsClipped) {
    const QString folder = qEnvironmentVariable("VELTORA_SCREENSHOTS");
    QStringList names;
    veltora::showObjectScreens([&](QWidget *screen, const QString &name) {
        names.append(name);
        for (QWidget *control : screen->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(control);
            if (!control->isVisible() || !(qobject_cast<QAbstractButton *>(control) || label) ||
                (label && label->wordWrap()))
                continue;
            EXPECT_GE(control->width(), control->minimumSizeHint().width())
                << name.toStdString() << ": " << control->objectName().toStdString();
        }
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            screen->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
        }
    });
    EXPECT_EQ(names.size(), 7);
}

}  // namespace
