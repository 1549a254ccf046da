/*
 * Keeps one process-wide help answer. setHelpShower replaces it, clearHelpShower empties it only
 * for the same owner, and showHelpFor calls the shower or reports an error.
 */
#include "platform/widgets/ContextHelp.h"

#include "platform/UserInteraction.h"

#include <QPointer>

namespace plat {

namespace {
struct Answer {
    // QPointer becomes null when the owner is destroyed, so a dead owner stops answering.
    QPointer<QObject> owner;
    HelpShower shower;
};
Answer &answer() {
    static Answer current;
    return current;
}
}  // namespace

void setHelpShower(QObject *Owner, HelpShower Shower) { answer() = {Owner, std::move(Shower)}; }

void clearHelpShower(QObject *Owner) {
    if (answer().owner == Owner) answer() = {};
}

void showHelpFor(QWidget *Widget) {
    const Answer &current = answer();
    if (current.owner && current.shower)
        current.shower(Widget);
    else
        ui().showError(QStringLiteral("A ajuda não está disponível."));
}

}  // namespace plat
