#pragma once
#include "designer/automation/IVeltoraApp.h"

#include <QString>
#include <functional>

class QWidget;

namespace screenshots {

// What a scene works with: a fresh designer bound to a host widget, and the pictures it takes.
class SceneContext {
public:
    virtual ~SceneContext() = default;
    virtual IVeltoraApp &app() = 0;
    virtual QWidget &host() = 0;
    // The designer window inside the host.
    virtual QWidget &designer() = 0;
    // Writes widget's picture as NAME.png into the output folder.
    virtual void grab(const QString &name, QWidget &widget) = 0;
    // Takes the picture of the next modal dialog once it shows, then closes it with Cancel.
    virtual void grabNextModal(const QString &name) = 0;
};

using SceneFunction = std::function<void(SceneContext &)>;

// Each scene registers itself from its own source file:
//   static const bool registered = screenshots::registerScene("designer-empty", [](SceneContext &c) { ... });
bool registerScene(const QString &name, SceneFunction scene);

}  // namespace screenshots
