// The current document file: the exact bytes written, reading them back, the header switches of
// loading (append, keep surface, skip header) and what each kind keeps.
#include "designer/model/CanvasGeometry.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_FileMan.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_MapaRisc.h"
#include "designer/model/TObj_Ole.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TObj_Text.h"
#include "tests/model/DocumentFileFixture.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

using namespace veltora;
using docbytes::Bytes;

namespace {

// Every test writes its files into its own temporary directory.
class DocumentFileTest : public ModelTest {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// The empty document is 108 bytes. That is 13 for the magic and version, 4 for the empty printer
// length, 4 for the empty data source length, 1 for the kind, 82 for the layout and 4 for the zero
// count. Saving also sets the document's version to "4\0".
TEST_F(DocumentFileTest, EmptyDocumentBytes) {
    manager->SaveToFile(path("vazio.etq"), false);
    Bytes expected = docbytes::currentHeader("4", QString(), QString(), 255);
    docbytes::Layout().write(expected);
    expected.i32(0);
    const QByteArray written = testing_support::readFile(path("vazio.etq"));
    EXPECT_SAME_BYTES(written, expected.data);
    EXPECT_EQ(written.size(), 13 + 4 + 4 + 1 + 82 + 4);
    EXPECT_EQ(manager->Version(), QByteArray("4\0", 2));
}

TEST_F(DocumentFileTest, EveryKindBytes) {
    docfixture::setHeader(*manager);
    docfixture::addEveryKind(*manager);
    manager->SaveToFile(path("todos.etq"), false);
    EXPECT_SAME_BYTES(testing_support::readFile(path("todos.etq")), docfixture::expectedEveryKindFile());
}

// A second document with its own surface reads the save and must write it back unchanged.
TEST_F(DocumentFileTest, SaveLoadSaveGivesTheSameBytes) {
    docfixture::setHeader(*manager);
    docfixture::addEveryKind(*manager);
    const QByteArray first = manager->SaveToBytes(false);

    RecordingSurface otherSurface;
    TObjectManager other(&otherSurface);
    other.LoadFromBytes(first, false, false, false);
    EXPECT_SAME_BYTES(other.SaveToBytes(false), first);
    // Reading the file again into the same document replaces it rather than adding to it.
    other.LoadFromBytes(first, false, false, false);
    EXPECT_EQ(other.Objects().size(), size_t(docfixture::KindCount));
    EXPECT_SAME_BYTES(other.SaveToBytes(false), first);
}

// The printer is changed before loading, so its restored value proves the header was read.
TEST_F(DocumentFileTest, ReadingRestoresEveryKindsContent) {
    docfixture::setHeader(*manager);
    docfixture::addEveryKind(*manager);
    const QByteArray bytes = manager->SaveToBytes(false);
    manager->SetPrinterName(QStringLiteral("outra"));
    manager->LoadFromBytes(bytes, false, false, false);

    EXPECT_EQ(manager->PrinterName(), QStringLiteral("Impressora Térmica"));
    EXPECT_EQ(manager->DataSource(), QStringLiteral("Pessoas"));
    EXPECT_EQ(manager->DataSourceKind(), 0);
    EXPECT_DOUBLE_EQ(manager->Layout().LabelWidth, 63.5);
    EXPECT_EQ(manager->Layout().Columns, 3);
    // Ids run from 0 to 11 in file order.
    EXPECT_EQ(manager->NextId(), docfixture::KindCount);  // numbering started again at 0
    // The surface follows the layout: (63.5 + 1) × 4 px by (38.1 + 1) × 4 px at zoom 1.
    EXPECT_EQ(surface.geometry, QRect(0, 0, 258, 156));

    const auto &objects = manager->Objects();
    ASSERT_EQ(objects.size(), size_t(docfixture::KindCount));
    for (int i = 0; i < docfixture::KindCount; ++i) {
        const TDragObj &o = *objects[i];
        const docbytes::Common c = docfixture::common(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(o.Kind(), i);
        EXPECT_EQ(o.Id(), i);
        EXPECT_EQ(QRect(o.MmLeft(), o.MmTop(), o.MmWidth(), o.MmHeight()), QRect(c.left, c.top, c.width, c.height));
        EXPECT_EQ(QSize(o.MmBaseWidth(), o.MmBaseHeight()), QSize(c.baseWidth, c.baseHeight));
        EXPECT_EQ(o.BoundsRect(), QRect(geometry::mmToPixels(c.left, 1, 4), geometry::mmToPixels(c.top, 1, 4),
                                        geometry::mmToPixels(c.width, 1, 4), geometry::mmToPixels(c.height, 1, 4)));
        EXPECT_EQ(o.Font().Name, c.fontName);
        EXPECT_EQ(o.Font().Bold, bool(c.bold));
        EXPECT_EQ(o.Pen().Style, c.penStyle);
        EXPECT_EQ(o.Brush().Style, c.brushStyle);
        EXPECT_DOUBLE_EQ(o.Angle(), c.angle);
        EXPECT_EQ(o.GroupId(), c.groupId);
        // Every record read back reports version 4.
        EXPECT_EQ(o.Data()->RecordVersion(), 4);
    }
    ASSERT_NE(manager->FindGroup(0), nullptr);
    EXPECT_EQ(manager->FindGroup(0)->FMembers.size(), 2u);
    EXPECT_EQ(manager->FindGroup(2)->FMembers.size(), 2u);

    EXPECT_EQ(static_cast<TObj_Shape *>(objects[okLine]->Data())->LineDir(), TObj_Shape::ldDiagonalUp);
    EXPECT_EQ(static_cast<TObj_Shape *>(objects[okEllipse]->Data())->Shape(), TObj_Shape::shEllipse);
    const auto *box = static_cast<TObj_Text *>(objects[okTextBox]->Data());
    EXPECT_TRUE(box->IsTextBox());
    EXPECT_EQ(box->RichText(), docfixture::textBoxRtf());
    EXPECT_EQ(box->Rotatable(), 1);
    const auto *art = static_cast<TObj_Text *>(objects[okArtText]->Data());
    EXPECT_EQ(art->Text(), QStringLiteral("Artístico «NOME»"));
    EXPECT_EQ(art->Rotatable(), 0);
    const auto *simple = static_cast<TObj_Text *>(objects[okSimpleText]->Data());
    EXPECT_EQ(simple->Simple(), 1);
    EXPECT_EQ(simple->Text(), QStringLiteral("Simples"));
    const auto *picture = static_cast<TObj_Image *>(objects[okPicture]->Data());
    EXPECT_EQ(picture->PictureData(), docfixture::pictureBytes());
    EXPECT_EQ(picture->PictureImage().size(), QSize(3, 2));
    EXPECT_EQ(picture->PictureImage().pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(picture->OvalCut(), 1);
    EXPECT_EQ(picture->Option(), 1);
    const auto *barcode = static_cast<TObj_Barcode *>(objects[okBarcode]->Data());
    EXPECT_EQ(barcode->Code(), QStringLiteral("7891234"));  // the stored NUL is not part of the code
    EXPECT_EQ(barcode->Symbology(), 3);
    EXPECT_DOUBLE_EQ(barcode->Scale(), 1.5);
    const auto *map = static_cast<TObj_MapaRisc *>(objects[okRiskMap]->Data());
    EXPECT_EQ(map->Count(4), -1);
    EXPECT_EQ(map->Total(), 12);
    EXPECT_EQ(map->ShowCounts(), 1);
    EXPECT_EQ(static_cast<TObj_Ole *>(objects[okOle]->Data())->ObjectData(), docfixture::oleStorage());
    const auto *label = static_cast<TObj_FileMan *>(objects[okFileMan]->Data());
    EXPECT_EQ(label->Code(), QStringLiteral("2024AB"));
    EXPECT_EQ(label->Reversed(), 1);
    EXPECT_EQ(label->Rotatable(), 1);
}

// Saving the selection only writes the selected objects, ordered by their place in the document
// rather than by the order they were selected. The selection is d, b, a, but they are stored as a,
// b, d. At 4 px per mm, x = 4 is 1 mm, which is 100 in hundredths.
TEST_F(DocumentFileTest, SelectionIsSavedBackMostFirst) {
    TDragObj *a = rect(0, 0, 4, 4), *b = rect(4, 0, 4, 4), *c = rect(8, 0, 4, 4), *d = rect(12, 0, 4, 4);
    manager->Select(d);
    manager->Select(b);
    manager->Select(a);
    (void)c;
    RecordingSurface otherSurface;
    TObjectManager other(&otherSurface);
    // Loaded with the surface kept.
    other.LoadFromBytes(manager->SaveToBytes(true), false, true, false);
    ASSERT_EQ(other.Objects().size(), 3u);
    EXPECT_EQ(other.Objects()[0]->MmLeft(), 0);
    EXPECT_EQ(other.Objects()[1]->MmLeft(), 100);
    EXPECT_EQ(other.Objects()[2]->MmLeft(), 300);
}

// The common part carries a zero base size.
TEST_F(DocumentFileTest, ZeroBaseSizeReadsAsTheBoundingBox) {
    Bytes b = docbytes::currentHeader("4", QString(), QString(), 255);
    docbytes::Layout().write(b);
    docbytes::Common c;
    c.kind = okRectangle;
    c.left = 100;
    c.width = 2000;
    c.height = 1200;
    b.i32(1);
    c.write(b);
    b.u8(1).u8(0);
    manager->LoadFromBytes(b.data, false, false, false);
    const TDragObj &o = *manager->Objects().at(0);
    EXPECT_EQ(QSize(o.MmBaseWidth(), o.MmBaseHeight()), QSize(2000, 1200));
    // 2000 by 1200 hundredths is 20 by 12 mm, which is 80 by 48 px at 4 px per mm.
    EXPECT_EQ(o.PixelBaseSize(), QSize(80, 48));
}

// Of the four style bytes only the value 1 sets a style; style words are read by their first byte.
TEST_F(DocumentFileTest, StyleBytesOtherThanOneAreNotSet) {
    Bytes b = docbytes::currentHeader("4", QString(), QString(), 255);
    docbytes::Layout().write(b);
    docbytes::Common c;
    c.kind = okRectangle;
    c.bold = 2;
    c.italic = 1;
    c.underline = 255;
    b.i32(1);
    c.write(b);
    b.u8(1).u8(0);
    QByteArray bytes = b.data;
    // The object's common part starts at byte 108, after the header, layout and count. Within it
    // the brush style is at +26, followed by three zero bytes, and the pen style is at +34,
    // followed by one zero byte.
    const int common = 13 + 4 + 4 + 1 + 82 + 4;
    bytes[common + 27] = '\x7F';  // the brush style's upper bytes, undefined
    bytes[common + 35] = '\x7F';  // the pen style's upper byte
    manager->LoadFromBytes(bytes, false, false, false);
    const TDragObj &o = *manager->Objects().at(0);
    EXPECT_FALSE(o.Font().Bold);
    EXPECT_TRUE(o.Font().Italic);
    EXPECT_FALSE(o.Font().Underline);
    EXPECT_EQ(o.Brush().Style, 0);
    EXPECT_EQ(o.Pen().Style, 0);
}

// A 60-character font name reads back cut to 50.
TEST_F(DocumentFileTest, FontNameLongerThanItsFieldIsCut) {
    TDragObj *o = rect(0, 0, 4, 4);
    o->Font().Name = QString(60, u'F');
    manager->LoadFromBytes(manager->SaveToBytes(false), false, false, false);
    EXPECT_EQ(manager->Objects().at(0)->Font().Name, QString(50, u'F'));
}

TEST_F(DocumentFileTest, PastingKeepsTheDocumentsHeaderButTakesThePrinter) {
    docfixture::setHeader(*manager);
    docfixture::addEveryKind(*manager);
    const QByteArray pasted = manager->SaveToBytes(false);

    manager->Clear();
    manager->SetPrinterName(QStringLiteral("Local"));
    manager->SetDataSource(QStringLiteral("Produtos"), 0);
    manager->Layout().LabelWidth = 40;
    manager->Layout().Columns = 1;
    manager->Layout().Changed();
    TDragObj *own = rect(0, 0, 4, 4);
    manager->AddToGroup(own, 0);
    surface.geometry = QRect(7, 9, 11, 13);
    // Pasted with append, surface kept and header skipped. The data source and layout stay the
    // document's, while the printer is taken from the pasted file.
    manager->LoadFromBytes(pasted, true, true, true);

    EXPECT_EQ(manager->DataSource(), QStringLiteral("Produtos"));
    EXPECT_DOUBLE_EQ(manager->Layout().LabelWidth, 40);
    EXPECT_EQ(manager->Layout().Columns, 1);
    EXPECT_EQ(manager->PrinterName(), QStringLiteral("Impressora Térmica"));
    EXPECT_EQ(surface.geometry, QRect(7, 9, 11, 13));
    ASSERT_EQ(manager->Objects().size(), size_t(docfixture::KindCount + 1));
    // The document's own object stays back-most, ahead of all the pasted ones.
    EXPECT_EQ(manager->Objects().front().get(), own);
    EXPECT_TRUE(manager->SelectionList().empty());
    // Pasted objects keep their group ids, except ids the document already uses: those get a fresh
    // one, so that pasted objects never join a group of the document.
    const auto &objects = manager->Objects();
    // Only the document's own object is in group 0. Pasted objects 0 and 1 came with group 0 and
    // so move to group 1, while pasted objects 4 and 5, now at positions 5 and 6, keep group 2.
    EXPECT_EQ(manager->FindGroup(0)->FMembers.size(), 1u);
    EXPECT_EQ(objects[1]->GroupId(), 1);
    EXPECT_EQ(objects[2]->GroupId(), 1);
    EXPECT_EQ(objects[5]->GroupId(), 2);
    EXPECT_EQ(manager->FindGroup(1)->FMembers.size(), 2u);
}

// With a field name set, the picture record stores a length of 0 and no bytes, only the JPEG type,
// a zero natural size and the name. Read back, the picture has no graphic.
TEST_F(DocumentFileTest, DataBoundPictureStoresNoPictureBytes) {
    TDragObj &o = manager->AddObject(okPicture);
    o.SetMmBounds(0, 0, 100, 100);
    auto *picture = static_cast<TObj_Image *>(o.Data());
    picture->LoadPictureData(TObj_Image::ptJpeg, docfixture::pictureBytes("JPG"));
    picture->SetFieldName(QStringLiteral("FOTO"));
    const QByteArray bytes = manager->SaveToBytes(false);
    Bytes record;
    record.u8(0).i32(0).u8(TObj_Image::ptJpeg).i32(0).i32(0).u8(0).strU16(QStringLiteral("FOTO"));
    EXPECT_TRUE(bytes.endsWith(record.data));

    manager->LoadFromBytes(bytes, false, false, false);
    const auto *read = static_cast<TObj_Image *>(manager->Objects().at(0)->Data());
    EXPECT_EQ(read->FieldName(), QStringLiteral("FOTO"));
    EXPECT_FALSE(read->HasGraphic());
}

TEST_F(DocumentFileTest, TextBoxInMergeModeStoresItsDesignText) {
    TDragObj *o = manager->CreateObject(okTextBox, QRect(0, 0, 40, 20), QString(), false);
    auto *box = static_cast<TObj_Text *>(o->Data());
    const QByteArray design("{\\rtf1\\ansi \\'abNOME\\'bb}");
    box->SetRichText(design);
    // Every field merges as "Maria", so merge mode changes the rich text the box shows.
    manager->OnData = [](TObjectManager &, const QString &, const QString &, uint8_t, QString &value, bool &found) {
        value = QStringLiteral("Maria");
        found = true;
    };
    manager->SetMergeMode(1);
    ASSERT_NE(box->RichText(), design);
    // The save still writes the design text, not the merged one.
    EXPECT_TRUE(manager->SaveToBytes(false).endsWith(Bytes().str16(design).data));

    // Read into a document in merge mode, the design text is kept aside and the record shown.
    manager->LoadFromBytes(manager->SaveToBytes(false), false, false, false);
    const auto *read = static_cast<TObj_Text *>(manager->Objects().at(0)->Data());
    EXPECT_EQ(read->MergeMode(), 1);
    EXPECT_EQ(read->RtfSource(), design);
    EXPECT_TRUE(read->RichText().contains("Maria"));
}

// The fit rectangle is 516 px wide, twice the 258 px label, so the zoom becomes 2. The surface
// height is (38.1 + 1) × 8 = 312.8, rounded to 313.
TEST_F(DocumentFileTest, FitRectangleSetsTheZoomOfTheDocumentRead) {
    docfixture::setHeader(*manager);
    docfixture::addEveryKind(*manager);
    const QByteArray bytes = manager->SaveToBytes(false);
    RecordingSurface otherSurface;
    TObjectManager other(&otherSurface);
    other.ZoomToRect(QRect(0, 0, 516, 1000));  // twice the label's width at zoom 1
    other.LoadFromBytes(bytes, false, false, false);
    EXPECT_DOUBLE_EQ(other.Zoom(), 2.0);
    EXPECT_EQ(otherSurface.geometry, QRect(0, 0, 516, 313));
    EXPECT_EQ(other.Objects().at(1)->BoundsRect().topLeft(), QPoint(8, 4));  // 1.05 mm, 0.5 mm at 8 px/mm
    // Printing and previews keep the surface where it is.
    RecordingSurface kept;
    kept.geometry = QRect(1, 2, 3, 4);
    TObjectManager third(&kept);
    // With the surface kept, its geometry stays as it was.
    third.LoadFromBytes(bytes, false, true, false);
    EXPECT_EQ(kept.geometry, QRect(1, 2, 3, 4));
}

}  // namespace

namespace {

// A document on catalogue stock names the stock and its model; read back, both are chosen again and
// the values stored (changed after choosing) win over the catalogue's.
TEST_F(DocumentFileTest, CatalogueStockIsChosenAgainByName) {
    TLayoutManager &layout = manager->Layout();
    // The model is chosen and its record loaded before the top margin is changed, so the saved
    // margin differs from the catalogue's.
    layout.SelectCatalog(QStringLiteral("Avery A4 - Retangulares"));
    ASSERT_GE(layout.CatalogIndex(), 0);
    layout.SelectModel(QStringLiteral("Avery DL33"));
    layout.LoadRecord();
    layout.MarginTop = 11.5;
    const QByteArray bytes = manager->SaveToBytes(false);
    EXPECT_TRUE(bytes.contains("Avery A4 - Retangulares"));
    EXPECT_TRUE(bytes.contains("Avery DL33"));

    TObjectManager other;
    other.LoadFromBytes(bytes, false, false, false);
    EXPECT_EQ(other.Layout().CatalogName(), QStringLiteral("Avery A4 - Retangulares"));
    EXPECT_EQ(other.Layout().FieldText(0), QStringLiteral("Avery DL33"));
    EXPECT_DOUBLE_EQ(other.Layout().MarginTop, 11.5);
    // Rows is not in the layout record; its value of 11 comes from choosing the model again.
    EXPECT_EQ(other.Layout().Rows, 11);
    // Saved again, the document must give the same bytes, names included.
    EXPECT_SAME_BYTES(other.SaveToBytes(false), bytes);
}

}  // namespace
