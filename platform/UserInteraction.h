#pragma once
#include <QColor>
#include <QString>
#include <memory>

namespace plat {

enum class MsgIcon { None, Information, Warning, Error, Question };

// Buttons as flags; a message box answers the one pressed.
enum MsgButton : unsigned {
    NoButton = 0,
    Ok = 1u << 0,
    Cancel = 1u << 1,
    Yes = 1u << 2,
    No = 1u << 3,
};
using MsgButtons = unsigned;

// Everything the system asks of the user through standard dialogs. The real one shows Qt
// dialogs; tests and headless tools install a scripted one.
class UserInteraction {
public:
    virtual ~UserInteraction() = default;

    virtual MsgButton messageBox(const QString &caption, const QString &text, MsgIcon icon,
                                 MsgButtons buttons, MsgButton defaultButton) = 0;
    // Answers false when cancelled; value holds the initial text and receives the answer.
    virtual bool inputQuery(const QString &caption, const QString &prompt, QString &value) = 0;
    // As inputQuery, for a secret: what is typed is never shown.
    virtual bool passwordQuery(const QString &caption, const QString &prompt, QString &value) = 0;
    // Empty when cancelled. The filter uses Qt's form: "Etiquetas (*.etq);;Modelos (*.etm)".
    virtual QString openFileName(const QString &caption, const QString &filter, const QString &startPath) = 0;
    virtual QString saveFileName(const QString &caption, const QString &filter, const QString &startPath) = 0;
    virtual bool chooseColor(const QColor &initial, QColor &chosen) = 0;
    // The warning sound of a command that has nothing to act on.
    virtual void beep() {}

    // The system's usual user-input error: an information box captioned "Erro".
    void showError(const QString &text) { messageBox(QStringLiteral("Erro"), text, MsgIcon::Information, Ok, Ok); }
};

// The process-wide instance. Until one is installed, a scripted one that answers defaults.
UserInteraction &ui();
void setUi(std::unique_ptr<UserInteraction> instance);

}  // namespace plat
