#pragma once
#include "platform/IniFile.h"

#include <QString>
#include <QStringList>

// The counters of "counters.ini" as the counters manager edits them. Every change is written to
// the file at once; nothing here deletes a counter.
class TCountersFile {
public:
    // One counter as typed in its form: the texts go to the file as they are.
    struct TFields {
        QString Name;
        QString Increment = QStringLiteral("1");
        QString Value = QStringLiteral("0");
        QString Repetitions;
        QString Mask;
    };

    TCountersFile();  // the file in the settings folder
    explicit TCountersFile(const QString &path);

    // The defined counters, in the file's order.
    const QStringList &Names() const { return FNames; }
    bool Exists(const QString &Name) const;
    // The counter's texts in the file, with the defaults of a missing key.
    TFields Read(const QString &Name) const;

    // A new counter. Raises plat::Error with the message to show when the name cannot be used,
    // is taken (ignoring case), or the increment or value is not a 32-bit integer.
    void Add(const TFields &Fields);
    // Writes an existing counter's texts; the same numeric check as Add.
    void Change(const TFields &Fields);

    // Whether a name survives a round trip through the file and resolves as a placeholder.
    static bool ValidName(const QString &Name);

private:
    static void CheckNumbers(const TFields &Fields);

    plat::IniFile FFile;
    QStringList FNames;
};
