#pragma once
#include <QObject>
#include <QString>

class QAction;
class QTimer;

namespace veltora {

class TDocumentHistory;
class TLayoutDesktop;

// "Desfazer", "Refazer", "Selecionar Tudo" and "Duplicar", and the feeding of the document's
// history: whatever may have changed the document (a command, a mouse drag, a key, a toolbar
// list) is noted with its name, and once the event that did it is over the history records one
// step. Nothing is recorded while a modal dialog or the in-place editor is open: their changes
// become a step when they close.
class TUndoCommands : public QObject {
    Q_OBJECT
public:
    explicit TUndoCommands(TLayoutDesktop &desktop);

    // The last name noted since the last step names the next one (a command's handler notes
    // nothing, the command itself is noted after it).
    void Note(const QString &what, bool repeatable = false);
    // What was noted becomes a step now rather than when the current event is over.
    void RecordNow();

private:
    void Undo();
    void Redo();
    // Takes a step back or forth (outside the in-place editor), once what is pending is recorded.
    void Restore(bool (TDocumentHistory::*move)());
    void SelectAll();
    void Duplicate();
    void AfterRestore();
    void DocumentReplaced();
    void UpdateStates();
    bool Editing() const;
    QAction *Action(const char *stem) const;

    TLayoutDesktop &FDesktop;
    QTimer *FTimer;
    QString FWhat;
    bool FRepeatable = false;
    bool FResetPending = false;
    bool FWasEditing = false;
};

}  // namespace veltora
