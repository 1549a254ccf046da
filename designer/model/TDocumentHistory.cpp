/*
 * Keeps undo history as byte differences between successive saved forms of the document a
 * TObjectManager holds. Record saves the document, compares it with FState and stores a Step with
 * the lengths of the unchanged head and tail and the differing middle of the earlier state. Undo
 * and Redo hand a step to Cross, which rebuilds the other state from FState, loads it, and stores
 * the side it left in the step. FState must match what the manager holds, since every step is
 * rebuilt from it; Reset starts over from the current document.
 */
#include "designer/model/TDocumentHistory.h"

#include "designer/model/TDragObj.h"
#include "designer/model/TObjectManager.h"

#include <QElapsedTimer>
#include <algorithm>

namespace veltora {

// A limit below 1 is raised to 1. The default clock is one timer shared by every history, started
// on first use, so step times compare across documents.
TDocumentHistory::TDocumentHistory(TObjectManager &manager, int limit)
    : Clock([] {
          static QElapsedTimer timer;
          if (!timer.isValid())
              timer.start();
          return timer.elapsed();
      }),
      FManager(manager), FLimit(size_t(std::max(1, limit))) {
    Reset();
}

void TDocumentHistory::Reset() {
    FSteps.clear();
    FDone = 0;
    FState = FManager.SaveToBytes(false);
    FSelection = SelectedPositions();
}

std::vector<int> TDocumentHistory::SelectedPositions() const {
    std::vector<int> positions;
    const auto &objects = FManager.Objects();
    for (const TDragObj *selected : FManager.SelectionList()) {
        // Positions are indexes into Objects(); a selected object not found there is left out.
        const auto it = std::find_if(objects.begin(), objects.end(), [&](const auto &o) { return o.get() == selected; });
        if (it != objects.end())
            positions.push_back(int(it - objects.begin()));
    }
    return positions;
}

TDocumentHistory::Step TDocumentHistory::Difference(const QByteArray &from, const QByteArray &to) {
    const qsizetype shorter = std::min(from.size(), to.size());
    // Example: from "abcXYdef" to "abcZdef" gives head 3; comparing backwards over at most shorter
    // - head bytes, so head and tail never overlap, gives tail 3; middle is from's "XY".
    const qsizetype head = std::mismatch(from.begin(), from.begin() + shorter, to.begin()).first - from.begin();
    const qsizetype tail =
        std::mismatch(from.rbegin(), from.rbegin() + (shorter - head), to.rbegin()).first - from.rbegin();
    Step step;
    step.head = head;
    step.tail = tail;
    step.middle = from.sliced(head, from.size() - head - tail);
    return step;
}

QByteArray TDocumentHistory::OtherSide(const QByteArray &state, const Step &step) {
    // With state "abcZdef" and that step this gives "abc" + "XY" + "def", the earlier state.
    return state.first(step.head) + step.middle + state.last(step.tail);
}

bool TDocumentHistory::Record(const QString &what, bool repeatable) {
    QByteArray state = FManager.SaveToBytes(false);
    std::vector<int> selection = SelectedPositions();
    // Nothing changed: only the selection is refreshed, so the next step's selectionBefore is up
    // to date.
    if (state == FState) {
        FSelection = std::move(selection);
        return false;
    }
    // Recording after undos drops the steps that could have been redone.
    FSteps.erase(FSteps.begin() + qsizetype(FDone), FSteps.end());
    const int64_t now = Clock();
    Step *last = FSteps.empty() ? nullptr : &FSteps.back();
    if (repeatable && last && last->repeatable && last->what == what && now - last->time < MergeInterval) {
        // The joined step goes from the state before the previous one to the state now.
        Step joined = Difference(OtherSide(FState, *last), state);
        // last is the step just done, so its middle holds its before side and OtherSide rebuilds
        // the state before it; the first step's selectionBefore is kept.
        joined.selectionBefore = std::move(last->selectionBefore);
        *last = std::move(joined);
    } else {
        FSteps.push_back(Difference(FState, state));
        FSteps.back().selectionBefore = FSelection;
        // The oldest step goes when over the limit; FDone is set from the size below, so it still
        // points past the last step.
        if (FSteps.size() > FLimit)
            FSteps.pop_front();
    }
    Step &step = FSteps.back();
    step.what = what;
    step.repeatable = repeatable;
    step.time = now;
    step.selectionAfter = selection;
    FDone = FSteps.size();
    FState = std::move(state);
    FSelection = std::move(selection);
    return true;
}

QString TDocumentHistory::UndoName() const { return CanUndo() ? FSteps[FDone - 1].what : QString(); }

QString TDocumentHistory::RedoName() const { return CanRedo() ? FSteps[FDone].what : QString(); }

bool TDocumentHistory::Undo() {
    // Undo crosses the step just done back to the selection before it; Redo crosses the next step
    // to the selection after it.
    if (!CanUndo() || !Cross(FSteps[FDone - 1], FSteps[FDone - 1].selectionBefore))
        return false;
    --FDone;
    return true;
}

bool TDocumentHistory::Redo() {
    if (!CanRedo() || !Cross(FSteps[FDone], FSteps[FDone].selectionAfter))
        return false;
    ++FDone;
    return true;
}

bool TDocumentHistory::Cross(Step &step, const std::vector<int> &selection) {
    QByteArray bytes = OtherSide(FState, step);
    try {
        FManager.LoadFromBytes(bytes, false, false, false);
    } catch (...) {
        // Reading clears the document first: what it was is read back.
        FManager.LoadFromBytes(FState, false, false, false);
        FManager.SelectObjects({});
        return false;
    }
    TObjectManager::Selection objects;
    // Positions beyond the loaded document's objects are dropped.
    for (int position : selection)
        if (position < int(FManager.Objects().size()))
            objects.push_back(FManager.Objects()[size_t(position)].get());
    FManager.SelectObjects(objects);
    // The step now keeps the side left behind.
    step.middle = FState.sliced(step.head, FState.size() - step.head - step.tail);
    // Head and tail hold for both sides, so crossing this step again returns to the state just
    // left.
    FState = std::move(bytes);
    FSelection = selection;
    return true;
}

int64_t TDocumentHistory::MemoryUsage() const {
    // An estimate: each step's fixed size plus its middle, its name at two bytes per UTF-16 unit,
    // and its selections.
    int64_t bytes = FState.size() + int64_t(FSelection.size() * sizeof(int));
    for (const Step &step : FSteps)
        bytes += int64_t(sizeof(Step)) + step.middle.size() + step.what.size() * 2 +
                 int64_t((step.selectionBefore.size() + step.selectionAfter.size()) * sizeof(int));
    return bytes;
}

}  // namespace veltora
