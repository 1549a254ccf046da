#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace plat {

// An ini file read and written with the rules of the Windows profile functions: section and key
// names ignore case, the first matching section and key win, keys keep their file order, values
// are trimmed, lines starting with ';' are comments, a missing file reads as empty. Text is
// code page 1252. A write re-reads the file, changes one line and replaces the file through a
// temporary file and a rename, so every other line (comments, other sections) stays as it was.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString &path() const { return FPath; }
    void reload();

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    bool hasKey(const QString &section, const QString &key) const;

    QStringList sections() const;
    QStringList sectionKeys(const QString &section) const;
    // The section's keys with their values, in file order (duplicates keep their first value).
    QList<QPair<QString, QString>> sectionValues(const QString &section) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    // Several keys of one section in one write of the file.
    void writeStrings(const QString &section, const QList<QPair<QString, QString>> &values);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

private:
    struct Line {
        QString text;
        enum Kind { Other, Section, Key } kind = Other;
        QString name;   // section or key name, trimmed
        QString value;  // key value, trimmed
    };
    static Line parse(const QString &text);
    int sectionLine(const QString &section) const;  // index of the section's header, or -1
    int sectionEnd(int header) const;               // one past the section's last line
    int keyLine(int header, const QString &key) const;
    void put(const QString &section, const QString &key, const QString &value);  // in memory only
    void save() const;

    QString FPath;
    QList<Line> FLines;
    QString FEol = QStringLiteral("\r\n");
};

}  // namespace plat
