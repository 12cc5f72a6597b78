#pragma once
#include <QSaveFile>
#include <QStringList>

// A list kept as a text file, one entry a line in UTF-8: replaced whole or
// not at all.
inline bool writeLinesFile(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines)
        file.write((line + u'\n').toUtf8());
    return file.commit();
}
