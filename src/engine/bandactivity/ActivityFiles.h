#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class BandActivity;
class Clock;
class DebugSink;
class Dialogs;
class Settings;

// The band activity window's file commands: captures of one call, the
// activity and recent-calls tables as comma text, the plain lists and the
// ignore list. Names are offered in the data folder; every outcome is told
// through the engine's dialogs.
class ActivityFiles
{
public:
    struct Deps
    {
        Settings &settings;
        const Clock &clock;
        Dialogs &dialogs;
        DebugSink &debug;
        BandActivity &band;
    };
    explicit ActivityFiles(const Deps &deps);

    QString dataFolder() const;
    // Today as the file names carry it: the program's dates hold "/".
    QString dateForFiles() const;

    // "Extract and save data from" a call; the call cannot leave the folder.
    void extractAndSave(const QString &call);
    // "Save to file" / "Load from file" of the band activity table.
    void saveActivity();
    bool loadActivity();
    // "Save list to file" / "Load list from file" of the recent calls table.
    void saveRecentCalls();
    bool loadRecentCalls();
    // A plain list, one item a line, as date + suffix in the data folder.
    void saveList(const QStringList &items, const QString &suffix);

    // "Ingnorecallslist.txt" in the data folder.
    void loadIgnoreList();
    void saveIgnoreList();

private:
    QString pathFor(const QString &name) const;
    // Asks for a comma-text file and reads it; false when cancelled or unreadable (reported).
    bool askAndRead(const QString &caption, QList<QStringList> &rows);
    void reportError(const QString &path, const QString &error);
    void reportSaved(const QString &path);

    QColor errorColour() const;

    Deps m;
};
