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

// The ".adi" name under which records imported from another file are saved:
// the file's own name with ".adi", numbered ("-1", "-2"…) past any log that
// exists, so a save never replaces one.
inline QString freeAdiName(const QString &importedPath)
{
    const QFileInfo info(importedPath);
    const QString base = info.dir().filePath(info.completeBaseName());
    QString name = base + QStringLiteral(".adi");
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("-%1.adi").arg(n);
    return name;
}

// A window's own settings file beside the program's: "tavlog.ini" with
// `suffix` ("-WAS.ini", "-2logs.ini") in place of ".ini".
inline QString companionSettingsFile(const QString &programSettingsFile, const QString &suffix)
{
    QString name = programSettingsFile;
    if (name.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
        name.chop(4);
    return name + suffix;
}
