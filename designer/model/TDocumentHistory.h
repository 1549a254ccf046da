#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace veltora {

class TObjectManager;

// The undo history of one document. A step keeps what its change did to the document's own file
// bytes (the changed middle, between the part in front and the part behind that stayed the same,
// as the other side of the step has it: before for a step to undo, after for one to redo) and the
// selection before and after, by stacking position. Whoever changes the
// document calls Record once the change is complete; recording compares the document with the
// state recorded last, so a call after something that changed nothing makes no step.
class TDocumentHistory {
public:
    static constexpr int DefaultLimit = 100;
    // Repeatable steps of the same name this close together (milliseconds) become one.
    static constexpr int64_t MergeInterval = 1000;

    explicit TDocumentHistory(TObjectManager &manager, int limit = DefaultLimit);

    // Forgets every step: the document as it is now is where the history starts.
    void Reset();
    // A step named `what` when the document differs from the state recorded last; else only the
    // selection is remembered. A repeatable step joins the step before when that one has the same
    // name, was repeatable too and was recorded less than MergeInterval ago.
    bool Record(const QString &what, bool repeatable = false);

    bool CanUndo() const { return FDone > 0; }
    bool CanRedo() const { return FDone < FSteps.size(); }
    // The name of the step Undo (Redo) takes back (does again); empty when there is none.
    QString UndoName() const;
    QString RedoName() const;
    // Each puts the document's bytes and selection back as they were; false when there was no
    // step or the document could not be read back (it then stays as it was).
    bool Undo();
    bool Redo();

    int UndoCount() const { return int(FDone); }
    // Bytes held: the current state and every step.
    int64_t MemoryUsage() const;

    // Milliseconds of a monotonic clock; replaceable for tests.
    std::function<int64_t()> Clock;

private:
    struct Step {
        QString what;
        bool repeatable = false;
        int64_t time = 0;
        qsizetype head = 0;  // bytes in front of the change
        qsizetype tail = 0;  // bytes behind it
        QByteArray middle;   // the change's bytes on the side of the step not shown now
        std::vector<int> selectionBefore;
        std::vector<int> selectionAfter;
    };
    static Step Difference(const QByteArray &from, const QByteArray &to);
    // The state on the step's other side.
    static QByteArray OtherSide(const QByteArray &state, const Step &step);
    // Goes over the step: answers false (nothing changed) when the document could not be read back.
    bool Cross(Step &step, const std::vector<int> &selection);
    std::vector<int> SelectedPositions() const;

    TObjectManager &FManager;
    size_t FLimit;
    std::deque<Step> FSteps;
    size_t FDone = 0;  // steps [0, FDone) can be undone, the rest redone
    QByteArray FState;
    std::vector<int> FSelection;
};

}  // namespace veltora
