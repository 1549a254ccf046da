// The designer's dialogs shown on their own, each in a typical state.
#include "tools/screenshots/Scene.h"

#include "designer/dialogs/DialogScreens12.h"

namespace {

using screenshots::SceneContext;

const bool config = screenshots::registerScene(QStringLiteral("config"), [](SceneContext &c) {
    veltora::showConfigScreens([&c](QWidget *screen, const QString &name) { c.grab(name, *screen); });
});

}  // namespace
