#pragma once
#include "platform/UserInteraction.h"

namespace plat {

// The user interaction of the running program: Qt's standard dialogs, Brazilian Portuguese
// button texts, the active window as parent.
class QtUserInteraction : public UserInteraction {
public:
    MsgButton messageBox(const QString &caption, const QString &text, MsgIcon icon,
                         MsgButtons buttons, MsgButton defaultButton) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;
    bool passwordQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString openFileName(const QString &caption, const QString &filter, const QString &startPath) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &startPath) override;
    bool chooseColor(const QColor &initial, QColor &chosen) override;
    void beep() override;
};

// What a program with windows starts with: Qt's own pt_BR translation, so its dialogs speak the
// user's language, and this user interaction as the process-wide one.
void installDesktopUserInteraction();

}  // namespace plat
