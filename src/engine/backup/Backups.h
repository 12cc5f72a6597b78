#pragma once
#include "settings/SettingsKeyNames.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class DebugSink;
class Dialogs;
class LogBook;
class MainTimer;
class Settings;
class QColor;

// Copies of the station's data outside its working folders: the log file to
// one backup file, and the data folders file by file to backup folders. Run
// from the Tools menu, and on their own at program close, after each logged
// QSO, when the QSL card library or the WAS window closes, and at start-up
// (the restore). Every copy goes through a temporary file that then takes the
// target's name, so a failed copy never costs the copy that was there.
class Backups : public QObject
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        LogBook &log;
        MainTimer &timer;
        Dialogs &dialogs;
        DebugSink &debug;
    };
    explicit Backups(const Deps &deps, QObject *parent = nullptr);

    // [Backups] "Changed files": which files of a folder are copied.
    enum class CopyMode : int {
        All = 0,        // every file, replacing its copy
        Changed = 1,    // files whose copy is older than they are
        New = 2,        // files without a copy; none is replaced
        NewChanged = 3, // both of the above
    };
    CopyMode copyMode() const;

    // The folder pairs of Tools › Backups, in the menu's order; Tools › Restore
    // copies QslRx and QslTx the other way.
    enum class Folder { Awards, IndexCards, QslRx, QslTx, QslImages, QslTemplates, DataFiles };
    struct FolderPair
    {
        Folder folder;
        const char *caption; // the menu entry
        TextKey source;
        TextKey backup;
    };
    static const FolderPair &pair(Folder folder);
    static const QList<Folder> &folders();

    // The contest log's backup, used in contest mode instead of [Files] "Auto
    // backup file". Not stored: it holds its default (the program folder's
    // "contestbackup.adi") at every start unless the settings window changes it.
    QString contestBackupFile;

    // Files copied by the folder backup under way.
    int backupcount = 0;
    // The last status text of a file copy or folder backup, or its summary.
    QString backupstatus;

    // The backup file of the log in use: the contest backup in contest mode,
    // else "Auto backup file"; empty when none is named.
    QString logBackupFile() const;

    // Copies the files (not the sub-folders) of `source` into `destination`
    // by the copy mode, creating `destination` when missing. False only when
    // `destination` does not exist and cannot be made.
    bool backupfolder(const QString &source, const QString &destination);
    // Copies one file between two folders by the copy mode; false when a copy
    // was due and failed (the operator is told).
    bool backupfile(const QString &sourceFolder, const QString &destinationFolder, const QString &name);

    // How a failure of the log backup is told: a message that waits for the
    // operator, or a notice that does not (a QSO logged while a datagram is
    // handled must not open a nested event loop), shown once until a backup works.
    enum class Report { Dialog, Notice };
    // Copies the current log file over its backup file. The backup file must
    // exist already: naming it is the operator's choice of where backups go,
    // and a missing one (a drive not mounted) copies nothing.
    bool backuplog(Report report = Report::Dialog);
    // After the question, copies the backup file over the current log file and
    // loads it. False when nothing was restored; the log is then untouched.
    bool restorelog();

    // The menu commands. Backups › Log: refuses when the backup is newer than
    // the log, else asks and backs up.
    bool backupLogCommand();
    // Backups › <folder>, Restore › "QSL RX" / "QSL TX".
    bool backupFolderCommand(Folder folder);
    bool restoreFolderCommand(Folder folder);
    // Backups › "All of above": every folder but the awards, and the log.
    bool backupAll();

    // Seams for the windows that back up their own files when they close,
    // with "Auto backup": the QSL card library its received cards, the WAS
    // window its data files (names in the "Files" folder; missing ones skipped).
    void onQslLibraryClosed();
    void onWasWindowClosed(const QStringList &files);
    // After each logged QSO, with "Autobackup each QSO".
    void afterQsoLogged();

signals:
    // A backup or restore is under way: the windows show the wait cursor.
    void busyChanged(bool busy);

private:
    class Busy;
    QString folderPath(TextKey key) const;
    QColor errorColour() const;
    QColor windowColour() const;
    void status(const QString &text);
    void report(Report how, const QString &caption, const QString &message);

    Settings &m_settings;
    LogBook &m_log;
    MainTimer &m_timer;
    Dialogs &m_dialogs;
    DebugSink &m_debug;
};
