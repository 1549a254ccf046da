#pragma once
// Rolls of labels as a catalogue holds them ("Matri" 2), in a program folder of the test's own:
// an 89 x 28 mm address label lying across its 28 mm roll (the size of a Dymo 99010), a
// 29 x 90 mm label standing as its roll feeds (the size of a Brother DK-11201), a 100 x 50 mm
// one and a 60 x 25 mm one lying across its roll.
#include "designer/printing/TLayoutManager.h"
#include "tests/dialogs/PrintReadBack.h"
#include "tests/printing/LayoutTestFixture.h"

#include <gtest/gtest.h>

namespace roll_stock {

inline const QString kAddressLabel = QStringLiteral("Rolo 99010");
inline const QString kStandingLabel = QStringLiteral("Rolo DK-11201");
inline const QString kWideLabel = QStringLiteral("Rolo 100 x 50");
inline const QString kSmallLabel = QStringLiteral("Rolo 60 x 25");

class RollCatalogue {
public:
    RollCatalogue() {
        using layout_test::record;
        QByteArray file = layout_test::header("90", "3", "Rolos de etiquetas");
        file += record(kAddressLabel.toLatin1(), "0", "0", "89", "28", "0", "0", "1", '1', '2') + "\r\n";
        file += record(kStandingLabel.toLatin1(), "0", "0", "29", "90", "0", "0", "1", '0', '2') + "\r\n";
        file += record(kWideLabel.toLatin1(), "0", "0", "100", "50", "0", "0", "1", '0', '2') + "\r\n";
        file += record(kSmallLabel.toLatin1(), "0", "0", "60", "25", "0", "0", "1", '1', '2') + "\r\n";
        FFolder.write(QStringLiteral("Layout.ini"), layout_test::kLayoutIni);
        FFolder.write(QStringLiteral("rolos.inf"), file);
        layout_test::ProgramFolder::reload();
    }

    static void select(TLayoutManager &layout, const QString &model) {
        layout.SelectCatalog(QStringLiteral("Rolos de etiquetas"));
        layout.SelectModel(model);
    }

private:
    layout_test::ProgramFolder FFolder;
};

// The first page of a PDF has the size, to the points a PDF page is given in.
inline void expectPageMm(const QString &pdf, QSizeF mm) {
    const QSizeF page = print_read_back::pageSizeMm(pdf);
    EXPECT_NEAR(page.width(), mm.width(), 0.3) << pdf.toStdString();
    EXPECT_NEAR(page.height(), mm.height(), 0.3) << pdf.toStdString();
}

}  // namespace roll_stock
