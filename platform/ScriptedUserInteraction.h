#pragma once
#include "platform/UserInteraction.h"

#include <QList>
#include <QStringList>
#include <deque>

namespace plat {

// A user that answers from a script and remembers what it was shown: for tests and for
// headless tools. Unscripted questions get the default button, cancel, or the initial value.
class ScriptedUserInteraction : public UserInteraction {
public:
    struct Shown {
        QString kind;  // "message", "input", "password", "open", "save", "color"
        QString caption;
        QString text;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = NoButton;
    };

    MsgButton messageBox(const QString &caption, const QString &text, MsgIcon icon,
                         MsgButtons buttons, MsgButton defaultButton) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;
    bool passwordQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString openFileName(const QString &caption, const QString &filter, const QString &startPath) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &startPath) override;
    bool chooseColor(const QColor &initial, QColor &chosen) override;
    void beep() override { ++beeps; }

    std::deque<MsgButton> buttonAnswers;
    std::deque<QString> textAnswers;  // input queries and file names; a null string cancels
    std::deque<QColor> colorAnswers;  // an invalid colour cancels

    QList<Shown> shown;
    int beeps = 0;
    QStringList messages() const;  // texts of the message boxes shown, in order
    bool echo = false;             // also print each message on stderr (headless tools)

private:
    bool answerText(const QString &kind, const QString &caption, const QString &prompt, QString &value);
};

}  // namespace plat
