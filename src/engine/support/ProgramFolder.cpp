/*
 * Chooses between the program file's folder and the user's data folder, and finds installed
 * read-only files. Both choose and installedFile rely on installedDataFolder, whose empty result
 * means the program is not installed.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace programfolder {

QString installedDataFolder(const QString &programFileFolder)
{
    const QDir bin(programFileFolder);
    if (bin.dirName() != QStringLiteral("bin"))
        return {};
    // From "/usr/bin" this gives "/usr/share/tavlog"; cleanPath resolves the ".." in the text
    // alone.
    const QString share = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/tavlog")));
    return QFileInfo(share).isDir() ? share : QString();
}

QString choose(const QString &given, const QString &programFileFolder, const QString &userDataFolder)
{
    // A given folder wins without any check that it exists or is writable.
    if (!given.isEmpty())
        return given;
    // An installed program's folder belongs to the system, whoever runs it.
    if (!installedDataFolder(programFileFolder).isEmpty() || !QFileInfo(programFileFolder).isWritable())
        return userDataFolder;
    return programFileFolder;
}

QString userDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tavlog"));
}

QString installedFile(const QString &name)
{
    const QString installed = installedDataFolder(QCoreApplication::applicationDirPath());
    return installed.isEmpty() ? QString() : QDir(installed).filePath(name);
}

} // namespace programfolder
