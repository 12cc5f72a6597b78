#pragma once
#include <QString>
#include <QStringList>

class Settings;

// The operator's list of calls that decoders invent (a false decode that
// looks like a call): the band activity leaves them out. Kept one call a
// line in "falsecalls.txt" in the program folder.
class FalseCalls
{
public:
    explicit FalseCalls(const Settings &settings) : m_settings(settings) {}
    QString fileName() const;

    const QStringList &calls() const { return m_calls; }
    // Replaces the list by the file's lines; a missing file leaves it as it is.
    bool load();
    // Writes the list over the file; false when it cannot be written.
    bool save() const;
    // Adds the call in upper case unless the list holds it already; true when added.
    bool add(const QString &call);
    void remove(const QString &call);
    void clear() { m_calls.clear(); }

    // A whole-call match without regard to case; false while the list is empty.
    bool isafalsecall(const QString &hiscall) const;

private:
    const Settings &m_settings;
    QStringList m_calls;
};
