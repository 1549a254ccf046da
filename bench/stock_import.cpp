// Times the import of the free peer's whole folder of label templates into the user catalogue, and
// the windows that list stocks once the catalogue holds 2,500 of them: the new-document wizard and
// the page set-up's families and models, against the program's catalogue alone.
//   bench-stock-import [RUNS] [FOLDER]
#include "designer/dialogs/TInitAssist.h"
#include "designer/dialogs/TfrmCfgEti.h"
#include "designer/printing/LabelTemplateReader.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/UserStockCatalog.h"
#include "platform/Folders.h"
#include "platform/SaveFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Figures {
    double best = 0, median = 0, worst = 0;
};

Figures time(int runs, const std::function<void()> &work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

void print(const char *what, const Figures &f) {
    std::printf("%-52s best %8.1f ms  median %8.1f ms  max %8.1f ms\n", what, f.best, f.median, f.worst);
}

void openWizard() {
    veltora::TInitAssist wizard;
    wizard.Fill(veltora::TInitAssist::kTemplates | veltora::TInitAssist::kBlankPage | veltora::TInitAssist::kStockFamilies);
    wizard.show();
    QTest::qWaitForWindowExposed(&wizard);
    QApplication::processEvents();
}

// The page set-up opened, then the family with the most models chosen: its models fill the list.
void openPageSetUp(const QString &family) {
    veltora::TfrmCfgEti setUp;
    setUp.show();
    QTest::qWaitForWindowExposed(&setUp);
    auto *families = setUp.findChild<QComboBox *>(QStringLiteral("cbTipo"));
    families->setCurrentIndex(families->findText(family));
    QApplication::processEvents();
}

// Every model whose family, model or description holds the text, as the batch tool's search
// looks through the catalogue.
int search(const QString &text) {
    int found = 0;
    for (const TDocTypeInfo &family : StockCatalog()) {
        if (!family.Imported) continue;
        for (const TImportedStock &s : *family.Imported)
            if (s.Family.contains(text, Qt::CaseInsensitive) || s.Model.contains(text, Qt::CaseInsensitive) ||
                s.Description.contains(text, Qt::CaseInsensitive))
                ++found;
    }
    return found;
}

QString largestFamily() {
    QString name;
    qsizetype most = -1;
    for (const TDocTypeInfo &family : StockCatalog())
        if (family.Imported && family.Imported->size() > most) {
            most = family.Imported->size();
            name = family.Name;
        }
    return name;
}

void catalogueFigures(const char *label, int runs) {
    RefreshStockCatalog();
    qsizetype models = 0;
    for (const TDocTypeInfo &family : StockCatalog()) models += family.Imported ? family.Imported->size() : 0;
    std::printf("-- %s: %lld families, %lld imported models\n", label, static_cast<long long>(StockCatalog().size()),
                static_cast<long long>(models));
    print("catalogue built again (program files + user file)", time(runs, [] { RefreshStockCatalog(); }));
    print("new-document wizard shown", time(runs, openWizard));
    const QString family = largestFamily();
    if (!family.isEmpty()) {
        print(qPrintable(QStringLiteral("page set-up shown, family \"%1\" chosen").arg(family)),
              time(runs, [&] { openPageSetUp(family); }));
        int found = 0;
        print("search \"address\" through every model", time(runs, [&] { found = search(QStringLiteral("address")); }));
        std::printf("   (%d models found)\n", found);
    }
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : PeerTemplateFolder();
    if (folder.isEmpty()) {
        std::fprintf(stderr, "the peer's templates are not installed (Debian package glabels-data); give a folder\n");
        return 1;
    }
    // A copy of the program folder's catalogue, so the user catalogue written here is a scratch one.
    QTemporaryDir program;
    const QDir build(plat::programDir());
    for (const QString &name : build.entryList({QStringLiteral("*.inf"), QStringLiteral("Layout.ini")}, QDir::Files))
        QFile::copy(build.filePath(name), QDir(program.path()).filePath(name));
    plat::setProgramDir(program.path());

    catalogueFigures("the program's catalogue alone", runs);

    TTemplateImport import;
    print("peer's folder read", time(runs, [&] { import = ReadLabelTemplates({folder}); }));
    print("peer's folder read and taken into the user catalogue", time(runs, [&] {
              QFile::remove(UserStockCatalogFile());
              SaveImport(ReadLabelTemplates({folder}));
          }));
    std::printf("   (%lld models imported, %lld ignored, %lld notes)\n", static_cast<long long>(import.Stocks.size()),
                static_cast<long long>(import.Ignored.size()), static_cast<long long>(import.Notes.size()));

    // 2,500 stocks: the peer's, and copies of them under brands of their own for the rest.
    TImportedStockList stocks = ReadUserStocks();
    for (qsizetype i = 0; stocks.size() < 2500; ++i) {
        TImportedStock copy = import.Stocks[i % import.Stocks.size()];
        copy.Family = QStringLiteral("Marca %1").arg(i % 20);
        copy.Model += QStringLiteral("-%1").arg(i);
        stocks.append(copy);
    }
    TTemplateImport all;
    all.Stocks = stocks;
    QFile::remove(UserStockCatalogFile());
    SaveImport(all);
    catalogueFigures("the program's catalogue and 2,500 imported stocks", runs);
    return 0;
}
