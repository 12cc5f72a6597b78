#pragma once
#include <QDir>
#include <QString>

// A path from the settings: relative ones are taken from the program folder.
inline QString resolveProgramPath(const QString &programDirectory, const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir(programDirectory).filePath(path);
}
