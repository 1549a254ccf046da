/*
 * Turns one INI section into a gapless record layout: each key except FileCode becomes a field
 * starting where the previous one ended. RecordLength, IndexOf and ListsShape answer from those
 * fields and the FileCode text.
 */
#include "designer/printing/TLayoutObj.h"

#include "platform/IniFile.h"

std::shared_ptr<TLayoutObj> TLayoutObj::FromSection(const plat::IniFile &ini, const QString &section) {
    auto layout = std::make_shared<TLayoutObj>();
    qint64 offset = 0;
    for (const auto &[key, value] : ini.sectionValues(section)) {
        if (key.compare(QLatin1String("FileCode"), Qt::CaseInsensitive) == 0) {
            layout->FileCode = value;
            continue;
        }
        bool ok = false;
        const uint width = value.toUInt(&ok);
        // A width such as 70000, or text that is not a number, gives 0, so the field keeps its
        // name and the next field starts at the same offset.
        const int w = ok && width <= 0xFFFF ? int(width) : 0;
        layout->Fields.append(Field{key, offset, w});
        offset += w;
    }
    return layout;
}

qint64 TLayoutObj::RecordLength() const {
    return Fields.isEmpty() ? 0 : Fields.last().Offset + Fields.last().Width;
}

int TLayoutObj::IndexOf(const QString &key) const {
    for (int i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool TLayoutObj::ListsShape(int shape) const {
    const QString text = QString::number(shape);
    const QStringList items = FileCode.split(QLatin1Char(','));
    // Items are compared whole and untrimmed: shape 5 matches "3,5" but not "3, 5" or "15".
    return items.contains(text);
}
