/*
 * Keeps the ini file as a list of parsed lines that also hold each line's original text, so a save
 * writes back every untouched line as it was. Reads search that list for the first section and key
 * whose name matches without regard to case. Each write method first reloads from disk, then edits
 * the list in memory through put or a removal, then saves through writeFileAtomically. This order
 * keeps changes that others made since the last read.
 */
#include "platform/IniFile.h"

#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/SaveFile.h"

#include <QFile>
#include <QSet>

namespace plat {

IniFile::IniFile(QString path) : FPath(std::move(path)) { reload(); }

IniFile::Line IniFile::parse(const QString &text) {
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    // A header without ']' still names a section: the rest of the line after '[' is taken.
    if (t.startsWith(QLatin1Char('[')) ) {
        const int close = t.indexOf(QLatin1Char(']'));
        line.kind = Line::Section;
        line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    } else if (!t.startsWith(QLatin1Char(';'))) {
        const int eq = t.indexOf(QLatin1Char('='));
        // eq > 0 requires a non-empty key name. A line that starts with '=' or has no '=' stays
        // Other and is kept only as text.
        if (eq > 0) {
            line.kind = Line::Key;
            line.name = t.left(eq).trimmed();
            line.value = t.mid(eq + 1).trimmed();
        }
    }
    return line;
}

void IniFile::reload() {
    FLines.clear();
    QFile f(FPath);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QString text = fromCp1252(f.readAll());
    // CRLF is used when the file has it, and also for a file with no newline at all, such as a
    // missing or one-line file. Only a file with LF and no CRLF keeps LF.
    FEol = text.contains(QLatin1String("\r\n")) || !text.contains(QLatin1Char('\n'))
                ? QStringLiteral("\r\n")
                : QStringLiteral("\n");
    QStringList rows = text.split(QLatin1Char('\n'));
    // Text that ends with a newline splits into a trailing empty row, which would otherwise add a
    // blank line on each save.
    if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
    for (QString &row : rows) {
        if (row.endsWith(QLatin1Char('\r'))) row.chop(1);
        FLines.append(parse(row));
    }
}

int IniFile::sectionLine(const QString &section) const {
    for (int i = 0; i < FLines.size(); ++i)
        if (FLines[i].kind == Line::Section && FLines[i].name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IniFile::sectionEnd(int header) const {
    // A section runs to the next header or to the end of the file, so the blank and comment lines
    // inside it belong to it.
    int i = header + 1;
    while (i < FLines.size() && FLines[i].kind != Line::Section) ++i;
    return i;
}

int IniFile::keyLine(int header, const QString &key) const {
    if (header < 0) return -1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (FLines[i].kind == Line::Key && FLines[i].name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const {
    const int k = keyLine(sectionLine(section), key);
    return k < 0 ? def : FLines[k].value;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const {
    bool ok = false;
    // A missing key reads as an empty string, which fails toInt, so def is returned; "12x" also
    // gives def.
    const int v = readString(section, key).toInt(&ok);
    return ok ? v : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const {
    // Any non-zero integer reads as true; a value that is not a number falls back to def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::hasKey(const QString &section, const QString &key) const {
    return keyLine(sectionLine(section), key) >= 0;
}

QStringList IniFile::sections() const {
    QStringList out;
    for (const Line &l : FLines)
        if (l.kind == Line::Section && !out.contains(l.name, Qt::CaseInsensitive)) out.append(l.name);
    return out;
}

QList<QPair<QString, QString>> IniFile::sectionValues(const QString &section) const {
    QList<QPair<QString, QString>> out;
    const int header = sectionLine(section);
    if (header < 0) return out;
    QSet<QString> seen;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const Line &l = FLines[i];
        if (l.kind != Line::Key) continue;
        const QString folded = l.name.toLower();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        out.append({l.name, l.value});
    }
    return out;
}

QStringList IniFile::sectionKeys(const QString &section) const {
    QStringList out;
    for (const auto &kv : sectionValues(section)) out.append(kv.first);
    return out;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) {
    reload();
    put(section, key, value);
    save();
}

void IniFile::writeStrings(const QString &section, const QList<QPair<QString, QString>> &values) {
    reload();
    for (const auto &[key, value] : values) put(section, key, value);
    save();
}

void IniFile::put(const QString &section, const QString &key, const QString &value) {
    const QString text = key + QLatin1Char('=') + value;
    int header = sectionLine(section);
    if (header < 0) {
        // A new section is set apart from earlier content by one blank line, unless the file
        // already ends with a blank line.
        if (!FLines.isEmpty() && !FLines.last().text.trimmed().isEmpty()) FLines.append(parse(QString()));
        FLines.append(parse(QLatin1Char('[') + section + QLatin1Char(']')));
        FLines.append(parse(text));
    } else if (const int k = keyLine(header, key); k >= 0) {
        // The whole line is rewritten as key=value in the caller's spelling of the key, so its old
        // spacing is dropped.
        FLines[k] = parse(text);
    } else {
        // After the section's last non-blank line, so a blank separator stays before the next one.
        int at = sectionEnd(header);
        while (at > header + 1 && FLines[at - 1].text.trimmed().isEmpty()) --at;
        FLines.insert(at, parse(text));
    }
}

void IniFile::writeInteger(const QString &section, const QString &key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value) {
    writeInteger(section, key, value ? 1 : 0);
}

void IniFile::deleteKey(const QString &section, const QString &key) {
    reload();
    const int k = keyLine(sectionLine(section), key);
    if (k < 0) return;
    FLines.removeAt(k);
    save();
}

void IniFile::eraseSection(const QString &section) {
    reload();
    const int header = sectionLine(section);
    if (header < 0) return;
    // Removes the header and every line up to the next header, including trailing blank lines and
    // comments.
    FLines.remove(header, sectionEnd(header) - header);
    save();
}

void IniFile::save() const {
    QString text;
    // Every line gets FEol, the last one included.
    for (const Line &l : FLines) text += l.text + FEol;
    writeFileAtomically(FPath, toCp1252(text));
}

}  // namespace plat
