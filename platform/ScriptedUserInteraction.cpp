/*
 * Answers dialog requests without showing them: each request is recorded in shown and answered
 * from queues filled beforehand. buttonAnswers serves message boxes, textAnswers serves text
 * prompts and file names, and colorAnswers serves colour choices. Each answer is taken from the
 * front and used once, so the queues must be filled in the order the dialogs are asked for.
 */
#include "platform/ScriptedUserInteraction.h"

#include <cstdio>

namespace plat {

MsgButton ScriptedUserInteraction::messageBox(const QString &caption, const QString &text, MsgIcon icon,
                                              MsgButtons buttons, MsgButton defaultButton) {
    shown.append({QStringLiteral("message"), caption, text, icon, buttons});
    if (echo) std::fprintf(stderr, "%s\n", qPrintable(text));
    // An empty queue answers with the default button.
    if (buttonAnswers.empty()) return defaultButton;
    const MsgButton b = buttonAnswers.front();
    buttonAnswers.pop_front();
    return b;
}

bool ScriptedUserInteraction::answerText(const QString &kind, const QString &caption, const QString &prompt,
                                         QString &value) {
    shown.append({kind, caption, prompt});
    // With no answer queued, the prompt is accepted and value stays unchanged. A queued null
    // string means cancel, while an empty string that is not null is accepted as empty text.
    if (textAnswers.empty()) return true;
    const QString answer = textAnswers.front();
    textAnswers.pop_front();
    if (answer.isNull()) return false;
    value = answer;
    return true;
}

bool ScriptedUserInteraction::inputQuery(const QString &caption, const QString &prompt, QString &value) {
    return answerText(QStringLiteral("input"), caption, prompt, value);
}

bool ScriptedUserInteraction::passwordQuery(const QString &caption, const QString &prompt, QString &value) {
    return answerText(QStringLiteral("password"), caption, prompt, value);
}


QString ScriptedUserInteraction::openFileName(const QString &caption, const QString &filter, const QString &startPath) {
    shown.append({QStringLiteral("open"), caption, filter});
    // Open and save share textAnswers with the text prompts, so all their answers come from one
    // queue; an empty queue gives an empty name.
    if (textAnswers.empty()) return {};
    const QString answer = textAnswers.front();
    textAnswers.pop_front();
    return answer;
}

QString ScriptedUserInteraction::saveFileName(const QString &caption, const QString &filter, const QString &startPath) {
    shown.append({QStringLiteral("save"), caption, filter});
    if (textAnswers.empty()) return {};
    const QString answer = textAnswers.front();
    textAnswers.pop_front();
    return answer;
}

bool ScriptedUserInteraction::chooseColor(const QColor &initial, QColor &chosen) {
    shown.append({QStringLiteral("color"), QString(), initial.name()});
    if (colorAnswers.empty()) return false;
    const QColor c = colorAnswers.front();
    colorAnswers.pop_front();
    // An invalid queued colour counts as a cancelled choice.
    if (!c.isValid()) return false;
    chosen = c;
    return true;
}

QStringList ScriptedUserInteraction::messages() const {
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == QLatin1String("message")) out.append(s.text);
    return out;
}

}  // namespace plat
