// The seeds of the document fuzz target are files these tests build: an empty document, one with
// every kind and one of the older generation. Run with VELTORA_WRITE_CORPUS=1 to write them again.
#include "tests/model/DocumentFileFixture.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/TestSupport.h"

#include <QFile>

using namespace veltora;

namespace {

// Writes a version 1.1 file by hand: the magic, a zero byte, the data source and its kind byte,
// the older layout fields, then an object count of three. Each object is the older common part,
// which stops at the strike-out byte, followed by its kind's older record.
QByteArray olderSeed() {
    docbytes::Bytes b;
    b.raw("ZOZEDUREV1.1").u8(0).str32(QStringLiteral("Pessoas")).u8(0);
    b.i32(0).i32(500).i32(1000).i32(250).i32(0).u16(2).i32(0).i32(0).i32(7000).i32(3500);
    b.i32(3);
    docbytes::Common text;
    text.kind = okTextBox;
    text.width = 3000;
    text.height = 1000;
    text.fontName = QStringLiteral("Arial");
    text.writeOlder(b);
    b.i16(0).i16(0).u8(0).str16(plat::toCp1252(u"Nome: «NOME»"));
    docbytes::Common picture = text;
    picture.kind = okPicture;
    picture.writeOlder(b);
    const QByteArray bitmap = docfixture::pictureBytes();
    b.u8(1).i32(int32_t(bitmap.size())).u8(0).raw(bitmap);
    docbytes::Common barcode = text;
    barcode.kind = okBarcode;
    barcode.writeOlder(b);
    // The barcode's code is stored with its NUL, seven bytes for six digits, before the record's
    // other fields.
    b.str16(QByteArray("789123\0", 7)).i16(0).f64(2).i16(100).i16(0);
    return b.data;
}

using DocumentFileCorpusTest = ModelTest;

// Each seed must already match its file on disk byte for byte and must load without throwing. With
// VELTORA_WRITE_CORPUS set, the files are written first, so the checks then pass against the new
// bytes.
TEST_F(DocumentFileCorpusTest, SeedsAreTheFilesTheTestsBuild) {
    TObjectManager empty;
    TObjectManager everyKind;
    docfixture::setHeader(everyKind);
    docfixture::addEveryKind(everyKind);
    const std::pair<const char *, QByteArray> seeds[] = {
        {"vazio.etq", empty.SaveToBytes(false)},
        {"todos.etq", everyKind.SaveToBytes(false)},
        {"antigo-1.1.etq", olderSeed()},
    };
    const QString folder = testing_support::sourceDir() + QStringLiteral("/tests/fuzz/corpus/fuzz_document/");
    for (const auto &[name, bytes] : seeds) {
        SCOPED_TRACE(name);
        const QString path = folder + QString::fromLatin1(name);
        if (qEnvironmentVariableIntValue("VELTORA_WRITE_CORPUS"))
            testing_support::writeFile(path, bytes);
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_SAME_BYTES(testing_support::readFile(path), bytes);
        // Each load replaces the document rather than adding to it. After the loop it therefore
        // holds only the three objects of the older seed, which is loaded last.
        manager->LoadFromFile(path, false, false, false);
    }
    EXPECT_EQ(manager->Objects().size(), 3u);
}

}  // namespace
