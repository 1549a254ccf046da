#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace veltora {

// Shows each page-set-up and new-document dialog in a typical state and hands it to shoot (for
// pictures of the screens), closing it afterwards.
void showConfigScreens(const std::function<void(QWidget *, const QString &name)> &shoot);

}  // namespace veltora
