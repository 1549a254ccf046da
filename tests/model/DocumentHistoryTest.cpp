// The document's undo history on its own: steps compared by the document's bytes, the limit on
// the number of steps, repeatable steps joined by time, and redo dropped by a new change.
#include "designer/model/TDocumentHistory.h"
#include "tests/model/ModelFixture.h"

using namespace veltora;

namespace {

class DocumentHistoryTest : public ModelTest {
protected:
    // The label size is set before the history exists. The history's clock then reads the member
    // now, so the tests decide how many milliseconds pass between records instead of waiting.
    void SetUp() override {
        ModelTest::SetUp();
        setLabelSize(100, 50);
        history = std::make_unique<TDocumentHistory>(*manager);
        history->Clock = [this] { return now; };
    }
    // The document as saved, used to compare states before and after undo and redo.
    QByteArray bytes() const { return manager->SaveToBytes(false); }
    // Shifts left by 50 while keeping top and size, so each call changes the saved bytes and makes
    // a real step.
    void nudge(TDragObj *object) {
        object->SetMmBounds(object->MmLeft() + 50, object->MmTop(), object->MmWidth(), object->MmHeight());
    }

    int64_t now = 0;
    std::unique_ptr<TDocumentHistory> history;
};

TEST_F(DocumentHistoryTest, NothingChangedMakesNoStepButTheSelectionIsRemembered) {
    TDragObj *a = rect(10, 10, 20, 20);
    rect(50, 10, 20, 20);
    history->Reset();
    manager->SelectOnly(a);
    // Selecting alone leaves the document's bytes as they were, so Record returns false and adds
    // no step.
    EXPECT_FALSE(history->Record(QStringLiteral("Selecionar")));
    EXPECT_FALSE(history->CanUndo());
    manager->DeleteSelection();
    ASSERT_TRUE(history->Record(QStringLiteral("Apagar")));
    ASSERT_TRUE(history->Undo());
    ASSERT_EQ(manager->SelectionList().size(), 1u);
    // Undo also puts back the selection held before the step, so the restored first object is
    // selected again.
    EXPECT_EQ(manager->SelectionList().front(), manager->Objects().front().get()) << "selected as before the step";
}

TEST_F(DocumentHistoryTest, KeepsTheLastHundredSteps) {
    rect(10, 10, 20, 20);
    history->Reset();
    std::vector<QByteArray> states{bytes()};
    // Five seconds between records keeps each repeatable "Mover" from being joined with the one
    // before.
    for (int i = 0; i < 105; ++i, now += 5000) {
        nudge(manager->Objects().front().get());
        ASSERT_TRUE(history->Record(QStringLiteral("Mover"), true));
        states.push_back(bytes());
    }
    EXPECT_EQ(history->UndoCount(), TDocumentHistory::DefaultLimit);
    for (int i = 0; i < TDocumentHistory::DefaultLimit; ++i)
        ASSERT_TRUE(history->Undo());
    EXPECT_FALSE(history->CanUndo());
    // 105 records against a limit of 100 leave states[5] as the oldest state that can be reached.
    EXPECT_EQ(bytes(), states[5]) << "the five oldest steps were dropped";
    for (int i = 0; i < TDocumentHistory::DefaultLimit; ++i)
        ASSERT_TRUE(history->Redo());
    EXPECT_EQ(bytes(), states.back());
}

TEST_F(DocumentHistoryTest, RepeatableStepsCloseInTimeBecomeOne) {
    rect(10, 10, 20, 20);
    history->Reset();
    const QByteArray start = bytes();
    struct Move {
        int64_t after;    // milliseconds since the previous move
        QString name;
        bool repeatable;
        int steps;        // steps in the history afterwards
    };
    // Traced: 400 and then 999 ms both join the first step, because the gap is counted from the
    // previous record, not from the step's start. At 1000 ms step 2 begins, a non-repeatable
    // record makes 3, a repeatable one after it makes 4, and a different name makes 5.
    const Move moves[] = {
        {0, QStringLiteral("Mover"), true, 1},     {400, QStringLiteral("Mover"), true, 1},
        {999, QStringLiteral("Mover"), true, 1},   {1000, QStringLiteral("Mover"), true, 2},
        {10, QStringLiteral("Mover"), false, 3},   {10, QStringLiteral("Mover"), true, 4},
        {10, QStringLiteral("Outro"), true, 5},
    };
    for (const Move &m : moves) {
        now += m.after;
        nudge(manager->Objects().front().get());
        history->Record(m.name, m.repeatable);
        EXPECT_EQ(history->UndoCount(), m.steps) << m.after << " ms";
    }
    while (history->CanUndo())
        history->Undo();
    EXPECT_EQ(bytes(), start);
}

TEST_F(DocumentHistoryTest, ANewChangeDropsWhatCouldBeRedone) {
    rect(10, 10, 20, 20);
    history->Reset();
    nudge(manager->Objects().front().get());
    history->Record(QStringLiteral("Mover"));
    history->Undo();
    EXPECT_EQ(history->RedoName(), QStringLiteral("Mover"));
    rect(60, 10, 20, 20);
    history->Record(QStringLiteral("Criar"));
    EXPECT_FALSE(history->CanRedo());
    EXPECT_EQ(history->UndoName(), QStringLiteral("Criar"));
}

TEST_F(DocumentHistoryTest, UndoingALabelChangePutsTheLayoutBack) {
    rect(10, 10, 20, 20);
    history->Reset();
    const QByteArray start = bytes();
    setLabelSize(70, 30);
    history->Record(QStringLiteral("Configurar Documento"));
    history->Undo();
    EXPECT_EQ(bytes(), start);
    // 100 is the width set in SetUp.
    EXPECT_EQ(manager->Layout().LabelWidth, 100);
}

TEST_F(DocumentHistoryTest, AStepOfOneObjectHoldsLittleMoreThanThatObject) {
    for (int i = 0; i < 50; ++i)
        rect(10 + i, 10, 20, 20);
    history->Reset();
    const int64_t empty = history->MemoryUsage();
    nudge(manager->Objects()[25].get());
    history->Record(QStringLiteral("Mover"));
    // The message prints the document's size, so a failure shows it beside the 1024-byte bound.
    EXPECT_LT(history->MemoryUsage() - empty, 1024) << "the document is " << bytes().size() << " bytes";
}

}  // namespace
