#include "designer/printing/ContinuousPaper.h"

#include "designer/printing/TLayoutManager.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Rounding.h"

QSize ContinuousPaperSize(const TLayoutManager &Layout) {
    return ContinuousPaperSize(Layout, plat::programFile(QStringLiteral("pageovrr.ini")));
}

QSize ContinuousPaperSize(const TLayoutManager &Layout, const QString &OverridesFile) {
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
