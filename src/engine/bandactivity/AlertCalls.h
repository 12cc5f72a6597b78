#pragma once
#include <QString>
#include <QStringList>

// The alert call list: calls or prefixes, "*" for any one character, kept in
// a text file of the data folder, one entry a line.
class AlertCalls
{
public:
    const QStringList &items() const { return m_items; }
    void setItems(QStringList items) { m_items = std::move(items); }

    // True when an entry matches the call, the entry being allowed to be a
    // prefix of it (VK5* matches VK5ABC).
    bool matches(const QString &call) const;

    // Reads the file when it exists; false (and the list unchanged) otherwise.
    bool load(const QString &path);
    // Writes the entries, or deletes the file when there are none.
    bool save(const QString &path) const;

    // "Alertcalls_20.txt" with band lists on, else "Alertcalllist.txt".
    // The list's file in the data folder: the band's own with band lists,
    // else `listFile` (the settings' one).
    static QString fileName(bool bandLists, const QString &band, const QString &listFile);

private:
    QStringList m_items;
};
