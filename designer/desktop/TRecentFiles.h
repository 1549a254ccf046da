#pragma once
#include <QString>
#include <QStringList>

namespace veltora {

// The recent-files list: ten paths in section "MRU" of "zozedure.ini", Item0 the most recent.
// Each call reads the file afresh, since other windows write the same file.
class TRecentFiles {
public:
    static constexpr int Count = 10;

    TRecentFiles();
    explicit TRecentFiles(QString iniPath);

    // The ten entries in key order; an empty string is an empty entry.
    QStringList Items() const;
    // Puts Path first, removing an older entry of it; the tenth entry falls out.
    void Add(const QString &path);
    // Removes the first entry equal to Path (case-sensitive) and moves the later ones up.
    void Remove(const QString &path);

private:
    QString FPath;
};

}  // namespace veltora
