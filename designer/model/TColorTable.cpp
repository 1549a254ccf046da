/*
 * Keeps filing-label colour tables as INI files with one key per character of Keys() in section
 * "Colors", and records in a settings file which table is active. Active() holds one parsed table
 * in function-local statics and parses it again when the resolved path or the file's modification
 * time no longer matches the cached ones. ReadValues and WriteValues move raw strings in Keys()
 * order for editing, while the constructor and ParseEntry turn a file into Entry values for
 * lookups.
 */
#include "designer/model/TColorTable.h"

#include "platform/Folders.h"
#include "platform/IniFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace veltora {

namespace {
const QString ColorsSection = QStringLiteral("Colors");
const QString SettingsSection = QStringLiteral("ColorTables");
const QString ActiveKey = QStringLiteral("Active");
const QString Extension = QStringLiteral(".clt");

plat::IniFile settings() { return plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini"))); }
}  // namespace

const QString &TColorTable::Keys() {
    static const QString keys = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return keys;
}

QString TColorTable::ActiveName() {
    const plat::IniFile file = settings();
    // A fresh machine has no settings: the table the program folder brings is the active one.
    return file.hasKey(SettingsSection, ActiveKey) ? file.readString(SettingsSection, ActiveKey)
                                                   : QString::fromLatin1(DefaultName);
}

void TColorTable::SetActiveName(const QString &name) { settings().writeString(SettingsSection, ActiveKey, name); }

bool TColorTable::IsBareName(const QString &name) {
    return !name.isEmpty() && !name.startsWith(u'.') && name.trimmed() == name &&
           std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control; });
}

QString TColorTable::PathOf(const QString &name) { return plat::programFile(name + Extension); }

QString TColorTable::WritablePathOf(const QString &name) { return plat::writableProgramFile(name + Extension); }

QStringList TColorTable::TableNames() {
    QStringList names;
    // Only entries matching "*.clt" are listed; chopping the extension's length leaves the name,
    // e.g. "office.clt" gives "office".
    for (const QFileInfo &file : plat::programEntries(QString(), {QStringLiteral("*.clt")}))
        names.append(file.fileName().chopped(Extension.size()));
    return names;
}

QStringList TColorTable::ReadValues(const QString &path) {
    const plat::IniFile file(path);
    QStringList values;
    // One value per key, so index i always belongs to Keys()[i] even when keys are missing from
    // the file.
    for (const QChar key : Keys())
        values.append(file.readString(ColorsSection, QString(key)));
    return values;
}

void TColorTable::WriteValues(const QString &path, const QStringList &values) {
    QList<QPair<QString, QString>> entries;
    // values.value(i) is empty past the end of a short list, so every key is still written; values
    // beyond the 36th are ignored.
    for (qsizetype i = 0; i < Keys().size(); ++i)
        entries.append({QString(Keys()[i]), values.value(i)});
    plat::IniFile(path).writeStrings(ColorsSection, entries);
}

QString TColorTable::FormatEntry(const Entry &entry) { return QStringLiteral("%1,%2").arg(entry.Color).arg(entry.Style); }

const TColorTable &TColorTable::Active() {
    static std::unique_ptr<TColorTable> table;
    static QDateTime modified;
    const QString name = ActiveName();
    // A stored name with a folder part, a leading dot or control characters is never turned into a
    // path; the default table is read instead.
    const QString path = PathOf(IsBareName(name) ? name : QString::fromLatin1(DefaultName));
    const QDateTime stamp = QFileInfo(path).lastModified();
    // Rebuilt on the first call, when the active name now resolves to another file, or when the
    // file's modification time differs from the cached one.
    if (!table || table->Path() != path || stamp != modified) {
        table = std::make_unique<TColorTable>(path);
        modified = stamp;
    }
    return *table;
}

TColorTable::TColorTable(const QString &path) : FPath(path) {
    const plat::IniFile file(path);
    for (const auto &[key, value] : file.sectionValues(ColorsSection)) {
        // Only single-character keys count, upper-cased so "a" and "A" are one key; when both
        // appear, the first one read wins.
        if (key.size() == 1 && !FEntries.contains(key.front().toUpper()))
            FEntries.insert(key.front().toUpper(), ParseEntry(value));
    }
}

TColorTable::Entry TColorTable::Lookup(QChar c) const { return FEntries.value(c.toUpper(), Entry{}); }

TColorTable::Entry TColorTable::ParseEntry(const QString &value) {
    Entry entry;
    const qsizetype comma = value.indexOf(u',');
    bool ok = false;
    // With no comma the whole value is the colour: "255, 2" gives colour 255 and style 2, "255"
    // keeps stNone, and "red" keeps white.
    const int color = value.left(comma < 0 ? value.size() : comma).trimmed().toInt(&ok);
    if (ok)
        entry.Color = color;
    if (comma >= 0) {
        // Only the low byte of the style is kept, so 258 becomes 2.
        const int style = value.mid(comma + 1).trimmed().toInt(&ok);
        if (ok)
            entry.Style = static_cast<uint8_t>(style);
    }
    return entry;
}

}  // namespace veltora
