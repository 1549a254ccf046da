// "pageovrr.ini": the rows per page of continuous stock, read for any text.
#include "designer/printing/ContinuousPaper.h"
#include "designer/printing/TLayoutManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

// The file is rewritten in one static temporary folder on every run; if it cannot be opened, the
// run is skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pageovrr.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    TLayoutManager layout;
    layout.Continuous = 1;
    layout.Columns = 2;
    layout.LabelWidth = 88.9;
    layout.LabelHeight = 23.8;
    layout.RowGap = 1.6;
    // Models 0 to 3 are tried with the same fixed label geometry. Any height outside ±10,000,000
    // traps, catching overflowed or runaway results.
    for (int model = 0; model < 4; ++model) {
        layout.RecordIndex = model;
        const QSize size = ContinuousPaperSize(layout, path);
        if (size.height() < -10000000 || size.height() > 10000000) __builtin_trap();
    }
    return 0;
}
