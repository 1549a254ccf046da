#pragma once
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace veltora {

// A colour table of filing labels: a colour and a stripe style for each character "0"–"9" and
// "A"–"Z", kept in "<name>.clt" in the program folder (section "Colors").
class TColorTable {
public:
    // Stripe styles.
    enum : uint8_t { stNone = 0, stOneStripe = 1, stTwoStripes = 2 };
    struct Entry {
        int32_t Color = 0xFFFFFF;  // 0x00BBGGRR
        uint8_t Style = stNone;
    };
    // The table the settings name when they name none, and the one the program folder brings.
    static constexpr const char *DefaultName = "colortable";

    // The 36 keys in table order, "0" to "9" then "A" to "Z".
    static const QString &Keys();

    // The active table: section "ColorTables", key "Active" of "zozedure.ini" names it. Read again
    // when the name or the table file changed since the last call. A name that is not a bare name
    // gives the default table.
    static const TColorTable &Active();
    // The name of the active table, as stored.
    static QString ActiveName();
    // Throws plat::Error when the settings cannot be written.
    static void SetActiveName(const QString &name);

    // Table names are bare file names without extension: no folders, no leading dot, no control
    // characters, so a name can never lead outside the program folder.
    static bool IsBareName(const QString &name);
    // The table file of a bare name in the program folder, to read, and to write (the user's copy
    // when the program is installed).
    static QString PathOf(const QString &name);
    static QString WritablePathOf(const QString &name);
    // The names of the tables in the program folder, sorted.
    static QStringList TableNames();
    // The raw values of a table file, one per key in Keys() order, empty when missing.
    static QStringList ReadValues(const QString &path);
    // Writes key := value for each of Keys(); throws plat::Error when the file cannot be written.
    static void WriteValues(const QString &path, const QStringList &values);
    static QString FormatEntry(const Entry &entry);

    explicit TColorTable(const QString &path);

    const QString &Path() const { return FPath; }
    // The entry of a character; a character the table lacks is white without stripes.
    Entry Lookup(QChar c) const;
    // "colour[,style]": a colour that is not an integer is white, a style that is not one is 0.
    static Entry ParseEntry(const QString &value);

private:
    QString FPath;
    QHash<QChar, Entry> FEntries;
};

}  // namespace veltora
