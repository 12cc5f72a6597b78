#pragma once
#include <QString>

// Where the program keeps its settings, logs and data folders, and where it
// finds its read-only files (help, default sounds).
namespace programfolder {

// The folder of the installed read-only files: "../share/tavlog" beside the
// program file's "bin" folder when it exists; empty otherwise (a build folder).
QString installedDataFolder(const QString &programFileFolder);

// The program folder: `given` (the command line's) when set; else the
// program file's folder, unless the program is installed or that folder
// cannot be written, in which case `userDataFolder`.
QString choose(const QString &given, const QString &programFileFolder, const QString &userDataFolder);

// The user's own data folder for the program ("~/.local/share/tavlog").
QString userDataFolder();

// Where a file the program ships (`name`: "help/index.html", "Sounds") is
// found when the program is installed; empty for a program in a build folder.
QString installedFile(const QString &name);

} // namespace programfolder
