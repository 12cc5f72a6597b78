/*
 * Copies the log to a single backup file and the data folders file by file, and restores both. A
 * folder command looks up its pair in kPairs, backupfolder() lists the files, and backupfile()
 * applies the copy mode and replaces one file through safecopy. The log goes its own way through
 * backuplog() and restorelog(), which ignore the copy mode. Progress is shared through backupcount
 * and backupstatus, which backupfile() updates and backupfolder() resets or sums up. Failures are
 * told to the operator where they happen, so callers mostly just pass the result on.
 */
#include "Backups.h"
#include "SafeCopy.h"
#include "logbook/LogBook.h"
#include "mainwindow/MainTimer.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "support/Version.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {
const QString kVersionCaption = QStringLiteral(TAV_CAPTION);
const QString kSource = QStringLiteral("Backup");
const QString kErrorCaption = QStringLiteral("TAV Log error");

// The order here is the order folders() returns, and the first entry is what pair() falls back to.
// A folder missing from this table would be backed up as the awards.
const Backups::FolderPair kPairs[] = {
    {Backups::Folder::Awards, "Awards", keys::directoryFT8Awards, keys::directoryBackupFT8Awards},
    {Backups::Folder::IndexCards, "Index cards", keys::directoryIndexCards, keys::directoryBackupIndexCards},
    {Backups::Folder::QslRx, "QSL RX", keys::directoryQSLRX, keys::directoryBackupQSLRX},
    {Backups::Folder::QslTx, "QSL TX", keys::directoryQSLTX, keys::directoryBackupQSLTX},
    {Backups::Folder::QslImages, "QSL Images", keys::directoryQSLImages, keys::directoryBackupQSLImages},
    {Backups::Folder::QslTemplates, "QSL templates", keys::directoryQSLTemplates, keys::directoryBackupQSLTemplates},
    {Backups::Folder::DataFiles, "Data files", keys::directoryFiles, keys::directoryBackupFiles},
};

QString modeText(Backups::CopyMode mode)
{
    switch (mode) {
    case Backups::CopyMode::All: return QStringLiteral(" [copying all] ");
    case Backups::CopyMode::Changed: return QStringLiteral(" [copying changed] ");
    case Backups::CopyMode::New: return QStringLiteral(" [copying newer] ");
    case Backups::CopyMode::NewChanged: return QStringLiteral(" [copying new/changed] ");
    }
    // Reached only by a value outside the enum; the status line then shows just the path.
    return {};
}

// Whether the copy mode copies a file whose copy does (`copy.exists()`) or
// does not exist yet.
bool isDue(Backups::CopyMode mode, const QFileInfo &source, const QFileInfo &copy)
{
    const bool exists = copy.exists();
    // The comparison is strict, so equal times count as unchanged. A source saved at 12:05 with a
    // copy from 12:00 is later; with both at 12:00, Changed and NewChanged skip it.
    const bool later = exists && source.lastModified() > copy.lastModified();
    switch (mode) {
    case Backups::CopyMode::All: return true;
    case Backups::CopyMode::Changed: return later;
    case Backups::CopyMode::New: return !exists;
    case Backups::CopyMode::NewChanged: return !exists || later;
    }
    return false;
}
} // namespace

// The wait cursor for the length of a backup, also when it ends early.
class Backups::Busy
{
public:
    // Instances can nest: backupAll() holds one while the commands it calls create their own.
    // Listeners then get true, true, false and so on, and must pair the signals rather than take
    // the first false as the end.
    explicit Busy(Backups &owner) : m_owner(owner) { emit m_owner.busyChanged(true); }
    ~Busy() { emit m_owner.busyChanged(false); }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    Backups &m_owner;
};

Backups::Backups(const Deps &deps, QObject *parent)
    : QObject(parent),
      m_settings(deps.settings),
      m_log(deps.log),
      m_timer(deps.timer),
      m_dialogs(deps.dialogs),
      m_debug(deps.debug)
{
}

// The setting is a plain number, so it is checked before the cast: 2 gives New, while -1 or 7
// gives All.
Backups::CopyMode Backups::copyMode() const
{
    const int mode = m_settings.integer(keys::backupsChangedFiles);
    return mode >= 0 && mode <= 3 ? CopyMode(mode) : CopyMode::All;
}

// The reference points into a static table, so it stays valid for the whole run.
const Backups::FolderPair &Backups::pair(Folder folder)
{
    for (const FolderPair &p : kPairs)
        if (p.folder == folder)
            return p;
    return kPairs[0];
}

const QList<Backups::Folder> &Backups::folders()
{
    // Built from kPairs on the first call and kept, so the list and the table cannot drift apart.
    static const QList<Folder> all = [] {
        QList<Folder> list;
        for (const FolderPair &p : kPairs)
            list << p.folder;
        return list;
    }();
    return all;
}

QString Backups::folderPath(TextKey key) const
{
    return m_settings.resolvePath(m_settings.text(key));
}

QColor Backups::errorColour() const
{
    return m_settings.colour(keys::coloursErrorPrompt);
}

QColor Backups::windowColour() const
{
    return colours::toQColor(colours::kWindowBackground);
}

// Writes to the debug display only; backupstatus is set separately by the callers that want it
// kept.
void Backups::status(const QString &text)
{
    m_debug.Debugdisplay(DebugKind::Backup, kSource, text);
}

// The notice key must stay the same as the one backuplog() clears after a success, or an old
// failure notice would remain.
void Backups::report(Report how, const QString &caption, const QString &message)
{
    if (how == Report::Notice)
        m_dialogs.notice(QStringLiteral("log backup"), caption, message, errorColour());
    else
        m_dialogs.userdialog(caption, message, false, errorColour());
}

// Contest mode is read at each call, so switching it changes the target of the next backup or
// restore.
QString Backups::logBackupFile() const
{
    const QString file =
        m_settings.flag(keys::contestContestMode) ? contestBackupFile : m_settings.text(keys::filesAutoBackupFile);
    return m_settings.resolvePath(file);
}

bool Backups::backupfolder(const QString &source, const QString &destination)
{
    // Only the last level is made: a missing parent usually means a backup
    // drive that is not there, and a tree made in its place would be no backup.
    if (!QFileInfo(destination).isDir() && !QDir().mkdir(destination))
        m_dialogs.userdialog(QStringLiteral("Errorstring"), QStringLiteral("creating ") + destination, false,
                             errorColour());
    // The folder itself is tested again instead of relying on mkdir's result, and the copy stops
    // here if it is still not there.
    if (!QFileInfo(destination).isDir()) {
        m_dialogs.userdialog(destination, QStringLiteral(" does not exist"), false, errorColour());
        backupstatus = destination + QStringLiteral(" does not exist");
        status(backupstatus);
        return false;
    }
    // Hidden files are included, sub-folders are not. A source folder that does not exist also
    // gives an empty list and ends in the "No files found" message.
    const QStringList names = QDir(source).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (names.isEmpty()) {
        m_dialogs.userdialog(kVersionCaption, QStringLiteral("No files found"), false, windowColour());
        return true;
    }
    // Reset here because backupfile() only adds to it.
    backupcount = 0;
    status(QString::number(names.size()) + QStringLiteral(" files may be backed up"));
    // One failed file does not stop the rest. backupfile() has already told the operator, and the
    // folder backup still returns true.
    for (const QString &name : names)
        backupfile(source, destination, name);
    status(backupstatus);
    // The summary counts files copied, not files listed: with 12 in the folder and 3 due it says
    // 3. When none was due, no confirmation appears.
    if (backupcount > 0) {
        backupstatus = u' ' + QString::number(backupcount) + QStringLiteral(" files backed up in ") + destination;
        m_dialogs.showconfirm(backupstatus, 2, windowColour());
    }
    return true;
}

// True covers more than a copy made: a missing source folder, a missing file and a file the mode
// skips all return true without touching the count or status.
bool Backups::backupfile(const QString &sourceFolder, const QString &destinationFolder, const QString &name)
{
    if (!QFileInfo(sourceFolder).isDir())
        return true;
    const QString sourcePath = QDir(sourceFolder).filePath(name);
    const QString destinationPath = QDir(destinationFolder).filePath(name);
    const QFileInfo source(sourcePath);
    if (!source.isFile())
        return true;
    const CopyMode mode = copyMode();
    if (!isDue(mode, source, QFileInfo(destinationPath)))
        return true;
    // Called alone (the WAS window) the folder may be missing; its last level is made as above.
    if (!QFileInfo(destinationFolder).isDir())
        QDir().mkdir(destinationFolder);
    const safecopy::Result copied = safecopy::replaceFile(sourcePath, destinationPath);
    if (!copied.ok) {
        backupstatus = QStringLiteral(" Copying ") + name;
        status(backupstatus + QStringLiteral(": ") + copied.error);
        m_dialogs.userdialog(kErrorCaption, QStringLiteral("Backing up files"), false, errorColour());
        return false;
    }
    ++backupcount;
    backupstatus = modeText(mode) + sourcePath;
    status(backupstatus);
    return true;
}

// Used by the menu, at program close and after each logged QSO; `how` decides only the way a
// failure is shown.
bool Backups::backuplog(Report how)
{
    const QString target = logBackupFile();
    if (target.isEmpty() || !QFileInfo(target).isFile()) {
        report(how, QStringLiteral("Backup file error"), QStringLiteral(" File does not exist"));
        return false;
    }
    // The tick stays off while the log file is copied, as while a log loads.
    const bool ticking = m_timer.isActive();
    m_timer.stop();
    safecopy::Result copied;
    {
        // The inner scope ends this wait state before a failure message below can open.
        Busy busy(*this);
        copied = safecopy::replaceFile(m_log.currentlogfile(), target);
    }
    // Restarted only if it was running before, so a backup made during shutdown leaves it off.
    if (ticking)
        m_timer.start();
    if (!copied.ok) {
        m_debug.Debugdisplay(DebugKind::Always, QStringLiteral("Error"),
                             QStringLiteral("Copying log to backup: ") + copied.error);
        report(how, kErrorCaption, QStringLiteral("Backing up log"));
        return false;
    }
    m_dialogs.clearNotice(QStringLiteral("log backup"));
    status(QStringLiteral("Log backed up to ") + target);
    return true;
}

// The checks run from cheapest to most final: the backup must exist, unsaved changes may be
// dropped, and the operator agrees. Nothing is written until all three pass.
bool Backups::restorelog()
{
    const QString source = logBackupFile();
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        m_dialogs.userdialog(kErrorCaption, QStringLiteral("Backup does not exist"), false, errorColour());
        return false;
    }
    if (!m_log.mayDropChanges())
        return false;
    if (!m_dialogs.userdialog(kVersionCaption, QStringLiteral("Are you sure ?"), false, windowColour()))
        return false;
    safecopy::Result copied;
    {
        Busy busy(*this);
        copied = safecopy::replaceFile(source, m_log.currentlogfile());
    }
    if (!copied.ok) {
        m_debug.Debugdisplay(DebugKind::Always, QStringLiteral("Error"),
                             QStringLiteral("Restoring from Backup: ") + copied.error);
        m_dialogs.userdialog(kErrorCaption, QStringLiteral("Restoring from Backup"), false, errorColour());
        return false;
    }
    status(QStringLiteral("Log restored from ") + source);
    // The copy changes only the file; until this reload the log in memory still holds the old
    // rows.
    m_log.LoadArray();
    return true;
}

bool Backups::backupLogCommand()
{
    const QString target = logBackupFile();
    const QString name = QFileInfo(target).fileName();
    const QFileInfo log(m_log.currentlogfile());
    const QFileInfo backup(target);
    // Guards against replacing a newer backup with an older log: a log from 18:00 and a backup
    // from 18:05 is refused, equal times go on. A missing backup passes here and is reported by
    // backuplog().
    if (log.exists() && backup.exists() && backup.lastModified() > log.lastModified()) {
        m_dialogs.userdialog(name, QStringLiteral("is newer"), false, errorColour());
        return false;
    }
    if (!m_dialogs.userdialog(kVersionCaption, QStringLiteral("Are you sure ?"), false, windowColour()))
        return false;
    // backuplog() has already shown its own message, so nothing is added here.
    if (!backuplog())
        return false;
    m_dialogs.userdialog(name, QStringLiteral("Backed up"), false, windowColour());
    return true;
}

bool Backups::backupFolderCommand(Folder folder)
{
    Busy busy(*this);
    const FolderPair &p = pair(folder);
    const bool done = backupfolder(folderPath(p.source), folderPath(p.backup));
    // backupfolder() has already reported the missing destination; the index cards get this extra
    // message.
    if (!done && folder == Folder::IndexCards)
        m_dialogs.userdialog(kErrorCaption, QStringLiteral("Backing up directories"), false, errorColour());
    return done;
}

bool Backups::restoreFolderCommand(Folder folder)
{
    Busy busy(*this);
    const FolderPair &p = pair(folder);
    // The same copy with source and backup swapped, so the copy mode still applies. Under New, a
    // file present in the working folder is kept; under Changed, it is replaced only if the backup
    // is later.
    return backupfolder(folderPath(p.backup), folderPath(p.source));
}

// The steps' results are not looked at: a declined or refused log backup does not keep the folders
// from being copied. Only an exception ends the run early and returns false.
bool Backups::backupAll()
{
    Busy busy(*this);
    try {
        backupFolderCommand(Folder::IndexCards);
        backupLogCommand();
        for (Folder f : {Folder::QslRx, Folder::QslTx, Folder::QslImages, Folder::QslTemplates, Folder::DataFiles})
            backupfolder(folderPath(pair(f).source), folderPath(pair(f).backup));
    } catch (...) {
        m_dialogs.userdialog(kErrorCaption, QStringLiteral("Backing up directories"), false, errorColour());
        return false;
    }
    m_dialogs.userdialog(kVersionCaption, QStringLiteral("Backup complete"), false, windowColour());
    return true;
}

void Backups::onQslLibraryClosed()
{
    if (!m_settings.flag(keys::filesAutoBackup))
        return;
    const FolderPair &p = pair(Folder::QslRx);
    backupfolder(folderPath(p.source), folderPath(p.backup));
}

void Backups::onWasWindowClosed(const QStringList &files)
{
    if (!m_settings.flag(keys::filesAutoBackup))
        return;
    const FolderPair &p = pair(Folder::DataFiles);
    // Names are copied one at a time with backupfile(), so there is no folder summary, and
    // backupcount grows from its last value.
    const QString source = folderPath(p.source);
    for (const QString &name : files)
        if (QFileInfo(QDir(source).filePath(name)).isFile())
            backupfile(source, folderPath(p.backup), name);
}

void Backups::afterQsoLogged()
{
    if (m_settings.flag(keys::logbookAutobackupEachQSO))
        backuplog(Report::Notice);
}
