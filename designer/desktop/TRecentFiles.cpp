/*
 * Keeps the list as keys Item0 to Item9 in one ini section, opening the file anew for every read
 * and every write. Remove moves the entries after the match up one and blanks Item9. Add first
 * removes the path, rereads, moves every entry down one and writes the path to Item0.
 */
#include "designer/desktop/TRecentFiles.h"

#include "platform/Folders.h"
#include "platform/IniFile.h"

namespace veltora {

namespace {
const QString Section = QStringLiteral("MRU");
QString key(int k) { return QStringLiteral("Item") + QString::number(k); }
}  // namespace

TRecentFiles::TRecentFiles() : FPath(plat::settingsFile(QStringLiteral("zozedure.ini"))) {}

TRecentFiles::TRecentFiles(QString iniPath) : FPath(std::move(iniPath)) {}

QStringList TRecentFiles::Items() const {
    const plat::IniFile ini(FPath);
    QStringList items;
    for (int k = 0; k < Count; ++k) items << ini.readString(Section, key(k));
    return items;
}

void TRecentFiles::Remove(const QString &path) {
    // An empty string marks an empty entry, so an empty path is never searched for or stored.
    if (path.isEmpty()) return;
    const QStringList items = Items();
    const int at = items.indexOf(path);
    if (at < 0) return;
    plat::IniFile ini(FPath);
    // Example: removing the entry at Item3 copies Item4–Item9 into Item3–Item8, and Item9 is then
    // emptied.
    for (int k = at; k < Count - 1; ++k) ini.writeString(Section, key(k), items[k + 1]);
    ini.writeString(Section, key(Count - 1), QString());
}

void TRecentFiles::Add(const QString &path) {
    if (path.isEmpty()) return;
    Remove(path);
    const QStringList items = Items();
    plat::IniFile ini(FPath);
    // The list is reread after Remove so the shift works on the list without the older copy. Item8
    // overwrites Item9, so the last entry is lost.
    for (int k = Count - 1; k > 0; --k) ini.writeString(Section, key(k), items[k - 1]);
    ini.writeString(Section, key(0), path);
}

}  // namespace veltora
