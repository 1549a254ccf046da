#pragma once
#include <QChar>
#include <QHash>
#include <QString>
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

    // The active table: section "ColorTables", key "Active" of "zozedure.ini" names it. Read again
    // when the name or the table file changed since the last call.
    static const TColorTable &Active();
    // The name of the active table.
    static QString ActiveName();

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
