#pragma once
#include <QString>

namespace plat {

// The program folder: where the running executable lies, holding the stock catalogue, images,
// colour tables and record files. Always ends with '/'. Tests and the batch tool may replace it.
QString programDir();
void setProgramDir(const QString &dir);

// The file of that name inside the program folder, matched without regard to case (the files
// come from a system where names ignore case). When nothing matches, the name joined as given.
QString programFile(const QString &relativeName);

// The settings folder, $XDG_CONFIG_HOME/Brevant/ (default ~/.config/Brevant/), ending with '/'.
// It is created when a file is first written into it (the ini layer's writes make the folder).
QString settingsDir();
QString settingsFile(const QString &name);

}  // namespace plat
