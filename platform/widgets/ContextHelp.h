#pragma once
#include <functional>

class QObject;
class QWidget;

namespace plat {

// Help buttons ask for the guide's page about their window, as F1 does, whichever program
// their dialog belongs to; the designer, which owns the help window, answers while it lives.
using HelpShower = std::function<void(QWidget *widget)>;

// Owner: who answers from now on; clearHelpShower(Owner) ends only its own answer.
void setHelpShower(QObject *Owner, HelpShower Shower);
void clearHelpShower(QObject *Owner);
// Shows the guide's page about Widget's window; says so when no help can be shown.
void showHelpFor(QWidget *Widget);

}  // namespace plat
