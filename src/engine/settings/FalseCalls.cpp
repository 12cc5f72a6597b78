/*
 * Holds a list of calls in memory and moves it to and from a text file. Both load and add trim and
 * upper-case what they take in, and lookups trim and ignore case, so spelling variants meet.
 * Changes reach the disk only through save.
 */
#include "FalseCalls.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

QString FalseCalls::fileName() const
{
    return QDir(m_settings.programdirectory()).filePath(QStringLiteral("falsecalls.txt"));
}

bool FalseCalls::load()
{
    QFile f(fileName());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringList calls;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty())
            calls << line.toUpper();
    }
    // Assigned only once the file was opened and read, so a failed open keeps the old list.
    m_calls = calls;
    return true;
}

bool FalseCalls::save() const
{
    QSaveFile f(fileName());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    for (const QString &call : m_calls)
        out << call << '\n';
    out.flush();
    return f.commit();
}

bool FalseCalls::add(const QString &call)
{
    const QString c = call.trimmed().toUpper();
    if (c.isEmpty() || m_calls.contains(c, Qt::CaseInsensitive))
        return false;
    m_calls << c;
    return true;
}

void FalseCalls::remove(const QString &call)
{
    // Drops every match, so a call the file listed twice goes completely.
    m_calls.removeIf([&call](const QString &c) { return c.compare(call.trimmed(), Qt::CaseInsensitive) == 0; });
}

bool FalseCalls::isafalsecall(const QString &hiscall) const
{
    return !m_calls.isEmpty() && m_calls.contains(hiscall.trimmed(), Qt::CaseInsensitive);
}
