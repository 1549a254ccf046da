#pragma once
#include <QString>
#include <functional>

class QWidget;

// Shows each screen of printing and merging as the user sees it and hands it to Shoot with a
// name: the three pages of "Imprimir" with chosen positions, the progress window and the
// counter and field dialogs. For pictures people look at; the screens are closed afterwards.
void showPrintScreens(const std::function<void(QWidget *, const QString &Name)> &Shoot);
