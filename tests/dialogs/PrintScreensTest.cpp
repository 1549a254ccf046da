// Every screen of printing shown once: nothing of its texts is cut. With VELTORA_SCREENSHOT_DIR
// set, each is also written there as a PNG for people to look at.
#include "designer/dialogs/PrintScreens.h"
#include "platform/Folders.h"
#include "tests/printing/PrinterTestPrinters.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Controls whose text needs more room than they were given.
QStringList clipped(QWidget *screen) {
    QStringList out;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (!w->isVisible()) continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && label->pixmap().isNull())
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        if (text.isEmpty()) continue;
        if (w->contentsRect().width() < w->fontMetrics().horizontalAdvance(QString(text).remove(u'&'))) out << text;
    }
    return out;
}

TEST(PrintScreensTest, EveryScreenShowsItsTextsWhole) {
    PrinterTestPrinters printers;
    printers.addLabelPrinter();
    testing_support::writeFile(plat::settingsFile(QStringLiteral("counters.ini")),
                               "[Contadores]\r\nLote=120\r\nSerie=5001\r\n[Incrementos]\r\nLote=1\r\nSerie=10\r\n");
    const QString folder = qEnvironmentVariable("VELTORA_SCREENSHOT_DIR");
    QStringList names;
    showPrintScreens([&](QWidget *screen, const QString &name) {
        names << name;
        EXPECT_TRUE(clipped(screen).isEmpty()) << name.toStdString() << ": " << clipped(screen).join(u',').toStdString();
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            screen->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
        }
    });
    EXPECT_EQ(names, (QStringList{"imprimir-configuracao", "imprimir-grade", "imprimir-selecao", "imprimir-registros",
                                  "progresso", "contadores",
                                  "contador", "incluir-campo", "incluir-contador"}));
}

}  // namespace
