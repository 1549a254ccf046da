#pragma once
class QWidget;

namespace plat {

// The window the user works in, to own a dialog about to open: the active window or, when that is
// a dialog that has just closed (it stays active until the window system moves the focus on), the
// visible window that owns it. A dialog owned by a hidden window is not kept above the user's.
QWidget *userWindow();

}  // namespace plat
