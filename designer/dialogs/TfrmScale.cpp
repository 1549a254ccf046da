/*
 * Asks how to scale the selected objects and hands the answer to TObjectManager::ResizeSelection.
 * Each direction has a group of five radio buttons: no change, absolute, percent, largest and
 * smallest. Checking a button writes its index into FWidthMode or FHeightMode and enables that
 * group's edit only for modes 1 and 2. accept() refuses when any enabled edit holds no positive
 * whole number. Otherwise it passes both modes and values, with 0 for a disabled edit, and closes.
 */
#include "designer/dialogs/TfrmScale.h"

#include "designer/dialogs/DialogParts.h"
#include "designer/model/TObjectManager.h"
#include "platform/UserInteraction.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

namespace veltora {

namespace {

// Modes 1 (absolute, millimetres) and 2 (percent) take a value.
bool takesValue(int mode) { return mode == 1 || mode == 2; }

// A value the edit may hold: a whole number above 0. Sizes of 0 or below made objects without
// area, or turned inside out, that could no longer be grabbed.
std::optional<int> validValue(const QLineEdit *edit) {
    bool ok = false;
    // Trimmed, so " 50 " is taken as 50; "12.5", "abc", "0" and "-5" are all refused.
    const int value = edit->text().trimmed().toInt(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
}

}  // namespace

TfrmScale::TfrmScale(TObjectManager &manager, QWidget *parent) : QDialog(parent), FManager(manager) {
    setObjectName(QStringLiteral("frmScale"));
    setWindowTitle(QStringLiteral("Escalonar"));
    auto *layout = new QVBoxLayout(this);
    auto *groups = new QHBoxLayout;
    layout->addLayout(groups);
    // mode is a reference to a member field, so the toggled handlers can keep writing into it for
    // as long as the dialog lives.
    const auto makeGroup = [&](const QString &title, const QString &largest, const QString &smallest,
                               const QString &prefix, const QString &editName, uint8_t &mode) {
        auto *box = new QGroupBox(title);
        auto *column = new QVBoxLayout(box);
        auto *edit = new QLineEdit;
        edit->setObjectName(editName);
        edit->setEnabled(false);
        const QStringList captions = {QStringLiteral("Sem Alteração"), QStringLiteral("Valor absoluto"),
                                      QStringLiteral("Percentual"), largest, smallest};
        for (int i = 0; i < 5; ++i) {
            auto *button = new QRadioButton(captions[i]);
            // Names such as "Width3" for "Maior Largura", from the prefix and the button's index.
            button->setObjectName(prefix + QString::number(i));
            // "Sem Alteração" starts checked before any handler is connected; the mode's default
            // of 0 and the disabled edit already match it.
            button->setChecked(i == 0);
            connect(button, &QRadioButton::toggled, this, [&mode, edit, i](bool on) {
                // toggled also fires for the button being unchecked; ignoring that keeps the mode
                // of the newly checked one.
                if (!on)
                    return;
                mode = static_cast<uint8_t>(i);
                edit->setEnabled(takesValue(i));
            });
            column->addWidget(button);
        }
        column->addWidget(edit);
        groups->addWidget(box);
        return edit;
    };
    FWidthEdit = makeGroup(QStringLiteral("Horizontal"), QStringLiteral("Maior Largura"),
                           QStringLiteral("Menor Largura"), QStringLiteral("Width"), QStringLiteral("Edit1"),
                           FWidthMode);
    FHeightEdit = makeGroup(QStringLiteral("Vertical"), QStringLiteral("Maior Altura"), QStringLiteral("Menor Altura"),
                            QStringLiteral("Height"), QStringLiteral("Edit2"), FHeightMode);
    addOkCancelRow(layout, this);
}

void TfrmScale::accept() {
    // Both edits are checked before anything is scaled, so one bad value scales nothing and leaves
    // the dialog open.
    for (const QLineEdit *edit : {FWidthEdit, FHeightEdit}) {
        if (edit->isEnabled() && !validValue(edit)) {
            plat::ui().showError(QStringLiteral("Digite valores válidos"));
            return;
        }
    }
    // Dereferencing is sound here, since each enabled edit passed the check above.
    const auto value = [](const QLineEdit *edit) { return edit->isEnabled() ? *validValue(edit) : 0; };
    FManager.ResizeSelection(FWidthMode, FHeightMode, value(FWidthEdit), value(FHeightEdit));
    // The dialog closes only after the selection has been scaled.
    QDialog::accept();
}

}  // namespace veltora
