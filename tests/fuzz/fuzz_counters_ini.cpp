// "counters.ini": read by the print counters and by the counters manager, then taken from and
// changed as a print run and the manager do.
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
    for (int i = 0; i < counters.Count() && i < 20; ++i) {
        const QString name = counters.Items(i).Name;
        counters.ResetTaken();
        counters.TakeFormatted(name);
        counters.TakeFormatted(name);
    }
    TCountersFile manager;
    for (const QString &name : manager.Names()) {
        TCountersFile::TFields fields = manager.Read(name);
        try {
            manager.Change(fields);
        } catch (const std::exception &) {
        }
    }
    try {
        manager.Add({QStringLiteral("Novo"), QStringLiteral("1"), QStringLiteral("0"), QString(), QString()});
    } catch (const std::exception &) {
    }
    return 0;
}
