#pragma once
#include <QDir>
#include <QFileInfo>
#include <QString>

// A path from the settings: relative ones are taken from the program folder.
inline QString resolveProgramPath(const QString &programDirectory, const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir(programDirectory).filePath(path);
}

// Whether two paths name the same file: links and "." resolved when both
// exist, else compared as absolute paths.
inline bool samePath(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}
