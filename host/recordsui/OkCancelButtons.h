#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

// The record dialogs' "OK" (default, btnOk) and "Cancelar" (btnCancel) buttons, right-aligned.
// "OK" accepts, unless the caller takes the button to decide itself; "Cancelar" rejects.
QHBoxLayout *okCancelButtons(QDialog *dialog, QPushButton **ok = nullptr);
