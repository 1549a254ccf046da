// Writes a picture of each canvas screen into the folder given: canvas-screens OUTDIR
#include "designer/dialogs/CanvasScreens.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdio>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // Without an argument the pictures go to the current folder. mkpath also creates any missing
    // parent folders.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    int failures = 0;
    showCanvasScreens([&](QWidget *widget, const QString &name) {
        const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
        // A picture that cannot be saved is reported and counted while the other screens go on.
        // Any failure makes the exit code 1.
        if (!widget->grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++failures;
        }
    });
    return failures == 0 ? 0 : 1;
}
