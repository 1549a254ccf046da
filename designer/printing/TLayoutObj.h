#pragma once
#include <QList>
#include <QString>
#include <memory>

namespace plat {
class IniFile;
}

// One record layout of "Layout.ini": the fields of a catalogue record, in order, without gaps.
// "FileCode" lists the shape codes of the catalogue files read with it.
class TLayoutObj {
public:
    struct Field {
        QString Name;
        qint64 Offset = 0;
        int Width = 0;
    };

    // Reads one section in key order; a width that is not a 16-bit unsigned integer is 0.
    static std::shared_ptr<TLayoutObj> FromSection(const plat::IniFile &ini, const QString &section);

    QString FileCode;
    QList<Field> Fields;

    // End of the last field: the record's length without its line end.
    qint64 RecordLength() const;
    // Index of the field with that key (case ignored), -1 when none.
    int IndexOf(const QString &key) const;
    // True when one comma-separated item of FileCode is exactly the shape's decimal text.
    bool ListsShape(int shape) const;
};
