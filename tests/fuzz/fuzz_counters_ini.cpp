// "counters.ini": read by the print counters and by the counters manager; the first counter is
// taken from twice, as two labels of a print run do (every advance writes the file, so only one).
#include "designer/printing/TCountersFile.h"
#include "designer/printing/TPrintCounters.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

const QTemporaryDir &settingsFolder() {
    static QTemporaryDir dir;
    static const bool ready = [] {
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        return QDir().mkpath(plat::settingsDir());
    }();
    (void)ready;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    settingsFolder();
    const QString path = plat::settingsFile(QStringLiteral("counters.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    TPrintCounters counters;
    for (int i = 0; i < counters.Count(); ++i) counters.Exists(counters.Items(i).Name);
    if (counters.Count() > 0) {
        const QString name = counters.Items(0).Name;
        counters.TakeFormatted(name);
        counters.ResetTaken();
        counters.TakeFormatted(name);
    }
    const TCountersFile manager;
    for (const QString &name : manager.Names()) manager.Read(name);
    return 0;
}
