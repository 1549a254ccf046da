/*
 * Walks a widget's accessibility tree depth-first and gathers, as slash-separated paths, every
 * visible node of an interactive role whose accessible name is empty or only whitespace. Each path
 * segment is the node's accessible name, or its object's name when that is empty.
 */
#include "tools/screenshots/AccessibilityCheck.h"

#include <QAccessible>
#include <QWidget>

namespace screenshots {
namespace {

void collect(QAccessibleInterface *node, const QString &path, QStringList &unnamed, int depth) {
    // Depth starts at 0, so levels 0 through 40 are visited and anything deeper is cut off.
    if (!node || depth > 40) return;
    static const QList<QAccessible::Role> interactive{
        QAccessible::PushButton,   QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::MenuItem, QAccessible::ButtonMenu,  QAccessible::ButtonDropDown,
        QAccessible::SpinBox,      QAccessible::Slider,   QAccessible::PageTab,     QAccessible::ListItem};
    // Returning here also skips the children, so a hidden container hides its whole subtree.
    if (node->state().invisible) return;
    const QString name = node->text(QAccessible::Name).trimmed();
    const QString object = node->object() ? node->object()->objectName() : QString();
    // With path "host" and an unnamed button whose object is "btnOk", this gives "host/btnOk".
    const QString here = path + QLatin1Char('/') + (name.isEmpty() ? object : name);
    if (interactive.contains(node->role()) && name.isEmpty()) unnamed << here;
    for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), here, unnamed, depth + 1);
}

}  // namespace

QStringList unnamedControls(QWidget &window) {
    QStringList unnamed;
    collect(QAccessible::queryAccessibleInterface(&window), window.objectName(), unnamed, 0);
    return unnamed;
}

}  // namespace screenshots
