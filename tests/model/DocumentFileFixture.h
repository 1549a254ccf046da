/*
 * Builds one document through the model's setters and, beside it, the bytes its saved file must
 * have, both from the same per-index values. common(i) feeds setCommon on the model side and
 * Common::write on the byte side. writeKindRecord states, kind by kind, the record for what
 * addEveryKind sets. expectedEveryKindFile joins the header of setHeader, expectedLayout, the
 * count and each object's two parts in order. A test therefore calls setHeader and addEveryKind on
 * a document and compares its save with expectedEveryKindFile.
 */
#pragma once
// A document with one object of each kind and every attribute set to something other than its
// default, and the bytes its file must have, stated field by field.
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_FileMan.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_MapaRisc.h"
#include "designer/model/TObj_Ole.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TObj_Text.h"
#include "designer/printing/TLayoutManager.h"
#include "tests/model/DocumentFileBuilder.h"

#include <QBuffer>
#include <QImage>

namespace docfixture {

// Kinds run from 0 to 11, and the i-th object has kind i, so an object's kind is also its index.
inline constexpr int KindCount = 12;

inline const QByteArray &textBoxRtf() {
    // Stored verbatim after its 16-bit length in the text box's record, and compared whole after
    // reading.
    static const QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Ol\\'e1 \\'abNOME\\'bb\\par}");
    return rtf;
}

inline const QByteArray &oleStorage() {
    // Eight leading bytes followed by 24 filler bytes, 32 in all, written after the OLE record's
    // signature word and length.
    static const QByteArray bytes = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(24, '\x5A');
    return bytes;
}

// A 3 by 2 red image with one blue pixel at (1, 1), so a read-back can check both the size and a
// single pixel. The format can be changed, for example to JPG for the data-bound picture.
inline QByteArray pictureBytes(const char *format = "BMP") {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixel(1, 1, qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The common attributes of the i-th object.
inline docbytes::Common common(int i) {
    docbytes::Common c;
    // Objects 0 and 1 share group 0 and objects 4 and 5 share group 2; -1 leaves the rest
    // ungrouped.
    c.groupId = (i == 0 || i == 1) ? 0 : (i == 4 || i == 5) ? 2 : -1;
    // Every field is derived from i, so no two objects agree. For i = 6 that gives left 605, top
    // 300, width 1060, height 530 and an angle of 45.
    c.left = 100 * i + 5;
    c.top = 50 * i;
    c.width = 1000 + 10 * i;
    c.height = 500 + 5 * i;
    c.kind = uint8_t(i);
    c.shadow = uint8_t(i % 2);
    c.brushColor = 0x00102030 + i;
    c.brushStyle = uint8_t(i % 8);
    c.penColor = 0x00405060 + i;
    c.penStyle = uint8_t(i % 7);
    c.penWidth = int16_t(1 + i);
    c.fontName = i % 3 == 0 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman");
    c.fontSize = int16_t(8 + i);
    c.fontColor = 0x10 * i;
    c.bold = uint8_t(i % 2);
    c.italic = uint8_t((i / 2) % 2);
    // Underline is set on objects 0, 3, 6 and 9, and strike-out only on object 11.
    c.underline = uint8_t(i % 3 == 0);
    c.strikeOut = uint8_t(i == 11);
    c.baseWidth = i % 2 == 0 ? 800 : c.width;  // odd objects are stored with base size 0 = the box
    c.baseHeight = i % 2 == 0 ? 400 : c.height;
    c.angle = i * 7.5;
    return c;
}

// The values expectedLayout and the expected header state; Changed() follows the field writes.
inline void setHeader(veltora::TObjectManager &m) {
    m.SetPrinterName(QStringLiteral("Impressora Térmica"));
    m.SetDataSource(QStringLiteral("Pessoas"), 0);
    TLayoutManager &l = m.Layout();
    l.PageKind = 2;
    l.Columns = 3;
    l.PageWidth = 210;
    l.PageHeight = 297;
    l.LabelWidth = 63.5;
    l.LabelHeight = 38.1;
    l.MarginLeft = 7.2;
    l.MarginTop = 15.1;
    l.ColumnGap = 2.5;
    l.RowGap = 0.25;
    l.Landscape = 1;
    l.Continuous = 1;
    l.Changed();
}

// Matches setHeader field by field. The design offset stays 0, as do the two zero fields
// Layout::write puts after the page kind.
inline docbytes::Layout expectedLayout() {
    docbytes::Layout l;
    l.pageKind = 2;
    l.columns = 3;
    l.pageWidth = 210;
    l.pageHeight = 297;
    l.labelWidth = 63.5;
    l.labelHeight = 38.1;
    l.marginLeft = 7.2;
    l.marginTop = 15.1;
    l.columnGap = 2.5;
    l.rowGap = 0.25;
    l.landscape = 1;
    l.continuous = 1;
    return l;
}

// Applies common(i) to the model object so that its saved common part equals common(i).write.
inline void setCommon(veltora::TObjectManager &m, veltora::TDragObj &o, int i) {
    const docbytes::Common c = common(i);
    o.SetMmBounds(c.left, c.top, c.width, c.height);
    // Even objects get an explicit base size. Odd ones get 0, which is expected to read back as
    // their box, hence common's width and height for them.
    if (i % 2 == 0)
        o.SetMmBaseSize(c.baseWidth, c.baseHeight);
    else
        o.SetMmBaseSize(0, 0);
    o.SetShadow(c.shadow);
    o.Brush() = {c.brushColor, c.brushStyle};
    o.Pen() = {c.penColor, c.penStyle, c.penWidth};
    o.Font() = {c.fontName, c.fontSize, c.fontColor, bool(c.bold), bool(c.italic), bool(c.underline),
                bool(c.strikeOut)};
    o.SetAngle(c.angle);
    // Only the objects with a non-negative group id are grouped.
    if (c.groupId >= 0)
        m.AddToGroup(&o, c.groupId);
}

// Adds the twelve objects, kind i as the i-th, back-most first.
inline void addEveryKind(veltora::TObjectManager &m) {
    using namespace veltora;
    for (int i = 0; i < KindCount; ++i) {
        // Added in kind order, so the file lists them back-most first with kind equal to position.
        TDragObj &o = m.AddObject(uint8_t(i));
        setCommon(m, o, i);
        switch (i) {
        case okLine:
            static_cast<TObj_Shape *>(o.Data())->SetLineDir(TObj_Shape::ldDiagonalUp);
            break;
        case okTextBox: {
            auto *text = static_cast<TObj_Text *>(o.Data());
            text->SetRichText(textBoxRtf());
            text->SetRotation(1);
            text->SetAlignment(2);
            break;
        }
        case okArtText: {
            auto *text = static_cast<TObj_Text *>(o.Data());
            text->SetOption(1);
            text->SetText(QStringLiteral("Artístico «NOME»"));
            text->SetRotation(2);
            break;
        }
        case okSimpleText: {
            auto *text = static_cast<TObj_Text *>(o.Data());
            text->SetSimple(1);
            text->SetText(QStringLiteral("Simples"));
            text->SetAlignment(1);
            break;
        }
        case okPicture: {
            auto *picture = static_cast<TObj_Image *>(o.Data());
            picture->SetOption(1);
            picture->LoadPictureData(TObj_Image::ptBitmap, pictureBytes());
            picture->SetNaturalSize(3, 2);
            picture->SetOvalCut(1);
            break;
        }
        case okBarcode: {
            auto *barcode = static_cast<TObj_Barcode *>(o.Data());
            barcode->SetCode(3, QStringLiteral("7891234"));
            barcode->SetScale(1.5);
            barcode->SetHeightPercent(80);
            barcode->SetRotation(1);
            break;
        }
        // The count of -1 checks that a negative count is kept; the tests read it back from
        // Count(4).
        case okRiskMap: {
            auto *map = static_cast<TObj_MapaRisc *>(o.Data());
            const uint8_t risks[] = {1, 0, 1, 1, 0};
            const int16_t counts[] = {3, 0, 7, 2, -1};
            for (int k = 0; k < TObj_MapaRisc::CategoryCount; ++k) {
                map->SetRisk(k, risks[k]);
                map->SetCount(k, counts[k]);
            }
            map->SetTotal(12);
            map->SetShowTotal(1);
            map->SetShowCounts(1);
            break;
        }
        case okOle:
            static_cast<TObj_Ole *>(o.Data())->SetObjectData(oleStorage());
            break;
        case okFileMan: {
            auto *label = static_cast<TObj_FileMan *>(o.Data());
            label->SetCode(QStringLiteral("2024AB"));
            label->SetInternalCode(1);
            label->SetYearStyle(1);
            label->SetHorizontal(1);
            label->SetReversed(1);
            break;
        }
        default:
            break;
        }
    }
}

// The kind record the i-th object of addEveryKind must have.
inline void writeKindRecord(docbytes::Bytes &b, int i) {
    // Must agree with the setters addEveryKind used for object i. Text records begin with two
    // 16-bit words: rotation 1 and alignment 2 for the box, rotation 2 for the artistic text, and
    // alignment 1 for the simple text. The picture's record is option 1, its length, the type byte
    // 0, the natural size 3 by 2, oval cut 1, an empty field name, then its bytes.
    switch (i) {
    case 0:
        b.u8(3).u8(3);  // a line, diagonal upwards
        break;
    case 1:
        b.u8(0).u8(0);
        break;
    case 2:
        b.u8(1).u8(0);
        break;
    case 3:
        b.u8(2).u8(0);
        break;
    case 4:
        b.i16(1).i16(2).u8(0).u8(0).str16(textBoxRtf());
        break;
    case 5:
        b.i16(2).i16(0).u8(1).u8(0).str16(plat::toCp1252(u"Artístico «NOME»"));
        break;
    case 6: {
        const QByteArray picture = pictureBytes();
        b.u8(1).i32(int32_t(picture.size())).u8(0).i32(3).i32(2).u8(1).u16(0).raw(picture);
        break;
    }
    case 7:
        // Eight bytes with the NUL, symbology 3, scale 1.5, height 80 and rotation 1.
        b.str16(QByteArray("7891234", 8)).i16(3).f64(1.5).i16(80).i16(1);
        break;
    case 8:
        // The five risk bytes, the five counts, total 12, then the two show flags.
        b.u8(1).u8(0).u8(1).u8(1).u8(0).i16(3).i16(0).i16(7).i16(2).i16(-1).i16(12).u8(1).u8(1);
        break;
    case 9:
        b.i32(0x434F4442).i32(1).i32(int32_t(oleStorage().size())).raw(oleStorage());
        break;
    case 10:
        b.strU16(QStringLiteral("2024AB")).u8(1).u8(0).u8(1).u8(0).u8(1).u8(1);
        break;
    case 11:
        b.i16(0).i16(1).u8(0).u8(1).str16("Simples");
        break;
    }
}

// The whole file of setHeader + addEveryKind.
inline QByteArray expectedEveryKindFile() {
    // Version "4" is above 3, so the printer name is written; the data source kind is 0.
    docbytes::Bytes b = docbytes::currentHeader("4", QStringLiteral("Impressora Térmica"), QStringLiteral("Pessoas"), 0);
    expectedLayout().write(b);
    // The object count comes first, then each object's common part followed by its kind record.
    b.i32(KindCount);
    for (int i = 0; i < KindCount; ++i) {
        common(i).write(b);
        writeKindRecord(b, i);
    }
    return b.data;
}

}  // namespace docfixture
