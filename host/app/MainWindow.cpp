/*
 * Gives the main window the program title and a 1024 by 720 starting size.
 */
#include "host/app/MainWindow.h"

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Tessaly"));
    resize(1024, 720);
}
