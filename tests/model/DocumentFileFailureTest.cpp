// Files that cannot be read and documents that cannot be written: the message of each failure,
// and what is left of the document (cleared without Append, untouched with it).
#include "designer/model/EFileOpError.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_FileMan.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_Text.h"
#include "tests/model/DocumentFileFixture.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <limits>

using namespace veltora;
using docbytes::Bytes;
using docbytes::Common;

namespace {

// Every bad file below fails with ReadError. OpenError comes only from a path that cannot be
// opened at all, such as a missing file or a directory.
const QString ReadError = QStringLiteral("Erro lendo arquivo");
const QString OpenError = QStringLiteral("Arquivo inválido");

// A current file with one object whose record the caller writes after the common part.
QByteArray oneObject(uint8_t kind, const std::function<void(Bytes &)> &record) {
    // Version "4" is above 3, so the header carries an empty printer name, then an empty data
    // source of kind 255. The default layout follows, then an object count of one and a 100 by 100
    // common part.
    Bytes b = docbytes::currentHeader("4", QString(), QString(), 255);
    docbytes::Layout().write(b);
    b.i32(1);
    Common c;
    c.kind = kind;
    c.width = 100;
    c.height = 100;
    c.write(b);
    record(b);
    return b.data;
}

// The same empty document as the header builder's callers, with the version text left to the
// caller so the bad entries can overwrite it at offset 11.
QByteArray emptyCurrent(const QByteArray &version) {
    Bytes b = docbytes::currentHeader(version, QString(), QString(), 255);
    docbytes::Layout().write(b);
    b.i32(0);
    return b.data;
}

// An empty current file whose layout record the caller changes.
QByteArray emptyWithLayout(const std::function<void(docbytes::Layout &)> &change) {
    Bytes b = docbytes::currentHeader("4", QString(), QString(), 255);
    docbytes::Layout layout;
    change(layout);
    layout.write(b);
    b.i32(0);
    return b.data;
}

// A current file with one rectangle whose common part the caller changes.
QByteArray oneRectangle(const std::function<void(Common &)> &change) {
    Bytes b = docbytes::currentHeader("4", QString(), QString(), 255);
    docbytes::Layout().write(b);
    b.i32(1);
    Common c;
    c.kind = okRectangle;
    c.width = 100;
    c.height = 100;
    change(c);
    c.write(b);
    // The rectangle's two-byte kind record, the same bytes the other rectangle-built files below
    // use.
    b.u8(1).u8(0);
    return b.data;
}

// An empty file of version 1.0 (no column count) whose label is the given size, in hundredths.
QByteArray olderWithLabel(int32_t width, int32_t height) {
    // Version 1.0: magic, a zero byte, an empty data source of kind 255, seven zero fields, then
    // the label's width and height and a zero object count.
    Bytes b;
    b.raw("ZOZEDUREV1.0").u8(0).str32("").u8(255);
    for (int i = 0; i < 7; ++i)
        b.i32(0);
    b.i32(width).i32(height).i32(0);
    return b.data;
}

// A current file with one barcode of the given scale.
QByteArray barcodeWithScale(double scale) {
    // The literal's terminator makes the code eight bytes with its NUL, as the fixture writes it.
    // Symbology 3, height 80 and rotation 1 also match the fixture, so only the scale differs.
    return oneObject(okBarcode, [scale](Bytes &b) { b.str16(QByteArray("7891234", 8)).i16(3).f64(scale).i16(80).i16(1); });
}

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();

struct BadFile {
    const char *name;
    std::function<QByteArray()> bytes;
};

// Each entry builds its bytes anew when called, so every loop gets a fresh copy. The offsets come
// from the empty current header: 11 bytes of magic, then the 2-byte version at 11. The printer
// length sits at 13 and the data source length at 17, with the kind byte at 21. The page kind is
// at 22, so offset 23 is the layout's first length field.
const BadFile badFiles[] = {
    {"EmptyFile", [] { return QByteArray(); }},
    {"MagicOfNeitherGeneration", [] { return QByteArray("ZOZEDUREVCX") + emptyCurrent("4").mid(11); }},
    {"OlderMagicOfAnotherMajorVersion",
     [] { return QByteArray("ZOZEDUREV2.1\0", 13) + Bytes().str32("").u8(255).data + QByteArray(40, '\0'); }},
    {"VersionNotDecimal", [] { return emptyCurrent("4").replace(11, 2, QByteArray("x\0", 2)); }},
    {"VersionEmpty", [] { return emptyCurrent("4").replace(11, 2, QByteArray(2, '\0')); }},
    {"OlderVersionNotDecimal",
     [] {
         // The version text "1.x" is not a number, though everything after it is a well-formed
         // older file with one rectangle.
         Bytes b;
         b.raw("ZOZEDUREV1.x").u8(0).str32("").u8(255);
         for (int i = 0; i < 9; ++i)
             b.i32(0);
         b.i32(1);
         Common c;
         c.kind = okRectangle;
         c.writeOlder(b);
         b.u8(1).u8(0);
         return b.data;
     }},
    {"KindAboveEleven", [] { return oneObject(12, [](Bytes &b) { b.u8(0).u8(0); }); }},
    {"KindWithHighBit", [] { return oneObject(0x84, [](Bytes &b) { b.u8(0).u8(0); }); }},
    {"PictureThatDoesNotDecode",
     [] {
         // The length 10 agrees with the ten bytes that follow, but those bytes are no image, so
         // only decoding can fail here.
         return oneObject(okPicture, [](Bytes &b) {
             b.u8(0).i32(10).u8(TObj_Image::ptBitmap).i32(0).i32(0).u8(0).u16(0).raw(QByteArray(10, 'x'));
         });
     }},
    {"PictureLengthBeyondTheFile",
     [] {
         return oneObject(okPicture, [](Bytes &b) {
             // The stated length far exceeds the two bytes left in the file.
             b.u8(0).i32(0x7FFFFFFF).u8(TObj_Image::ptBitmap).i32(0).i32(0).u8(0).u16(0).raw("BM");
         });
     }},
    {"PictureLengthNegative",
     [] {
         return oneObject(okPicture,
                          [](Bytes &b) { b.u8(0).i32(-1).u8(TObj_Image::ptBitmap).i32(0).i32(0).u8(0).u16(0); });
     }},
    {"TextLengthNegative", [] { return oneObject(okArtText, [](Bytes &b) { b.i16(0).i16(0).u8(1).u8(0).i16(-5); }); }},
    {"TextLengthBeyondTheFile",
     [] { return oneObject(okArtText, [](Bytes &b) { b.i16(0).i16(0).u8(1).u8(0).i16(400).raw("abc"); }); }},
    {"OleWithoutItsSignature",
     [] { return oneObject(okOle, [](Bytes &b) { b.i32(0x12345678).i32(1).i32(0); }); }},
    {"OleLengthHuge", [] { return oneObject(okOle, [](Bytes &b) { b.i32(0x434F4442).i32(1).i32(0x7FFFFFF0); }); }},
    {"ObjectCountHuge", [] { return emptyCurrent("4").chopped(4) + Bytes().i32(0x7FFFFFFF).data; }},
    {"ObjectCountNegative", [] { return emptyCurrent("4").chopped(4) + Bytes().i32(-1).data; }},
    {"PrinterNameLengthHuge", [] { return emptyCurrent("4").replace(13, 4, Bytes().i32(0x7FFFFFF0).data); }},
    {"DataSourceLengthNegative", [] { return emptyCurrent("4").replace(17, 4, Bytes().i32(-2).data); }},
    {"LayoutNameLengthHuge", [] { return emptyCurrent("4").replace(23, 4, Bytes().i32(0x7FFFFFF0).data); }},
    // Measures no sheet has, which no drawing of the document could place.
    {"LabelWidthNotANumber", [] { return emptyWithLayout([](docbytes::Layout &l) { l.labelWidth = NotANumber; }); }},
    {"LabelHeightInfinite",
     [] { return emptyWithLayout([](docbytes::Layout &l) { l.labelHeight = std::numeric_limits<double>::infinity(); }); }},
    {"MarginBeyondAnySheet", [] { return emptyWithLayout([](docbytes::Layout &l) { l.marginLeft = -1e30; }); }},
    {"DesignLeftHuge", [] { return emptyWithLayout([](docbytes::Layout &l) { l.designLeft = Int32Max; }); }},
    {"OlderLabelWidthHuge", [] { return olderWithLabel(Int32Max, 3000); }},
    {"ObjectLeftHuge", [] { return oneRectangle([](Common &c) { c.left = Int32Max; }); }},
    {"ObjectHeightHugeNegative", [] { return oneRectangle([](Common &c) { c.height = -Int32Max; }); }},
    {"ObjectBaseWidthHuge", [] { return oneRectangle([](Common &c) { c.baseWidth = Int32Max; }); }},
    {"ObjectAngleNotANumber", [] { return oneRectangle([](Common &c) { c.angle = NotANumber; }); }},
    {"BarcodeScaleNotANumber", [] { return barcodeWithScale(NotANumber); }},
    {"BarcodeScaleHuge", [] { return barcodeWithScale(-1e12); }},
};

// A document with content of its own: two grouped objects, a data source, a printer, a layout.
class DocumentFileFailureTest : public ModelTest {
protected:
    // The loops below call SetUp again before each entry so that every bad file meets this
    // document.
    void SetUp() override {
        ModelTest::SetUp();
        manager->SetPrinterName(QStringLiteral("Própria"));
        manager->SetDataSource(QStringLiteral("Pessoas"), 0);
        // Changed() follows the direct field write, as everywhere the layout is set field by
        // field.
        manager->Layout().LabelWidth = 77;
        manager->Layout().Changed();
        first = rect(0, 0, 8, 8);
        second = rect(8, 8, 8, 8);
        manager->AddToGroup(first, 0);
        manager->AddToGroup(second, 0);
        manager->Select(first);
        // Kept so that expectUntouched can show a failed paste left the version as it was.
        versionBefore = manager->Version();
    }

    // Reads and expects the failure's message.
    void expectFailure(const std::function<void()> &read, const QString &message) {
        // A read that returns normally is itself a failure. Only EFileOpError is caught, so any
        // other exception escapes and fails the test.
        try {
            read();
            ADD_FAILURE() << "the read succeeded";
        } catch (const EFileOpError &e) {
            EXPECT_EQ(e.message(), message);
        }
    }

    // After a failed load without append, the objects, groups, selection and data source are gone
    // and the kind is back to 255. The printer and label width set in SetUp remain.
    void expectCleared() {
        EXPECT_TRUE(manager->Objects().empty());
        EXPECT_TRUE(manager->Groups().empty());
        EXPECT_TRUE(manager->SelectionList().empty());
        EXPECT_TRUE(manager->DataSource().isEmpty());
        EXPECT_EQ(manager->DataSourceKind(), 255);
        // What the file's header held never reached the document.
        EXPECT_EQ(manager->PrinterName(), QStringLiteral("Própria"));
        EXPECT_DOUBLE_EQ(manager->Layout().LabelWidth, 77);
    }

    // The same two objects in the same order, still both in group 0, with the selection, data
    // source, printer, version and label width all as SetUp left them.
    void expectUntouched() {
        ASSERT_EQ(manager->Objects().size(), 2u);
        EXPECT_EQ(manager->Objects()[0].get(), first);
        EXPECT_EQ(manager->Objects()[1].get(), second);
        ASSERT_EQ(manager->Groups().size(), 1u);
        EXPECT_EQ(manager->FindGroup(0)->FMembers, (std::vector<TDragObj *>{first, second}));
        EXPECT_EQ(manager->SelectionList().size(), 2u);
        EXPECT_EQ(manager->DataSource(), QStringLiteral("Pessoas"));
        EXPECT_EQ(manager->PrinterName(), QStringLiteral("Própria"));
        EXPECT_EQ(manager->Version(), versionBefore);
        EXPECT_DOUBLE_EQ(manager->Layout().LabelWidth, 77);
    }

    TDragObj *first = nullptr;
    TDragObj *second = nullptr;
    QByteArray versionBefore;
    QTemporaryDir dir;
};

// The three switches are append, keep surface and skip header, here all off, so a failure must
// leave the document cleared.
TEST_F(DocumentFileFailureTest, EveryBadFileClearsTheDocument) {
    for (const BadFile &bad : badFiles) {
        SCOPED_TRACE(bad.name);
        SetUp();
        const QString path = dir.filePath(QString::fromLatin1(bad.name));
        testing_support::writeFile(path, bad.bytes());
        expectFailure([&] { manager->LoadFromFile(path, false, false, false); }, ReadError);
        expectCleared();
    }
}

TEST_F(DocumentFileFailureTest, EveryBadFilePastedLeavesTheDocumentAsItWas) {
    for (const BadFile &bad : badFiles) {
        SCOPED_TRACE(bad.name);
        SetUp();
        // Appending with the surface kept and the header skipped, as a paste does.
        expectFailure([&] { manager->LoadFromBytes(bad.bytes(), true, true, true); }, ReadError);
        expectUntouched();
        // Also when the header was to be taken over.
        expectFailure([&] { manager->LoadFromBytes(bad.bytes(), true, false, false); }, ReadError);
        expectUntouched();
    }
}

// Cut anywhere, a good file fails to read; pasted, it leaves no object of its own behind, even
// when its objects share a group id with the document's.
TEST_F(DocumentFileFailureTest, EveryTruncationFails) {
    // The source document uses groups 0 and 2, and group 0 is also the group this document's own
    // objects share.
    RecordingSurface otherSurface;
    TObjectManager source(&otherSurface);
    docfixture::setHeader(source);
    docfixture::addEveryKind(source);
    const QByteArray whole = source.SaveToBytes(false);
    // Every prefix from zero bytes up to one byte short of the whole file must fail.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        expectFailure([&] { manager->LoadFromBytes(whole.first(size), true, true, true); }, ReadError);
        // Stops at the first cut that did not fail and names its size, instead of reporting every
        // later cut as well.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "cut at " << size;
            return;
        }
    }
    // After thousands of failed appends, the document still holds just its own two objects.
    expectUntouched();
    // Without append, a file only one byte short clears the document.
    expectFailure([&] { manager->LoadFromBytes(whole.chopped(1), false, false, false); }, ReadError);
    expectCleared();
}

// A missing path and a directory both fail to open. With append the document stays as it was,
// while the older reader without append clears it even though nothing was read.
TEST_F(DocumentFileFailureTest, FileThatCannotBeOpened) {
    expectFailure([&] { manager->LoadFromFile(dir.filePath("falta.etq"), true, false, false); }, OpenError);
    expectUntouched();
    expectFailure([&] { manager->LoadFromFile(dir.path(), true, false, false); }, OpenError);
    expectUntouched();
    expectFailure([&] { manager->LoadFromFileV1(dir.filePath("falta.etq"), false, false, false); }, OpenError);
    expectCleared();
}

// The older reader refuses a file in the current format with ReadError. The current reader reads
// that same file back with both objects.
TEST_F(DocumentFileFailureTest, OlderReaderRefusesACurrentFile) {
    const QString path = dir.filePath("atual.etq");
    manager->SaveToFile(path, false);
    expectFailure([&] { manager->LoadFromFileV1(path, false, false, false); }, ReadError);
    manager->LoadFromFile(path, false, false, false);
    EXPECT_EQ(manager->Objects().size(), 2u);
}

// The blocker is a regular file, so no file can be created beneath it. The save must throw and
// leave the document's objects in place.
TEST_F(DocumentFileFailureTest, FileThatCannotBeCreated) {
    const QString blocker = dir.filePath("arquivo");
    testing_support::writeFile(blocker, "x");
    try {
        manager->SaveToFile(blocker + "/doc.etq", false);
        ADD_FAILURE() << "the save succeeded";
    } catch (const plat::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro gravando arquivo"))) << e.message().toStdString();
    }
    EXPECT_EQ(manager->Objects().size(), 2u);
}

// ---- contents too long for their length field ----

struct LongContent {
    const char *name;
    uint8_t kind;
    // Fixed by each kind's length field: 32767 is the largest signed 16-bit value and 65535 the
    // largest unsigned one.
    int longest;  // the longest content that still fits
    // Writes content of the given length into the object's data.
    std::function<void(TObj_Data &, int size)> set;
};

const LongContent longContents[] = {
    {"TextBox", okTextBox, 32767,
     [](TObj_Data &d, int n) { static_cast<TObj_Text &>(d).SetRichText(QByteArray(n, 'a')); }},
    {"ArtisticText", okArtText, 32767,
     [](TObj_Data &d, int n) {
         static_cast<TObj_Text &>(d).SetOption(1);
         // 'á' is one byte in CP-1252, so n characters make n stored bytes.
         static_cast<TObj_Text &>(d).SetText(QString(n, u'á'));
     }},
    {"Barcode", okBarcode, 32766,  // the stored code ends with a NUL
     [](TObj_Data &d, int n) { static_cast<TObj_Barcode &>(d).SetCode(4, QString(n, u'7')); }},
    {"FilingLabel", okFileMan, 65535, [](TObj_Data &d, int n) { static_cast<TObj_FileMan &>(d).SetCode(QString(n, u'9')); }},
    {"PictureField", okPicture, 65535,
     [](TObj_Data &d, int n) { static_cast<TObj_Image &>(d).SetFieldName(QString(n, u'F')); }},
};

// For each kind, the longest content is saved first. One character more must then throw and name
// the limit, and the earlier file must stay byte for byte, with no other file left beside it in
// the directory.
TEST_F(DocumentFileFailureTest, ContentTooLongIsRefusedAndThePreviousFileKept) {
    const QString path = dir.filePath("doc.etq");
    for (const LongContent &c : longContents) {
        SCOPED_TRACE(c.name);
        manager->Clear();
        TDragObj &object = manager->AddObject(c.kind);
        object.SetMmBounds(0, 0, 100, 100);
        // Base size 0, as the fixture stores its odd objects.
        object.SetMmBaseSize(0, 0);
        c.set(*object.Data(), c.longest);
        manager->SaveToFile(path, false);
        const QByteArray saved = testing_support::readFile(path);

        c.set(*object.Data(), c.longest + 1);
        try {
            manager->SaveToFile(path, false);
            ADD_FAILURE() << "the save succeeded";
        } catch (const plat::Error &e) {
            // The barcode's 32766 characters plus the stored NUL fill its 32767-byte field, so its
            // message names the field's limit.
            EXPECT_TRUE(e.message().contains(QString::number(c.longest == 32766 ? 32767 : c.longest)))
                << e.message().toStdString();
        }
        EXPECT_EQ(testing_support::readFile(path), saved);
        // Only doc.etq is in the directory, so the failed save left no other file behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.etq"});

        // The longest content that fits reads back whole.
        TObjectManager reader;
        // Reloading and saving again must give the saved bytes, so the longest content was read
        // back whole.
        reader.LoadFromFile(path, false, false, false);
        EXPECT_SAME_BYTES(reader.SaveToBytes(false), saved);
    }
}

}  // namespace

// The files above differ from these only in the measure refused.
TEST_F(DocumentFileFailureTest, RealMeasuresRead) {
    // Each value is large or negative but finite, and each lies within the range its refused
    // counterpart in badFiles exceeds. Examples: a label width of 100000 against NaN, a margin of
    // -5 against -1e30, a design left of -100000 against Int32Max, and a scale of -1000 against
    // -1e12.
    const QByteArray files[] = {
        emptyWithLayout([](docbytes::Layout &l) {
            l.labelWidth = 100000;
            l.marginLeft = -5;
            l.designLeft = -100000;
        }),
        oneRectangle([](Common &c) {
            c.left = -10000000;
            c.baseWidth = 10000000;
            c.angle = 90;
        }),
        olderWithLabel(10000000, 3000),
        barcodeWithScale(-1000),
    };
    // Each loads without append and must not throw.
    for (const QByteArray &file : files)
        EXPECT_NO_THROW(manager->LoadFromBytes(file, false, false, false));
}
