/*
 * Holds the process-wide UserInteraction in a lazily built function-local static, with a scripted
 * instance whenever none has been installed.
 */
#include "platform/UserInteraction.h"

#include "platform/ScriptedUserInteraction.h"

namespace plat {
namespace {
std::unique_ptr<UserInteraction> &instance() {
    static std::unique_ptr<UserInteraction> ui = std::make_unique<ScriptedUserInteraction>();
    return ui;
}
}  // namespace

UserInteraction &ui() { return *instance(); }

void setUi(std::unique_ptr<UserInteraction> newInstance) {
    // A null argument puts back a fresh scripted instance, so ui() never dereferences null.
    // References obtained from ui() before this call refer to the replaced object.
    instance() = newInstance ? std::move(newInstance) : std::make_unique<ScriptedUserInteraction>();
}

}  // namespace plat
