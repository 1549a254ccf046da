// veltora-batch stocks: the catalogue a user can choose from, one JSON object per stock model, and
// the import of label templates into the user catalogue.
#include "tests/tools/BatchRun.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Holds an Avery sheet in inches on US-Letter, a Dymo label in millimetres with size Other, and a
// third template on a page size the import reports as unknown and skips.
const QByteArray kTemplates = R"x(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Avery" part="5160" size="US-Letter" _description="Address Labels">
    <Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in">
      <Layout nx="3" ny="10" x0="0.15625in" y0="0.5in" dx="2.78125in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Dymo" part="99010" size="Other" width="28mm" height="89mm" _description="Address Labels">
    <Label-rectangle id="0" width="28mm" height="89mm"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle>
  </Template>
  <Template brand="Dymo" part="1" size="Legal-Folio"><Label-rectangle width="1in" height="1in"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle></Template>
</Glabels-templates>
)x";

// Reads one JSON object per output line and skips blank lines. A line that is not valid JSON
// becomes an empty object.
QList<QJsonObject> objects(const QByteArray &out) {
    QList<QJsonObject> list;
    for (const QByteArray &line : out.split('\n'))
        if (!line.isEmpty()) list.append(QJsonDocument::fromJson(line).object());
    return list;
}

class BatchStocks : public ::testing::Test {
protected:
    // The template file goes into its own folder, and an empty temporary folder serves as the
    // program folder, so anything the import writes lands there.
    void SetUp() override {
        testing_support::writeFile(FTemplates.filePath("rolos-e-folhas.xml"), kTemplates);
        FProgram = FProgramDir.path();
    }
    BatchRun stocks(QStringList args) const {
        return runBatch(QStringList{QStringLiteral("stocks"), QStringLiteral("--program-dir"), FProgram} + args);
    }
    QTemporaryDir FTemplates, FProgramDir;
    QString FProgram;
};

TEST_F(BatchStocks, ImportsAFolderAndListsWhatCameIn) {
    const BatchRun import = stocks({QStringLiteral("--import"), FTemplates.path()});
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    const QStringList lines = QString::fromUtf8(import.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    // Of the three templates, two come in and the Legal-Folio one is ignored, and the next line
    // gives the reason.
    EXPECT_EQ(lines[0], QStringLiteral("2 modelos importados, 1 ignorados"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("tamanho de página desconhecido: Legal-Folio"))) << lines[1].toStdString();
    // Only the user catalogue's file was written into the program folder.
    EXPECT_EQ(QDir(FProgram).entryList(QDir::Files), QStringList{QStringLiteral("impressos-importados.json")});

    const BatchRun all = stocks({});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    const QList<QJsonObject> listed = objects(all.out);
    ASSERT_EQ(listed.size(), 2);
    const QJsonObject avery = listed[0];
    EXPECT_EQ(avery.value("family").toString(), QStringLiteral("Avery"));
    EXPECT_EQ(avery.value("model").toString(), QStringLiteral("5160"));
    EXPECT_EQ(avery.value("description").toString(), QStringLiteral("Address Labels"));
    // 215.9 by 279.4 mm is US-Letter. The label is 2.625 in × 25.4 = 66.675 mm wide and 1 in =
    // 25.4 mm high.
    EXPECT_DOUBLE_EQ(avery.value("pageWidth").toDouble(), 215.9);
    EXPECT_DOUBLE_EQ(avery.value("pageHeight").toDouble(), 279.4);
    EXPECT_DOUBLE_EQ(avery.value("labelWidth").toDouble(), 66.675);
    EXPECT_DOUBLE_EQ(avery.value("labelHeight").toDouble(), 25.4);
    EXPECT_EQ(avery.value("columns").toInt(), 3);
    EXPECT_EQ(avery.value("rows").toInt(), 10);
    EXPECT_FALSE(avery.value("continuous").toBool());
    const QJsonObject dymo = listed[1];
    EXPECT_EQ(dymo.value("model").toString(), QStringLiteral("99010"));
    // The one-by-one Dymo template lists as continuous, with the label 89 mm wide on a page 28 mm
    // wide: the template's width and height swapped.
    EXPECT_TRUE(dymo.value("continuous").toBool());
    EXPECT_DOUBLE_EQ(dymo.value("labelWidth").toDouble(), 89);
    EXPECT_DOUBLE_EQ(dymo.value("pageWidth").toDouble(), 28);

    // Matching ignores case and hits family, description or part of a model. "dymo" finds only the
    // imported Dymo, "ADDRESS" finds both descriptions, "516" finds a model, and text found
    // nowhere lists nothing with exit code 0.
    const struct {
        QString search;
        QStringList models;
    } searches[] = {{QStringLiteral("dymo"), {QStringLiteral("99010")}},
                    {QStringLiteral("ADDRESS"), {QStringLiteral("5160"), QStringLiteral("99010")}},
                    {QStringLiteral("516"), {QStringLiteral("5160")}},
                    {QStringLiteral("nada disso"), {}}};
    for (const auto &s : searches) {
        const BatchRun found = stocks({QStringLiteral("--search"), s.search});
        EXPECT_EQ(found.exitCode, 0);
        QStringList models;
        for (const QJsonObject &o : objects(found.out)) models.append(o.value("model").toString());
        EXPECT_EQ(models, s.models) << s.search.toStdString();
    }
}

TEST_F(BatchStocks, ListsTheProgramsCatalogueFirst) {
    // With no --program-dir, the listing must hold more than 700 models, each with a family and a
    // positive label width.
    const BatchRun programOnly = runBatch({QStringLiteral("stocks")});
    ASSERT_EQ(programOnly.exitCode, 0) << programOnly.err.toStdString();
    const QList<QJsonObject> listed = objects(programOnly.out);
    EXPECT_GT(listed.size(), 700);
    for (const QJsonObject &o : listed) {
        EXPECT_FALSE(o.value("family").toString().isEmpty());
        EXPECT_GT(o.value("labelWidth").toDouble(), 0) << o.value("model").toString().toStdString();
    }
    // The build's folder keeps no user catalogue: a copy of its catalogue takes the import.
    for (const QString &name : QDir(testing_support::programDir()).entryList({QStringLiteral("*.inf"), QStringLiteral("Layout.ini")}))
        QFile::copy(QDir(testing_support::programDir()).filePath(name), QDir(FProgram).filePath(name));
    // Imports a single file rather than a folder.
    ASSERT_EQ(stocks({QStringLiteral("--import"), FTemplates.filePath("rolos-e-folhas.xml")}).exitCode, 0);
    const QList<QJsonObject> both = objects(stocks({}).out);
    // The import appends exactly its two models after the program's list, which stays unchanged
    // and in the same order, with the Dymo last as in the file.
    ASSERT_EQ(both.size(), listed.size() + 2);
    EXPECT_EQ(both.mid(0, listed.size()), listed);
    EXPECT_EQ(both.last().value("model").toString(), QStringLiteral("99010"));
}

TEST_F(BatchStocks, AMissingSourceIsNamed) {
    // A path that does not exist gives exit code 1 and a message naming that path.
    const BatchRun r = stocks({QStringLiteral("--import"), FTemplates.filePath("nao-existe.xml")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Arquivo ou pasta não encontrado: ") + FTemplates.filePath("nao-existe.xml")));
    // Passing --import and --search together is a usage error with exit code 2.
    const BatchRun both = stocks({QStringLiteral("--import"), FTemplates.path(), QStringLiteral("--search"), QStringLiteral("x")});
    EXPECT_EQ(both.exitCode, 2);
}

}  // namespace
