#include "designer/printing/ContinuousPaper.h"

#include "designer/printing/TLayoutManager.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Rounding.h"

#include <cstdlib>

namespace {

// Drivers give their sizes in points or inches: a listed paper this close to the label, in
// tenths of a millimetre each way, is the label's size.
constexpr int kSameSize = 5;

QSize rollPaperSize(const TLayoutManager &Layout) {
    const auto tenths = [](double mm) { return plat::roundInt(std::clamp(mm, -1e6, 1e6) * 10); };
    const QSize label(tenths(Layout.LabelWidth), tenths(Layout.LabelHeight));
    return Layout.Landscape != 0 ? label.transposed() : label;
}

}  // namespace

QSize ContinuousPaperSize(const TLayoutManager &Layout) {
    return ContinuousPaperSize(Layout, plat::programFile(QStringLiteral("pageovrr.ini")));
}

QSize ContinuousPaperSize(const TLayoutManager &Layout, const QString &OverridesFile) {
    if (Layout.IsRoll()) return rollPaperSize(Layout);
    const plat::IniFile overrides(OverridesFile);
    const QString family = Layout.CatalogName().trimmed();
    const QString model = QString::number(Layout.RecordIndex);
    const double row = Layout.LabelHeight + Layout.RowGap;
    double length = row;
    if (overrides.hasKey(family, model)) {
        bool ok = false;
        const int rows = overrides.readString(family, model).toInt(&ok);
        // A page of more rows than a sheet could ever hold is a broken file, not a stock.
        length = (ok ? std::clamp(rows, -1000, 1000) : 1) * row;
    }
    return QSize(plat::roundInt(std::clamp(Layout.SheetWidth(), -1e6, 1e6) * 10),
                 plat::roundInt(std::clamp(length, -1e6, 1e6) * 10));
}

void ChooseRollPaper(const TLayoutManager &Layout, const QList<plat::PrinterPaper> &Papers,
                     plat::PrinterSettings &Settings) {
    const QSize size = rollPaperSize(Layout);
    Settings.paperCode = plat::kPaperUser;
    Settings.paperWidth = size.width();
    Settings.paperHeight = size.height();
    Settings.orientation = Layout.Landscape != 0 ? 2 : 1;
    int nearest = 2 * kSameSize + 1;
    for (const plat::PrinterPaper &paper : Papers) {
        const int dw = std::abs(paper.width - size.width()), dh = std::abs(paper.height - size.height());
        if (dw > kSameSize || dh > kSameSize || dw + dh >= nearest) continue;
        nearest = dw + dh;
        Settings.paperCode = paper.code;
        Settings.paperWidth = paper.width;
        Settings.paperHeight = paper.height;
    }
}
