#include "designer/model/TColorTable.h"

#include "platform/Folders.h"
#include "platform/IniFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <memory>

namespace veltora {

namespace {
const QString ColorsSection = QStringLiteral("Colors");
}

QString TColorTable::ActiveName() {
    const plat::IniFile settings(plat::settingsFile(QStringLiteral("zozedure.ini")));
    const QString section = QStringLiteral("ColorTables");
    const QString key = QStringLiteral("Active");
    // A fresh machine has no settings: the table the program folder brings is the active one.
    return settings.hasKey(section, key) ? settings.readString(section, key) : QString::fromLatin1(DefaultName);
}

const TColorTable &TColorTable::Active() {
    static std::unique_ptr<TColorTable> table;
    static QDateTime modified;
    const QString path = plat::programFile(ActiveName() + QStringLiteral(".clt"));
    const QDateTime stamp = QFileInfo(path).lastModified();
    if (!table || table->Path() != path || stamp != modified) {
        table = std::make_unique<TColorTable>(path);
        modified = stamp;
    }
    return *table;
}

TColorTable::TColorTable(const QString &path) : FPath(path) {
    const plat::IniFile file(path);
    for (const auto &[key, value] : file.sectionValues(ColorsSection)) {
        if (key.size() == 1 && !FEntries.contains(key.front().toUpper()))
            FEntries.insert(key.front().toUpper(), ParseEntry(value));
    }
}

TColorTable::Entry TColorTable::Lookup(QChar c) const { return FEntries.value(c.toUpper(), Entry{}); }

TColorTable::Entry TColorTable::ParseEntry(const QString &value) {
    Entry entry;
    const qsizetype comma = value.indexOf(u',');
    bool ok = false;
    const int color = value.left(comma < 0 ? value.size() : comma).trimmed().toInt(&ok);
    if (ok)
        entry.Color = color;
    if (comma >= 0) {
        const int style = value.mid(comma + 1).trimmed().toInt(&ok);
        if (ok)
            entry.Style = static_cast<uint8_t>(style);
    }
    return entry;
}

}  // namespace veltora
