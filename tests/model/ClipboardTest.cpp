// Cut, copy and paste of document objects, risk records, pictures and text.
#include "designer/model/EFileOpError.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_MapaRisc.h"
#include "designer/model/TObj_Text.h"
#include "tests/model/ModelFixture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

using namespace veltora;

namespace {

// One object's placement, group and kind, compared as a whole so a test can tell whether a
// document changed.
struct Snapshot {
    QRect bounds;
    int32_t groupId;
    uint8_t kind;
    bool operator==(const Snapshot &) const = default;
};

// Snapshots are kept in document order, so equality also checks the order of the objects.
std::vector<Snapshot> snapshot(const TObjectManager &manager) {
    std::vector<Snapshot> result;
    for (const auto &object : manager.Objects())
        result.push_back({object->BoundsRect(), object->GroupId(), object->Kind()});
    return result;
}

// The objects of a group as the document's group record holds them.
size_t membersOf(const TObjectManager &manager, int32_t id) {
    // Gives 0 for an id the document does not know, so a missing group reads the same as an empty
    // one.
    const TGroup *group = manager.FindGroup(id);
    return group ? group->FMembers.size() : 0;
}

// The current directory for the life of a test.
class WorkingDirectory {
public:
    // The previous directory is saved before the change, so the destructor restores it even when
    // an assertion ends the test early.
    explicit WorkingDirectory(const QString &path) : FPrevious(QDir::currentPath()) { QDir::setCurrent(path); }
    ~WorkingDirectory() { QDir::setCurrent(FPrevious); }

private:
    QString FPrevious;
};

}  // namespace

class ClipboardTest : public ModelTest {
protected:
    // A second manager on its own surface receives pastes, so copies can be checked against a
    // document that started with no objects.
    void SetUp() override {
        ModelTest::SetUp();
        setLabelSize(50, 30);
        other = std::make_unique<TObjectManager>(&otherSurface);
        other->SetEditable(true);
    }

    // Two groups and a loose object: group 0 holds a and b, group 1 holds c.
    void buildGroups() {
        a = rect(10, 10, 20, 20);
        b = rect(40, 10, 20, 20);
        c = rect(10, 50, 30, 10);
        loose = rect(60, 60, 10, 10);
        manager->SelectOnly(a);
        manager->Select(b);
        manager->GroupSelection();
        manager->SelectOnly(c);
        manager->GroupSelection();
        // Ids are handed out from 0 in grouping order, which later tests rely on.
        ASSERT_EQ(a->GroupId(), 0);
        ASSERT_EQ(c->GroupId(), 1);
    }

    RecordingSurface otherSurface;
    std::unique_ptr<TObjectManager> other;
    TDragObj *a = nullptr, *b = nullptr, *c = nullptr, *loose = nullptr;
};

// Between two hosts the system clipboard carries the bytes; each side sees only mime data.
TEST_F(ClipboardTest, ObjectsFromSeveralGroupsReachAnEmptyDocumentWithTheirGroupIds) {
    buildGroups();
    manager->SelectOnly(a);  // the whole of group 0
    manager->Select(c);
    manager->CopySelection();
    // Only the bytes under the document format are taken, which is all a second program would see.
    const QByteArray sent = QGuiApplication::clipboard()->mimeData()->data(TObjectManager::DocumentFormat);
    ASSERT_FALSE(sent.isEmpty());

    QMimeData received;
    received.setData(TObjectManager::DocumentFormat, sent);
    // CanPaste must accept the mime data on that one format alone.
    ASSERT_TRUE(TObjectManager::CanPaste(received));
    other->Paste(received);

    std::vector<Snapshot> expected;
    for (TDragObj *object : {a, b, c})
        expected.push_back({object->BoundsRect(), object->GroupId(), object->Kind()});
    // b arrives with a even though only a and c were selected, because selecting one member
    // selects its whole group; ids 0 and 1 are kept because the target has no groups yet.
    EXPECT_EQ(snapshot(*other), expected);
    EXPECT_EQ(membersOf(*other, 0), 2u);
    EXPECT_EQ(membersOf(*other, 1), 1u);
    // Pasting into another document leaves nothing selected there.
    EXPECT_TRUE(other->SelectionList().empty());
    EXPECT_EQ(other->Objects().size(), 3u);
}

TEST_F(ClipboardTest, PastedGroupIdsThatClashGetFreshNumbersAndStayTogether) {
    buildGroups();
    manager->SelectOnly(a);
    manager->Select(c);
    // CopyData hands back the mime data itself, so the same bytes can be pasted twice.
    const std::unique_ptr<QMimeData> copied = manager->CopyData();

    // Into the same document twice: both pastes clash with groups 0 and 1.
    for (int paste = 1; paste <= 2; ++paste) {
        manager->Paste(*copied);
        SCOPED_TRACE(paste);
        const auto &objects = manager->Objects();
        // The document starts with four objects (a, b, c, loose), and each paste appends three, so
        // there are 7 after the first paste and 10 after the second.
        ASSERT_EQ(objects.size(), 4u + 3u * paste);
        TDragObj *pastedA = objects[objects.size() - 3].get();
        TDragObj *pastedB = objects[objects.size() - 2].get();
        TDragObj *pastedC = objects[objects.size() - 1].get();
        EXPECT_EQ(pastedA->GroupId(), pastedB->GroupId());
        EXPECT_NE(pastedA->GroupId(), pastedC->GroupId());
        std::vector<int32_t> ids;
        // Ids of every object except the three just pasted, which the new ids must avoid.
        for (size_t i = 0; i + 3 < objects.size(); ++i)
            ids.push_back(objects[i]->GroupId());
        for (TDragObj *pasted : {pastedA, pastedC}) {
            EXPECT_GE(pasted->GroupId(), 0);
            // Each new id is non-negative and unused by any earlier object, including the first
            // paste's objects.
            EXPECT_EQ(std::count(ids.begin(), ids.end(), pasted->GroupId()), 0) << pasted->GroupId();
        }
        // The renumbered group record holds both pasted members.
        EXPECT_EQ(membersOf(*manager, pastedA->GroupId()), 2u);
    }
    // The document's own groups kept exactly their members.
    EXPECT_EQ(membersOf(*manager, 0), 2u);
    EXPECT_EQ(membersOf(*manager, 1), 1u);
    // Selecting a pasted object selects its pasted partner only.
    manager->SelectOnly(manager->Objects()[4].get());
    EXPECT_EQ(manager->SelectionList().size(), 2u);
}

TEST_F(ClipboardTest, CutLeavesTheObjectsOnTheClipboardOnly) {
    buildGroups();
    manager->SelectOnly(c);
    manager->CutSelection();
    // Cutting c removes the object and also its now empty group 1.
    EXPECT_EQ(manager->Objects().size(), 3u);
    EXPECT_EQ(manager->FindGroup(1), nullptr);
    ASSERT_TRUE(manager->CanPaste());
    manager->Paste();
    ASSERT_EQ(manager->Objects().size(), 4u);
    // The pasted copy keeps the original's place, since with the original gone nothing lies
    // underneath.
    EXPECT_EQ(manager->Objects().back()->BoundsRect(), QRect(10, 50, 30, 10));
    EXPECT_EQ(manager->Objects().back()->GroupId(), 1);  // free again, so kept
}

TEST_F(ClipboardTest, TextBecomesOneSelectedTextBoxCoveringTheSurface) {
    QMimeData data;
    data.setText(QStringLiteral("Linha um\nLinha dois"));
    manager->Paste(data);
    ASSERT_EQ(manager->Objects().size(), 1u);
    TDragObj *box = manager->Objects().front().get();
    EXPECT_EQ(box->Kind(), okTextBox);
    // 51 x 31 mm of surface at 4 pixels per millimetre.
    EXPECT_EQ(box->BoundsRect(), QRect(0, 0, 204, 124));
    EXPECT_EQ(manager->SelectionList(), TObjectManager::Selection{box});
    // Finding the second line shows the whole text, line break included, went into the box.
    EXPECT_TRUE(static_cast<TObj_Text *>(box->Data())->EditorRtf().contains("Linha dois"));
}

TEST_F(ClipboardTest, FirstUsableFormatDecides) {
    // A zeroed record of exactly the size a risk map needs; only the first risk and the first
    // count are set.
    QByteArray risk(TObj_MapaRisc::RiskRecordSize, '\0');
    risk[0] = 1;
    risk[5] = 7;  // first count, little-endian
    // A document holding one rectangle, saved with true while that rectangle is selected.
    const QByteArray document = [&] {
        rect(1, 1, 5, 5);
        manager->SelectOnly(manager->Objects().front().get());
        return manager->SaveToBytes(true);
    }();
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);

    // Bit flags choose which formats each case puts in the mime data.
    enum Content { Risk = 1, ShortRisk = 2, Image = 4, Text = 8, Document = 16 };
    // Order of preference shown by the cases: a full risk record beats everything, then an image,
    // then text, then a document; a record that is too short counts as absent.
    const std::pair<int, uint8_t> cases[] = {
        {Risk | Image | Text | Document, okRiskMap}, {ShortRisk | Image | Text, okPicture},
        {Image | Text | Document, okPicture},        {Text | Document, okTextBox},
        {ShortRisk | Document, okRectangle},
    };
    for (const auto &[content, kind] : cases) {
        SCOPED_TRACE(content);
        // Cleared each round, so exactly one pasted object is counted.
        other->Clear();
        QMimeData data;
        if (content & Risk)
            data.setData(TObjectManager::RiskMapFormat, risk + "trailing bytes are ignored");
        if (content & ShortRisk)
            data.setData(TObjectManager::RiskMapFormat, risk.left(16));
        if (content & Image)
            data.setImageData(image);
        if (content & Text)
            data.setText(QStringLiteral("texto"));
        if (content & Document)
            data.setData(TObjectManager::DocumentFormat, document);
        other->Paste(data);
        ASSERT_EQ(other->Objects().size(), 1u);
        TDragObj *pasted = other->Objects().front().get();
        EXPECT_EQ(pasted->Kind(), kind);
        // What the paste made is selected; objects from a document file are not.
        EXPECT_EQ(pasted->Selected(), kind != okRectangle);
        if (kind == okRiskMap) {
            const auto *map = static_cast<TObj_MapaRisc *>(pasted->Data());
            EXPECT_EQ(map->Risk(0), 1);
            EXPECT_EQ(map->Count(0), 7);
            // A risk map is pasted at a fixed 100 × 100 at the origin.
            EXPECT_EQ(pasted->BoundsRect(), QRect(0, 0, 100, 100));
        }
        if (kind == okPicture) {
            const auto *picture = static_cast<TObj_Image *>(pasted->Data());
            EXPECT_EQ(picture->PictureType(), TObj_Image::ptBitmap);
            EXPECT_EQ(picture->Option(), 1);
            // The pasted picture keeps the image's pixel size and content.
            EXPECT_EQ(pasted->BoundsRect(), QRect(0, 0, 30, 20));
            EXPECT_EQ(picture->PictureImage().pixelColor(15, 10), QColor(Qt::red));
        }
    }
}

TEST_F(ClipboardTest, NothingUsableOnlyEmptiesTheSelection) {
    TDragObj *kept = rect(5, 5, 10, 10);
    manager->SelectOnly(kept);
    // Two rounds: an unknown format alone, then the same with a 16-byte risk record too short to
    // use.
    for (const QByteArray &risk : {QByteArray(), QByteArray(16, '\1')}) {
        QMimeData data;
        data.setData(QStringLiteral("application/x-unknown"), "bytes");
        if (!risk.isNull())
            data.setData(TObjectManager::RiskMapFormat, risk);
        EXPECT_FALSE(TObjectManager::CanPaste(data));
        manager->Paste(data);
        EXPECT_EQ(manager->Objects().size(), 1u);
        // A paste that makes nothing still clears the selection and leaves existing objects where
        // they were.
        EXPECT_TRUE(manager->SelectionList().empty());
        EXPECT_EQ(kept->BoundsRect(), QRect(5, 5, 10, 10));
        // Selected again so that the next round also starts with a selection.
        manager->SelectOnly(kept);
    }
}

TEST_F(ClipboardTest, ABlockThatDoesNotReadLeavesTheDocumentAsItWas) {
    buildGroups();
    manager->SelectOnly(a);
    manager->Select(c);
    const QByteArray whole = manager->CopyData()->data(TObjectManager::DocumentFormat);
    const std::vector<Snapshot> before = snapshot(*manager);
    // Cut inside the header, inside the first record, and just before the end of the last.
    for (const qsizetype length : {qsizetype(20), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(length);
        QMimeData data;
        data.setData(TObjectManager::DocumentFormat, whole.left(length));
        // A cut-off block must throw EFileOpError with the read-error message rather than paste
        // part of its objects.
        try {
            manager->Paste(data);
            ADD_FAILURE() << "pasted";
        } catch (const EFileOpError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Erro lendo arquivo"));
        }
        // Objects, group records and group members are all exactly as they were before the failed
        // paste.
        EXPECT_EQ(snapshot(*manager), before);
        EXPECT_EQ(membersOf(*manager, 0), 2u);
        EXPECT_EQ(membersOf(*manager, 1), 1u);
        EXPECT_EQ(manager->Groups().size(), 2u);
    }
}

// Copying and pasting write nothing to disk: a read-only working folder does not matter and a
// planted link is never written through.
TEST_F(ClipboardTest, NoFileIsWrittenOnTheWay) {
    QTemporaryDir work;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("alvo"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("intocado");
    }
    // Links with the temporary names sit in the working folder and point to a file elsewhere, so
    // writing through either would change that file.
    ASSERT_TRUE(QFile::link(target, work.filePath(QStringLiteral("~COPY.TMP"))));
    ASSERT_TRUE(QFile::link(target, work.filePath(QStringLiteral("~PASTE.TMP"))));
    // With the folder read-only, any attempt to create a file there would fail.
    QFile::setPermissions(work.path(), QFile::ReadOwner | QFile::ExeOwner);
    // The listing includes hidden and system entries, so any file left behind would show up.
    const QStringList before = QDir(work.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
    {
        // The previous working directory comes back at the end of this block, before the
        // permissions are restored.
        const WorkingDirectory cwd(work.path());
        buildGroups();
        manager->SelectOnly(a);
        manager->CopySelection();
        manager->CopySelection();
        manager->Paste();
        manager->SelectOnly(a);
        manager->CutSelection();
    }
    // Write permission is restored so the temporary folder can be removed.
    QFile::setPermissions(work.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), before);
    QFile planted(target);
    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    EXPECT_EQ(planted.readAll(), QByteArray("intocado"));
    // Worked count: buildGroups makes 4; pasting group 0 adds a and b copies for 6; cutting a with
    // its group removes 2, leaving 4.
    EXPECT_EQ(manager->Objects().size(), 4u);
}

// A pasted metafile whose header claims an astronomic size still makes a document that saves and
// reads back: the picture is kept within what a document holds.
TEST_F(ClipboardTest, AMetafileClaimingAHugeSizeStaysWithinWhatADocumentHolds) {
    const QByteArray block = QByteArray::fromHex("d7cdc69a00005bac0000b600000002"
                                                 "00ff000000b152010009000000000000"
                                                 "0001002a0000000000");
    QMimeData data;
    data.setData(QStringLiteral("image/x-wmf"), block);
    // Offered only under the metafile mime type.
    other->Paste(data);
    ASSERT_EQ(other->Objects().size(), 1u);
    const QByteArray saved = other->SaveToBytes(false);
    TObjectManager again;
    // The document saved after the paste must load back without throwing.
    EXPECT_NO_THROW(again.LoadFromBytes(saved, false, false, false));
    EXPECT_EQ(again.Objects().size(), 1u);
}

// Label 50 x 30 mm: 5000 x 3000 hundredths.
TEST_F(ClipboardTest, CopiesLyingOnTheirOriginalsMoveByTheCopyOffsetInsideTheLabel) {
    struct Case {
        const char *name;
        QRect original;  // 1/100 mm
        QPoint offset;
        QPoint moved;
    };
    // Worked: the right-edge original spans 3900 to 4900, and +200 would end at 5100, past 5000,
    // so x moves by −200 to 3700; the bottom-edge one spans 2400 to 2900, and +150 would reach
    // 3050, past 3000, so y moves by −150.
    const Case cases[] = {
        {"inside", QRect(1000, 1000, 1000, 500), QPoint(200, 150), QPoint(200, 150)},
        {"at the right edge", QRect(3900, 1000, 1000, 500), QPoint(200, 150), QPoint(-200, 150)},
        {"at the bottom edge", QRect(1000, 2400, 1000, 500), QPoint(200, 150), QPoint(200, -150)},
        {"no offset", QRect(1000, 1000, 1000, 500), QPoint(0, 0), QPoint(0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager->Clear();
        TDragObj *original = rect(0, 0, 10, 10);
        // The rect helper's bounds are replaced with exact hundredths of a millimetre.
        original->SetMmBounds(c.original.x(), c.original.y(), c.original.width(), c.original.height());
        manager->SetCopyOffset(c.offset);
        manager->SelectOnly(original);
        const std::unique_ptr<QMimeData> copied = manager->CopyData();
        // Pasted onto the same document, where the copy would lie exactly on its original.
        manager->Paste(*copied);
        ASSERT_EQ(manager->Objects().size(), 2u);
        const TDragObj &pasted = *manager->Objects().back();
        EXPECT_EQ(QPoint(pasted.MmLeft(), pasted.MmTop()), c.original.topLeft() + c.moved);
        EXPECT_TRUE(manager->SelectionList().empty()) << "pasting leaves the selection to the window";

        manager->SelectOnly(original);
        // Duplicating follows the same offset rule as pasting but leaves the copy selected.
        manager->DuplicateSelection();
        ASSERT_EQ(manager->Objects().size(), 3u);
        const TDragObj *copy = manager->Objects().back().get();
        EXPECT_EQ(QPoint(copy->MmLeft(), copy->MmTop()), c.original.topLeft() + c.moved);
        EXPECT_EQ(manager->SelectionList(), TObjectManager::Selection{const_cast<TDragObj *>(copy)});
    }
}

TEST_F(ClipboardTest, PastedObjectsThatHideNothingKeepTheirPlace) {
    TDragObj *first = rect(0, 0, 10, 10);
    TDragObj *second = rect(0, 0, 10, 10);
    first->SetMmBounds(500, 500, 1000, 500);
    second->SetMmBounds(2500, 500, 1000, 500);
    manager->SetCopyOffset(QPoint(200, 200));
    manager->SelectOnly(first);
    manager->Select(second);
    const std::unique_ptr<QMimeData> copied = manager->CopyData();
    // Moved 100 to the right after copying, so only first's copy would still lie on its original;
    // neither copy is moved, keeping 500 and 2500.
    second->SetMmBounds(2600, 500, 1000, 500);  // only one of the two would be hidden
    manager->Paste(*copied);
    ASSERT_EQ(manager->Objects().size(), 4u);
    EXPECT_EQ(manager->Objects()[2]->MmLeft(), 500);
    EXPECT_EQ(manager->Objects()[3]->MmLeft(), 2500);
}
