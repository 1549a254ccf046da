#include "host/recordsui/RecordScreens.h"
#include "tests/recordsui/RecordsUiFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>

namespace {

using RecordScreensTest = RecordsUiTest;

// Every screen is shown with its texts whole; RECORD_SCREENS_DIR, when set, receives a picture of
// each for people to look at.
TEST_F(RecordScreensTest, EveryScreenShowsItsTextsWhole) {
    const QString pictures = qEnvironmentVariable("RECORD_SCREENS_DIR");
    QStringList names;
    showRecordScreens([&](QWidget *screen, const QString &name) {
        names << name;
        EXPECT_TRUE(screen->isVisible()) << name.toStdString();
        const auto texts = screen->findChildren<QWidget *>();
        for (QWidget *w : texts) {
            if (!w->isVisible() || !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w))) continue;
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name.toStdString() << ' ' << w->objectName().toStdString();
        }
        if (!pictures.isEmpty()) screen->grab().save(QDir(pictures).filePath(name + ".png"));
    });
    EXPECT_EQ(names, QStringList({"records-editor-people", "records-editor-products", "records-find",
                                  "records-import-scheme", "records-import-sample", "records-new-source",
                                  "records-delete-source"}));
    // The program folder is the test's own again.
    EXPECT_EQ(QDir(plat::programDir()), QDir(folder.path()));
}

}  // namespace
