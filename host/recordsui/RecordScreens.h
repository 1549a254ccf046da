#pragma once
#include <QString>
#include <functional>

class QWidget;

// Shows each window of the record databases in turn, filled with sample records in a temporary
// program folder, and hands it to shoot (with a file-friendly name) while it is on screen:
// both editor pages, the find dialog, both import tabs, and the new and delete data source
// dialogs. The program folder is restored afterwards.
void showRecordScreens(const std::function<void(QWidget *, QString name)> &shoot);
