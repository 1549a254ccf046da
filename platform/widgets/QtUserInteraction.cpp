/*
 * Implements the user interaction calls with Qt dialogs, each owned by userWindow() and run
 * modally. messageBox builds its buttons from a fixed Portuguese label table and maps the clicked
 * one back to a MsgButton. The text queries share askText, and the file choosers share
 * runFileDialog, which also sets the column widths and type names. installDesktopUserInteraction
 * loads Qt's pt_BR translation and hands this class to setUi.
 */
#include "platform/widgets/QtUserInteraction.h"

#include "platform/widgets/FileDialogColumns.h"
#include "platform/widgets/FileTypeNames.h"
#include "platform/widgets/UserWindow.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace plat {

MsgButton QtUserInteraction::messageBox(const QString &caption, const QString &text, MsgIcon icon,
                                        MsgButtons buttons, MsgButton defaultButton) {
    // The table's order is the order in which the buttons are added.
    static const std::pair<MsgButton, QString> names[] = {
        {Yes, QStringLiteral("Sim")}, {No, QStringLiteral("Não")},
        {Ok, QStringLiteral("OK")}, {Cancel, QStringLiteral("Cancelar")}};
    static const std::pair<MsgIcon, QMessageBox::Icon> icons[] = {
        {MsgIcon::None, QMessageBox::NoIcon}, {MsgIcon::Information, QMessageBox::Information},
        {MsgIcon::Warning, QMessageBox::Warning}, {MsgIcon::Error, QMessageBox::Critical},
        {MsgIcon::Question, QMessageBox::Question}};

    QMessageBox box(userWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    for (const auto &[msgIcon, qtIcon] : icons)
        if (msgIcon == icon) box.setIcon(qtIcon);
    // Asking for no buttons still gives one OK, so the box can always be closed.
    if (buttons == NoButton) buttons = Ok;
    std::vector<std::pair<QAbstractButton *, MsgButton>> made;
    for (const auto &[button, name] : names) {
        if (!(buttons & button)) continue;
        const auto role = (button == Cancel || button == No) ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        QPushButton *b = box.addButton(name, role);
        made.emplace_back(b, button);
        if (button == defaultButton) box.setDefaultButton(b);
        // Escape goes to Cancel, or to No when there is no Cancel: with Yes|No, Esc answers No.
        if (button == Cancel || (button == No && !(buttons & Cancel))) box.setEscapeButton(b);
    }
    box.exec();
    for (const auto &[widget, button] : made)
        if (box.clickedButton() == widget) return button;
    // When no added button was clicked, the answer is Cancel if it was offered, else the default
    // button.
    return (buttons & Cancel) ? Cancel : defaultButton;
}

namespace {

bool askText(const QString &caption, const QString &prompt, QLineEdit::EchoMode echo, QString &value) {
    bool ok = false;
    const QString answer = QInputDialog::getText(userWindow(), caption, prompt, echo, value, &ok);
    // The caller's value changes only on OK, so Cancel leaves its text as it was.
    if (ok) value = answer;
    return ok;
}

}  // namespace

bool QtUserInteraction::inputQuery(const QString &caption, const QString &prompt, QString &value) {
    return askText(caption, prompt, QLineEdit::Normal, value);
}

bool QtUserInteraction::passwordQuery(const QString &caption, const QString &prompt, QString &value) {
    return askText(caption, prompt, QLineEdit::Password, value);
}

namespace {

QString runFileDialog(QFileDialog::AcceptMode mode, const QString &caption, const QString &filter,
                      const QString &startPath) {
    QFileDialog dialog(userWindow(), caption, startPath, filter);
    dialog.setAcceptMode(mode);
    // Opening requires an existing file; saving keeps Qt's default, which also accepts new names.
    if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
    fitFileDialogColumns(dialog);
    FileTypeNames::apply(dialog);
    // The result is the first selected path, or an empty string when the dialog is cancelled.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

QString QtUserInteraction::openFileName(const QString &caption, const QString &filter, const QString &startPath) {
    return runFileDialog(QFileDialog::AcceptOpen, caption, filter, startPath);
}

QString QtUserInteraction::saveFileName(const QString &caption, const QString &filter, const QString &startPath) {
    return runFileDialog(QFileDialog::AcceptSave, caption, filter, startPath);
}

void QtUserInteraction::beep() { QApplication::beep(); }

bool QtUserInteraction::chooseColor(const QColor &initial, QColor &chosen) {
    const QColor c = QColorDialog::getColor(initial, userWindow());
    // getColor returns an invalid colour on cancel; chosen is then left untouched.
    if (!c.isValid()) return false;
    chosen = c;
    return true;
}

void installDesktopUserInteraction() {
    // The translator is owned by the application and installed only when the qtbase_pt_BR file
    // loads from Qt's translations folder.
    auto *translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    setUi(std::make_unique<QtUserInteraction>());
}

}  // namespace plat
