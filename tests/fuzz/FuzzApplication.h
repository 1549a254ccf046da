#pragma once
// libFuzzer gives no application object; fonts and painting need one. The replay driver makes its
// own, so this only makes one when none exists. It is never destroyed: at exit Qt's own globals
// may already be gone.
#include <QGuiApplication>

namespace fuzz {

inline void ensureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

}  // namespace fuzz
