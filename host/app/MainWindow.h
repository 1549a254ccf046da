#pragma once
#include <QMainWindow>

// The host's main window, which embeds the designer.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};
