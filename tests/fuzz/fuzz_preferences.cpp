// "zozedure.ini" of any content: the preferences and the active colour table are read from it. An
// active table name that is not a bare name must never lead to a file outside the program folder.
#include "designer/model/TColorTable.h"
#include "designer/model/TPreferences.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    static const bool ready = [] {
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir().mkpath(plat::settingsDir());
        plat::setProgramDir(dir.path());
        return true;
    }();
    (void)ready;
    {
        QFile file(plat::settingsFile(QStringLiteral("zozedure.ini")));
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const veltora::TPreferences preferences = veltora::TPreferences::Read();
    using veltora::TPreferences;
    const bool stepsRead = TPreferences::ParseNumber(preferences.SaltoH) && TPreferences::ParseNumber(preferences.SaltoV);
    if (!stepsRead && (preferences.NudgeX() != 50 || preferences.NudgeY() != 50))
        std::abort();  // both steps fall back together
    preferences.ScaleFactor();
    preferences.DefaultLinePoints();
    const QString active = veltora::TColorTable::Active().Path();
    if (!active.startsWith(plat::programDir()) || active.mid(plat::programDir().size()).contains(u'/'))
        std::abort();
    return 0;
}
