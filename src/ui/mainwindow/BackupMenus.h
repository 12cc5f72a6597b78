#pragma once
#include <QObject>

class Backups;
class TForm1;

// The main window's Tools › Backups and Tools › Restore menus and Tools ›
// "Restore log from backup"; the wait cursor while a backup runs.
class BackupMenus : public QObject
{
    Q_OBJECT
public:
    BackupMenus(Backups &backups, TForm1 &main);

signals:
    // Backups › "Set which files": the settings window at the page with the copy mode.
    void settingsPageRequested(int page);

private:
    Backups &m_backups;
};
