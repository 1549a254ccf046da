/*
 * Tests RecordFile and RecordLayout. RecordFile recognizes the six-byte header of a record file
 * and splits the bytes after it into fixed-length records. RecordLayout maps each record kind to
 * named, fixed-width slots that end in NUL. The size cases show that only whole records are read
 * and that each one comes back at the current layout length. Further tests fix the field tables,
 * the Cp1252 encoding of values and the upgrade of older 348-byte product records to the current
 * 359-byte format.
 */
#include "host/records/RecordFile.h"
#include "host/records/RecordLayout.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

// The magic is capped at six bytes and padded with NULs, so "KVPR2" becomes "KVPR2\0".
QByteArray header(const char *magic) {
    QByteArray h(magic, qstrnlen(magic, 6));
    h.resize(6, '\0');
    return h;
}

// A record of the given length whose bytes are all 'x' except a NUL at the end of each slot.
QByteArray filled(RecordKind kind, int length) {
    const RecordLayout &layout = RecordLayout::of(kind);
    QByteArray r = layout.emptyRecord();
    // Writing width-1 'x's leaves the last byte of each slot as its terminating NUL.
    for (int f = 0; f < layout.fieldCount(); ++f) layout.setValue(r, f, QString(layout.field(f).width - 1, 'x'));
    // Cutting to the given length builds an older-format record, for example a 348-byte product.
    return r.left(length);
}

struct SizeCase {
    const char *name;
    QByteArray data;
    RecordHeader header;
    RecordKind kind;
    int records;
};

class RecordFileSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RecordFileSizes, HeaderAndWholeRecordsOnly) {
    const SizeCase &c = GetParam();
    // classify judges the header bytes alone, whatever follows them.
    EXPECT_EQ(RecordFile::classify(c.data), c.header);
    const QList<QByteArray> records = RecordFile::parse(c.data, c.kind);
    ASSERT_EQ(records.size(), c.records);
    // Every record comes back at the current length, so older 348-byte product records are padded
    // to 359.
    for (const QByteArray &r : records) EXPECT_EQ(r.size(), RecordLayout::of(c.kind).recordLength());
}

// People records are 361 bytes, current products 359 and older products 348; leftover bytes short
// of a whole record are ignored. After "KVPE" the fifth byte must be NUL and the sixth can be
// anything. "KVPR" followed by any two bytes is an older product file, except "KVPR2\0", which is
// the current one. Anything shorter than six bytes has no header and no records.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFileSizes,
    ::testing::Values(
        SizeCase{"ThreePeople", header("KVPE") + QByteArray(361 * 3, 'a'), RecordHeader::People, RecordKind::People, 3},
        SizeCase{"ThreePeopleAndAHundredBytes", header("KVPE") + QByteArray(361 * 3 + 100, 'a'), RecordHeader::People,
                 RecordKind::People, 3},
        // size div 361 would count a fourth record here and read past the end of the file
        SizeCase{"PartialRecordNearlyWhole", header("KVPE") + QByteArray(361 * 3 + 360, 'a'), RecordHeader::People,
                 RecordKind::People, 3},
        SizeCase{"HeaderOnly", header("KVPE"), RecordHeader::People, RecordKind::People, 0},
        SizeCase{"CurrentProducts", header("KVPR2") + QByteArray(359 * 2 + 358, 'a'), RecordHeader::Products,
                 RecordKind::Products, 2},
        SizeCase{"OlderProducts", header("KVPR") + QByteArray(348 * 40, 'a'), RecordHeader::OlderProducts,
                 RecordKind::Products, 40},
        SizeCase{"KvprWithAnyTwoBytes", QByteArray("KVPRxy") + QByteArray(348 * 2, 'a'), RecordHeader::OlderProducts,
                 RecordKind::Products, 2},
        SizeCase{"KvprThree", header("KVPR3") + QByteArray(348, 'a'), RecordHeader::OlderProducts, RecordKind::Products, 1},
        SizeCase{"KvpeFollowedByALetter", header("KVPEX"), RecordHeader::None, RecordKind::People, 0},
        SizeCase{"KvpeThenNulThenAnything", QByteArray("KVPE\0X", 6), RecordHeader::People, RecordKind::People, 0},
        SizeCase{"SixBytesWithoutNul", QByteArray("KVPE22"), RecordHeader::None, RecordKind::People, 0},
        SizeCase{"ShorterThanHeader", QByteArray("KVPE"), RecordHeader::None, RecordKind::People, 0},
        SizeCase{"Empty", QByteArray(), RecordHeader::None, RecordKind::Products, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Builds 40 older product records, each cut to 348 bytes.
TEST(RecordFile, OlderProductFileIsUpgradedOnWrite) {
    QByteArray old = header("KVPR");
    for (int i = 0; i < 40; ++i) old += filled(RecordKind::Products, 348);
    const QList<QByteArray> records = RecordFile::parse(old, RecordKind::Products);
    ASSERT_EQ(records.size(), 40);
    const RecordLayout &layout = RecordLayout::of(RecordKind::Products);
    const int copias = layout.fieldIndex(u"Copias");
    for (const QByteArray &r : records) {
        // Copias lies in the bytes the older records lack, so it reads empty. The 11 padding bytes
        // (348 to 358) are NUL, and Campo2, which fits inside the older length, keeps all 50 'x's.
        EXPECT_EQ(layout.value(r, copias), QString());
        EXPECT_EQ(layout.value(r, layout.fieldIndex(u"Campo2")), QString(50, QLatin1Char('x')));
        EXPECT_EQ(r.mid(348), QByteArray(11, '\0'));
    }
    // Saving writes the current "KVPR2" header and 359-byte records, and parsing that output gives
    // back the same records.
    const QByteArray saved = RecordFile::serialize(RecordKind::Products, records);
    EXPECT_EQ(saved.size(), 6 + 359 * 40);
    EXPECT_EQ(saved.left(6), header("KVPR2"));
    EXPECT_EQ(RecordFile::parse(saved, RecordKind::Products), records);
}

TEST(RecordLayout, FieldTablesMatchTheRecordLengths) {
    for (RecordKind kind : {RecordKind::People, RecordKind::Products}) {
        const RecordLayout &layout = RecordLayout::of(kind);
        int end = 0;
        for (int f = 0; f < layout.fieldCount(); ++f) {
            // Slots follow one another from offset 0 with no gaps, and their widths add up to the
            // record length.
            EXPECT_EQ(layout.field(f).offset, end) << layout.field(f).name;
            end += layout.field(f).width;
        }
        EXPECT_EQ(end, layout.recordLength());
    }
    // The order matters because tests and callers refer to slots by index, for example 0 for Nome,
    // 2 for Cidade and 8 for Copias.
    EXPECT_EQ(RecordLayout::of(RecordKind::People).fieldNames(),
              QStringList({"Nome", "Endereco", "Cidade", "Estado", "Cep", "Telefone", "Campo1", "Campo2", "Campo3", "Campo4"}));
    EXPECT_EQ(RecordLayout::of(RecordKind::Products).fieldNames(),
              QStringList({"Codigo", "Descricao", "Almoxarifado", "Familia", "Sub-Familia", "Localizacao", "Campo1",
                           "Campo2", "Copias"}));
}

TEST(RecordLayout, ValuesFillTheirSlotsUpToTheTerminatingNul) {
    const RecordLayout &people = RecordLayout::of(RecordKind::People);
    QByteArray r = people.emptyRecord();
    // Fifty characters fill the 51-byte Nome slot and leave its NUL at offset 50.
    const QString fifty = QString::fromUtf8("João Araújo ") + QString(38, QLatin1Char('z'));
    ASSERT_EQ(fifty.size(), 50);
    people.setValue(r, 0, fifty);
    // The Estado slot is three bytes wide, so "SPX" keeps only "SP" before its NUL.
    people.setValue(r, 3, u"SPX");
    // The smiley has no Cp1252 byte and is stored as '?'. The other accented characters take one
    // byte each, so the 12 characters fill bytes 51 to 62, right after Nome.
    people.setValue(r, 1, QString::fromUtf8("Praça «Sé» ☺"));
    EXPECT_EQ(people.value(r, 0), fifty);
    EXPECT_EQ(r.at(50), '\0');
    EXPECT_EQ(people.value(r, 3), u"SP");
    EXPECT_EQ(people.value(r, 1), QString::fromUtf8("Praça «Sé» ?"));
    EXPECT_EQ(r.mid(51, 12), plat::toCp1252(u"Praça «Sé» ?"));

    // A shorter value clears what a longer one left behind.
    people.setValue(r, 0, u"Ana");
    // Every byte after "Ana" up to the end of the slot is NUL again.
    EXPECT_EQ(r.mid(0, 51), QByteArray("Ana") + QByteArray(48, '\0'));

    // A slot without a NUL reads up to its end.
    r.replace(0, 51, QByteArray(51, 'N'));
    EXPECT_EQ(people.value(r, 0), QString(51, 'N'));
}

TEST(RecordLayout, FieldNamesIgnoreAsciiCaseOnly) {
    const RecordLayout &people = RecordLayout::of(RecordKind::People);
    EXPECT_EQ(people.fieldIndex(u"nome"), 0);
    EXPECT_EQ(people.fieldIndex(u"CAMPO4"), 9);
    // Only case is ignored: an accented letter does not match its plain one, and a prefix is not a
    // match.
    EXPECT_EQ(people.fieldIndex(u"Endereço"), -1);
    EXPECT_EQ(people.fieldIndex(u"Nom"), -1);
    EXPECT_EQ(RecordLayout::of(RecordKind::Products).fieldIndex(u"sub-familia"), 4);
}

}  // namespace
