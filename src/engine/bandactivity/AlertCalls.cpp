/*
 * Holds a list of call patterns, matches calls against it and keeps it in a text file. load()
 * normalises what it reads; setItems() and save() take the entries as they are.
 */
#include "AlertCalls.h"
#include "core/TextHelpers.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

bool AlertCalls::matches(const QString &call) const
{
    if (call.isEmpty())
        return false;
    for (const QString &entry : m_items)
        if (!entry.isEmpty() && wildmatch(entry, call, true))
            return true;
    return false;
}

bool AlertCalls::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // A list file is a handful of calls; anything huge is not one.
    constexpr qint64 kMaxBytes = 1 << 20;
    QStringList items;
    const QStringList lines = QString::fromUtf8(file.read(kMaxBytes)).split(u'\n');
    for (const QString &line : lines) {
        const QString entry = line.trimmed().toUpper().left(20);
        if (!entry.isEmpty())
            items.append(entry);
    }
    m_items = items;
    return true;
}

bool AlertCalls::save(const QString &path) const
{
    // No entries means no file; having none to delete counts as success.
    if (m_items.isEmpty())
        return !QFile::exists(path) || QFile::remove(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString &entry : m_items)
        out << entry << '\n';
    // Empties the stream's buffer into the file; without it commit() could put an incomplete file
    // in place.
    out.flush();
    return file.commit();
}

QString AlertCalls::fileName(bool bandLists, const QString &band, const QString &listFile)
{
    return bandLists ? QStringLiteral("Alertcalls_") + band + QStringLiteral(".txt") : listFile;
}
