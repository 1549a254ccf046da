#pragma once
#include <QString>
#include <functional>

class QWidget;

// Shows each screen of the canvas work for a picture: every page of "Objeto", the colour pickers,
// the page with frames, handles and a rubber band, the rulers at 25, 100 and 400 % with their
// markers, and the position panel. shoot is called with each screen shown.
void showCanvasScreens(const std::function<void(QWidget *, const QString &name)> &shoot);
