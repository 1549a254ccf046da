// veltora-batch info, run as its own process the way scripts run it: a saved document described in
// JSON, and the failures of files that are not documents.
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/printing/TLayoutManager.h"
#include "tests/model/DocumentFileFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/BatchRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veltora;

namespace {

// Runs the info subcommand in a child process and parses its stdout as JSON. Documents are saved
// into a temporary folder that lives as long as the test.
class BatchInfoTest : public ::testing::Test {
protected:
    // Sets the model's scale to 4 pixels per millimetre both ways before any document is built or
    // saved.
    void SetUp() override { TScreenMetrics::SetPixelsPerMm(4.0, 4.0); }

    // Uses EXPECT rather than ASSERT so it can return a value. After a failed run or bad JSON, the
    // test goes on with an empty object, and its later checks fail as well.
    QJsonObject info(const QString &fileName) {
        // --program-dir points the tool at the build's program folder.
        const BatchRun run = runBatch({QStringLiteral("info"), fileName, QStringLiteral("--program-dir"),
                                  testing_support::programDir()});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(run.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        return json.object();
    }

    QTemporaryDir dir;
};

TEST_F(BatchInfoTest, DescribesEveryKindOfObject) {
    TObjectManager manager;
    docfixture::setHeader(manager);
    docfixture::addEveryKind(manager);
    const QString path = dir.filePath(QStringLiteral("todos.etq"));
    manager.SaveToFile(path, false);

    const QJsonObject doc = info(path);
    EXPECT_EQ(doc["formatVersion"].toInt(), 4);
    EXPECT_EQ(doc["printerName"].toString(), QStringLiteral("Impressora Térmica"));
    EXPECT_EQ(doc["dataSource"]["name"].toString(), QStringLiteral("Pessoas"));
    EXPECT_EQ(doc["dataSource"]["kind"].toInt(), 0);
    const QJsonObject layout = doc["layout"].toObject();
    EXPECT_EQ(layout["pageKind"].toInt(), 2);
    EXPECT_EQ(layout["catalogName"].toString(), QString());
    EXPECT_EQ(layout["columns"].toInt(), 3);
    EXPECT_EQ(layout["pageWidth"].toDouble(), 210);
    EXPECT_EQ(layout["labelWidth"].toDouble(), 63.5);
    EXPECT_EQ(layout["labelHeight"].toDouble(), 38.1);
    EXPECT_EQ(layout["marginTop"].toDouble(), 15.1);
    EXPECT_EQ(layout["rowGap"].toDouble(), 0.25);
    EXPECT_TRUE(layout["landscape"].toBool());
    EXPECT_TRUE(layout["continuous"].toBool());

    const QJsonArray objects = doc["objects"].toArray();
    // Objects are listed in the order they were added, one per kind, so each index is also a kind
    // number. Each common field must equal the fixture's values for that index.
    ASSERT_EQ(objects.size(), docfixture::KindCount);
    for (int i = 0; i < docfixture::KindCount; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject o = objects[i].toObject();
        const docbytes::Common c = docfixture::common(i);
        EXPECT_EQ(o["kind"].toInt(), i);
        EXPECT_EQ(o["groupId"].toInt(), c.groupId);
        EXPECT_EQ(o["left"].toInt(), c.left);
        EXPECT_EQ(o["top"].toInt(), c.top);
        EXPECT_EQ(o["width"].toInt(), c.width);
        EXPECT_EQ(o["height"].toInt(), c.height);
        EXPECT_EQ(o["baseWidth"].toInt(), c.baseWidth);
        EXPECT_EQ(o["baseHeight"].toInt(), c.baseHeight);
        EXPECT_EQ(o["angle"].toDouble(), c.angle);
        // Flags stored as numbers come out as JSON booleans, true for any non-zero value.
        EXPECT_EQ(o["shadow"].toBool(), c.shadow != 0);
        EXPECT_EQ(o["pen"]["color"].toInt(), c.penColor);
        EXPECT_EQ(o["pen"]["style"].toInt(), c.penStyle);
        EXPECT_EQ(o["pen"]["width"].toInt(), c.penWidth);
        EXPECT_EQ(o["brush"]["color"].toInt(), c.brushColor);
        EXPECT_EQ(o["brush"]["style"].toInt(), c.brushStyle);
        EXPECT_EQ(o["font"]["name"].toString(), c.fontName);
        EXPECT_EQ(o["font"]["size"].toInt(), c.fontSize);
        EXPECT_EQ(o["font"]["bold"].toBool(), c.bold != 0);
        EXPECT_EQ(o["font"]["underline"].toBool(), c.underline != 0);
    }
    // Kind-specific fields sit under "content". Indexing objects by a kind constant works here
    // because each index equals its kind.
    const auto content = [&](int i) { return objects[i]["content"].toObject(); };
    EXPECT_EQ(objects[okLine]["kindName"].toString(), QStringLiteral("okLine"));
    EXPECT_EQ(content(okLine)["lineDirection"].toInt(), 3);
    EXPECT_EQ(content(okTextBox)["textKind"].toString(), QStringLiteral("textBox"));
    EXPECT_EQ(content(okTextBox)["text"].toString().trimmed(), QStringLiteral("Olá «NOME»"));
    EXPECT_EQ(content(okTextBox)["rotation"].toInt(), 1);
    EXPECT_EQ(content(okArtText)["text"].toString(), QStringLiteral("Artístico «NOME»"));
    EXPECT_EQ(content(okSimpleText)["textKind"].toString(), QStringLiteral("simple"));
    EXPECT_EQ(content(okPicture)["pictureType"].toInt(), 0);
    EXPECT_EQ(content(okPicture)["naturalWidth"].toInt(), 3);
    // Byte sizes must match the fixture's picture data, and further down its OLE data, tying the
    // report to the saved payload.
    EXPECT_EQ(content(okPicture)["byteSize"].toInt(), docfixture::pictureBytes().size());
    EXPECT_TRUE(content(okPicture)["ovalCut"].toBool());
    EXPECT_EQ(content(okBarcode)["code"].toString(), QStringLiteral("7891234"));
    EXPECT_EQ(content(okBarcode)["symbology"].toInt(), 3);
    EXPECT_EQ(content(okBarcode)["scale"].toDouble(), 1.5);
    EXPECT_EQ(content(okBarcode)["heightPercent"].toInt(), 80);
    // risks and counts are compared element by element as whole arrays, the negative count
    // included.
    EXPECT_EQ(content(okRiskMap)["risks"].toArray(), (QJsonArray{true, false, true, true, false}));
    EXPECT_EQ(content(okRiskMap)["counts"].toArray(), (QJsonArray{3, 0, 7, 2, -1}));
    EXPECT_EQ(content(okRiskMap)["total"].toInt(), 12);
    EXPECT_EQ(content(okOle)["byteSize"].toInt(), docfixture::oleStorage().size());
    EXPECT_EQ(content(okFileMan)["code"].toString(), QStringLiteral("2024AB"));
    EXPECT_TRUE(content(okFileMan)["reversed"].toBool());
    EXPECT_FALSE(content(okFileMan)["noText"].toBool());
}

TEST_F(BatchInfoTest, NamesTheCatalogueStock) {
    TObjectManager manager;
    // Selecting the catalogue and the model, then loading the record, fills the layout that is
    // saved. The document gets no objects.
    manager.Layout().SelectCatalog(QStringLiteral("Avery A4 - Retangulares"));
    manager.Layout().SelectModel(QStringLiteral("Avery DL33"));
    manager.Layout().LoadRecord();
    const QString path = dir.filePath(QStringLiteral("estoque.etq"));
    manager.SaveToFile(path, false);

    const QJsonObject layout = info(path)["layout"].toObject();
    EXPECT_EQ(layout["catalogName"].toString(), QStringLiteral("Avery A4 - Retangulares"));
    EXPECT_EQ(layout["modelName"].toString(), QStringLiteral("Avery DL33"));
    // The 3 columns and 11 rows come from the stock's record, not from the test.
    EXPECT_EQ(layout["columns"].toInt(), 3);
    EXPECT_EQ(layout["rows"].toInt(), 11);
    EXPECT_EQ(info(path)["objects"].toArray().size(), 0);
}

TEST_F(BatchInfoTest, FilesThatAreNotDocumentsFail) {
    const QString corrupt = dir.filePath(QStringLiteral("corrompido.etq"));
    TObjectManager manager;
    docfixture::addEveryKind(manager);
    // The corrupt file is a complete save with its last three bytes cut off, so it begins like a
    // real document and ends early.
    testing_support::writeFile(corrupt, manager.SaveToBytes(false).chopped(3));
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {corrupt, QStringLiteral("Erro lendo arquivo")},
        // A missing file is named, so the user sees which one.
        {dir.filePath(QStringLiteral("falta.etq")), QStringLiteral("Arquivo não encontrado: ") + dir.filePath(QStringLiteral("falta.etq"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const BatchRun run = runBatch({QStringLiteral("info"), c.file});
        // Both failures exit with code 1, print nothing on stdout and carry their message in
        // stderr.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(BatchInfoTest, WrongArgumentsShowTheUsage) {
    const QStringList cases[] = {
        {},
        {QStringLiteral("desconhecido")},
        {QStringLiteral("info")},
        {QStringLiteral("info"), QStringLiteral("a.etq"), QStringLiteral("b.etq")},
        {QStringLiteral("info"), QStringLiteral("a.etq"), QStringLiteral("--program-dir")},
        {QStringLiteral("info"), QStringLiteral("a.etq"), QStringLiteral("--outra")},
    };
    // The cases are no subcommand, an unknown subcommand, no file, two files, --program-dir
    // without its value, and an unknown option. Each must exit with code 2 and show the usage.
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const BatchRun run = runBatch(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Uso: veltora-batch"))) << run.err.toStdString();
    }
}

}  // namespace
