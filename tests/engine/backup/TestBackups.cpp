/*
 * Checks log backup, log restore and folder backup by running them on small real files with fixed
 * dates, then comparing bytes, dates, dialogs, debug lines and folder listings. Tests build their
 * own Program, a fixture with an engine in its own folder, so no state passes from one test to the
 * next. A `_data` slot supplies the rows, and the slot of the same name prepares files and
 * settings, calls the engine and checks what is on disk. Settings and file dates must be in place
 * before the call, because they decide what gets copied. Failed copies are provoked through folder
 * permissions or a process-wide file size limit, which are put back before the results are
 * checked.
 */
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "backup/Backups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

using tavtest::readFile;

namespace {
// The three dates rise in order, and the tests rely on nothing but that order. They are in UTC, as
// is the result of modified(), so the local time zone plays no part.
const QDateTime kOld(QDate(2024, 1, 1), QTime(10, 0), Qt::UTC);
const QDateTime kMiddle(QDate(2024, 2, 1), QTime(10, 0), Qt::UTC);
const QDateTime kNew(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);

// The first log is the start of the second, so the record count (1 or 2) shows which of the two
// was loaded, and the bytes show which was copied.
const QByteArray kOneQso = "Export\r\n<EOH>\r\n<call:5>Q7ONE <band:3>20m <mode:3>FT8 <qso_date:8>20240301 "
                           "<time_on:4>1200 <eor>\r\n";
const QByteArray kTwoQsos = kOneQso
                            + "<call:5>Q7TWO <band:3>40m <mode:3>FT8 <qso_date:8>20240302 "
                              "<time_on:4>1300 <eor>\r\n";

// QFile can set a file time only while the file is open; reading mode is enough and leaves the
// content untouched. False if the file cannot be opened or dated.
bool stamp(const QString &path, const QDateTime &when)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

QDateTime modified(const QString &path)
{
    return QFileInfo(path).lastModified().toUTC();
}

// Every name in a folder, sub-folders and stray temporary files included.
QStringList listing(const QString &folder)
{
    // Hidden entries are asked for because a temporary file may start with a dot. Sorting by name
    // lets the result be compared with a fixed list, and a folder that does not exist gives an
    // empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

struct Program : EngineFixture
{
    // A shortcut into the engine of the base class, which is constructed before this member and
    // destroyed after it.
    Backups &backups = engine.backups;

    Program() { engine.log.keepResponsiveWhileLoading = false; }

    // A file with its content and last-write date.
    QString file(const QString &name, const QByteArray &bytes, const QDateTime &when)
    {
        const QString p = write(name, bytes);
        // The date is set after the content, since writing would move it to the present. A failure
        // is just a warning here, so a later date check may fail because of it.
        if (!stamp(p, when))
            qWarning("cannot date %s", qPrintable(p));
        return p;
    }
    // The mode is stored as the number of its enum value; newChangedSurvivesARestart pins 3 for
    // NewChanged in the settings file.
    void setMode(Backups::CopyMode mode) { engine.settings.setInteger(keys::backupsChangedFiles, int(mode)); }
    // The log in use at Logs/log.adi; the backup file named by "Auto backup file".
    QString useLog(const QByteArray &bytes, const QDateTime &when = kOld)
    {
        const QString log = file("Logs/log.adi", bytes, when);
        // The path goes into the setting and into the log book as well, so both name the same file
        // without a settings load. The records are not loaded here: restorelog() calls LoadArray
        // itself.
        engine.settings.setText(keys::filesCurrentLogfile, log);
        engine.log.setCurrentlogfile(log);
        return log;
    }
    QString useBackup(const QByteArray &bytes, const QDateTime &when = kOld)
    {
        const QString backup = file("Backups/log backup.adi", bytes, when);
        engine.settings.setText(keys::filesAutoBackupFile, backup);
        return backup;
    }
    QStringList shownTexts() const
    {
        QStringList out;
        // One string for a dialog, as kind:caption|message. An empty caption leaves nothing
        // between the colon and the bar, as in "confirm:| 1 files backed up in ...".
        for (const auto &s : dialogs.shown)
            out << s.kind + u':' + s.caption + u'|' + s.message;
        return out;
    }
};

// ReadOnlyFolder stops a copy before a new file can be created in the folder; FileTooBig lets it
// start and breaks it off after 64 KiB.
enum class Failure { ReadOnlyFolder, FileTooBig };

// Runs `operation` with a copy into `targetFolder` bound to fail midway or
// at its start. False when this failure cannot be made here.
bool failing(Failure failure, const QString &targetFolder, const std::function<void()> &operation)
{
    if (failure == Failure::ReadOnlyFolder) {
        // Permissions do not stop the superuser.
        if (::geteuid() == 0)
            return false;
        // Without write permission on the folder no entry can be created, renamed or removed in
        // it, though files already there keep their own permissions.
        QFile::setPermissions(targetFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        operation();
        // Write permission has to come back, or the folder's content could not be removed later. A
        // QVERIFY that fails inside `operation` returns from that lambda, so this line is still
        // reached.
        QFile::setPermissions(targetFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return true;
    }
    // Writes past 64 KiB fail, whoever runs the test: the copy breaks off
    // midway, after the old delete-then-copy would have lost the target.
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // Starting from the current limits keeps the hard limit as it is. Lowering that too would stop
    // an ordinary user from raising the soft limit again afterwards.
    rlimit small = before;
    // 65536 bytes. The 204800 bytes of the big test file exceed it, while a file of a few bytes
    // still gets through.
    small.rlim_cur = 64 * 1024;
    // By default this signal ends the process; when it is ignored, the write returns an error
    // instead. It is ignored before the limit is lowered and restored after the limit is raised,
    // so no write meets the limit with the default action in force.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    operation();
    ::setrlimit(RLIMIT_FSIZE, &before);
    // Comes after the limit is back, for the reason given where the signal is ignored. The limit
    // holds for the whole process, so it covers no more than the call of `operation`.
    std::signal(SIGXFSZ, oldHandler);
    return true;
}
} // namespace

// Lets QTest carry these enums in its data columns and hand them back through QFETCH.
Q_DECLARE_METATYPE(Backups::CopyMode)
Q_DECLARE_METATYPE(Failure)

class TestBackups : public QObject
{
    Q_OBJECT
private slots:
    // Source files against copies dated before, alike and after them.
    void copyModes_data()
    {
        QTest::addColumn<Backups::CopyMode>("mode");
        QTest::addColumn<bool>("withCopies");
        // The names that the first run must copy; the other files must keep their old copy or stay
        // without one.
        QTest::addColumn<QStringList>("copied");
        // The count of a second run over the same files. "All" copies its four again; the other
        // modes find copies that carry the date of their source, or have nothing to do, and give
        // 0.
        QTest::addColumn<int>("againCopied");
        using M = Backups::CopyMode;
        // The file in the sub-folder is missing here on purpose: a folder backup takes the top
        // level alone.
        const QStringList every{"changed.txt", "new.txt", "same.txt", "stale.txt"};
        QTest::newRow("all: first backup copies every file") << M::All << false << every << 4;
        QTest::newRow("all: every copy replaced") << M::All << true << every << 4;
        // Against copies dated kMiddle, changed.txt (kNew) is later, same.txt is equal and
        // stale.txt (kOld) is earlier. Equal dates do not count as changed, and new.txt has no
        // copy to compare with.
        QTest::newRow("changed: only a later source") << M::Changed << true << QStringList{"changed.txt"} << 0;
        QTest::newRow("changed: no copy, nothing") << M::Changed << false << QStringList{} << 0;
        // changed.txt is later than its copy and still stays out: this mode looks at whether a
        // copy exists, not at its date.
        QTest::newRow("new: adds, never replaces") << M::New << true << QStringList{"new.txt"} << 0;
        QTest::newRow("new: first backup copies every file") << M::New << false << every << 0;
        QTest::newRow("new/changed: added and later")
            << M::NewChanged << true << QStringList{"changed.txt", "new.txt"} << 0;
        QTest::newRow("new/changed: first backup copies every file") << M::NewChanged << false << every << 0;
    }
    void copyModes()
    {
        QFETCH(Backups::CopyMode, mode);
        QFETCH(bool, withCopies);
        QFETCH(QStringList, copied);
        QFETCH(int, againCopied);
        Program p;
        p.setMode(mode);
        p.file("src/same.txt", "same source", kMiddle);
        p.file("src/changed.txt", "changed source", kNew);
        p.file("src/stale.txt", "stale source", kOld);
        p.file("src/new.txt", "new source", kMiddle);
        p.file("src/sub/inner.txt", "in a sub-folder", kMiddle);
        // The folder exists beforehand just in the rows with copies; in the others backupfolder()
        // has to manage without it.
        const QString destination = p.path("dest");
        if (withCopies) {
            p.file("dest/same.txt", "copy", kMiddle);
            p.file("dest/changed.txt", "copy", kMiddle);
            p.file("dest/stale.txt", "copy", kMiddle);
        }

        QVERIFY(p.backups.backupfolder(p.path("src"), destination));
        for (const QString name : {"same.txt", "changed.txt", "stale.txt", "new.txt"}) {
            const QByteArray now = readFile(QDir(destination).filePath(name));
            if (copied.contains(name)) {
                QCOMPARE(now, readFile(p.path("src/" + name)));
                // The copy carries its source's date: the next backup compares like with like.
                QCOMPARE(modified(QDir(destination).filePath(name)), modified(p.path("src/" + name)));
            } else {
                // A file that was not copied keeps the word "copy" if the row put a copy there.
                // new.txt never gets one, so it must be absent, which reads as empty bytes.
                QCOMPARE(now, withCopies && name != QLatin1String("new.txt") ? QByteArray("copy") : QByteArray());
            }
        }
        QVERIFY(!QFileInfo::exists(QDir(destination).filePath("sub")));
        QCOMPARE(p.backups.backupcount, copied.size());
        // A run that copies nothing ends without a dialog. Otherwise there is exactly one, with
        // the number of files copied rather than the number found.
        if (copied.isEmpty()) {
            QVERIFY(p.dialogs.shown.isEmpty());
        } else {
            QCOMPARE(p.dialogs.shown.size(), 1);
            QCOMPARE(p.dialogs.last()->kind, u"confirm"_qs);
            QCOMPARE(p.dialogs.last()->message,
                     QStringLiteral(" %1 files backed up in ").arg(copied.size()) + destination);
        }
        const QStringList lines = p.engine.debug.textsOfKind(DebugKind::Backup);
        // This line counts the candidates before the mode is applied, so it says 4 even when
        // nothing is copied. value(0) gives an empty string if there are no lines, which fails the
        // comparison instead of crashing.
        QCOMPARE(lines.value(0), u"4 files may be backed up"_qs);
        for (const QString &name : copied)
            QVERIFY2(lines.filter(p.path("src/" + name)).size() >= 1, qPrintable(name));

        // Sources and mode are unchanged, so the count must start afresh and not add to that of
        // the first run.
        QVERIFY(p.backups.backupfolder(p.path("src"), destination));
        QCOMPARE(p.backups.backupcount, againCopied);
    }

    void statusTextOfEachMode_data()
    {
        QTest::addColumn<Backups::CopyMode>("mode");
        QTest::addColumn<QString>("text");
        QTest::newRow("all") << Backups::CopyMode::All << " [copying all] ";
        QTest::newRow("changed") << Backups::CopyMode::Changed << " [copying changed] ";
        QTest::newRow("new") << Backups::CopyMode::New << " [copying newer] ";
        QTest::newRow("new/changed") << Backups::CopyMode::NewChanged << " [copying new/changed] ";
    }
    void statusTextOfEachMode()
    {
        QFETCH(Backups::CopyMode, mode);
        QFETCH(QString, text);
        Program p;
        p.setMode(mode);
        // The date is kNew so that "Changed" sees a source later than the copy dated kOld.
        const QString source = p.file("src/a.txt", "a", kNew);
        // A copy that is due in this mode: an older one for "Changed", none for the others.
        if (mode == Backups::CopyMode::Changed)
            p.file("dest/a.txt", "old", kOld);
        else
            QDir().mkpath(p.path("dest"));
        // Calls the step for a single file directly, without backupfolder(), so the destination
        // folder has been made above.
        QVERIFY(p.backups.backupfile(p.path("src"), p.path("dest"), "a.txt"));
        QCOMPARE(p.backups.backupcount, 1);
        // The status is the mode text followed by the full source path, and the last debug line of
        // the backup kind must be the same string.
        QCOMPARE(p.backups.backupstatus, text + source);
        QCOMPARE(p.engine.debug.textsOfKind(DebugKind::Backup).last(), text + source);
    }

    void destinationFolders_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("missing folder is made") << "made" << true << QStringList{"confirm:| 1 files backed up in {d}"};
        // Just the last level of a destination is created. Here "drive/gone" is missing as well,
        // so the creation fails, and two dialogs tell first of the attempt and then of the missing
        // folder.
        QTest::newRow("missing parent is not")
            << "drive/gone/QSL RX/" << false
            << QStringList{"dialog:Errorstring|creating {d}", "dialog:{d}| does not exist"};
    }
    void destinationFolders()
    {
        QFETCH(QString, destination);
        QFETCH(bool, result);
        QFETCH(QStringList, shown);
        Program p;
        p.file("src/a.txt", "a", kOld);
        const QString dest = p.path(destination);
        QCOMPARE(p.backups.backupfolder(p.path("src"), dest), result);
        // replaceInStrings() changes the list in place and returns it, putting the real path where
        // the row has {d}.
        QCOMPARE(p.shownTexts(), shown.replaceInStrings("{d}", dest));
        QCOMPARE(QFileInfo(dest + "/a.txt").isFile(), result);
        if (!result) {
            // The refused backup must not leave part of the path behind, not even the topmost
            // folder.
            QVERIFY(!QFileInfo::exists(p.path("drive")));
            QCOMPARE(p.backups.backupstatus, dest + " does not exist");
        }
    }

    void emptySourceFolderSaysSo()
    {
        Program p;
        // A folder that holds nothing but a sub-folder counts as empty. The backup still returns
        // true, and the message differs from the one about files copied.
        QDir().mkpath(p.path("src/sub"));
        QVERIFY(p.backups.backupfolder(p.path("src"), p.path("dest")));
        QCOMPARE(p.shownTexts(), QStringList{"dialog:TAV log v  6.37.60|No files found"});
    }

    // "Auto backup file" empty or missing, and the contest backup in contest mode.
    void backuplog_data()
    {
        QTest::addColumn<QString>("autoBackupFile"); // below the program folder; "" for none
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("contest");
        // An empty name means that backuplog() must return false and leave the existing files as
        // they are.
        QTest::addColumn<QString>("written"); // the file that gets the log
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("log copied over its backup")
            << "Backups/log.adi" << true << false << "Backups/log.adi" << QStringList{};
        QTest::newRow("no backup file named")
            << "" << false << false << "" << QStringList{"dialog:Backup file error| File does not exist"};
        QTest::newRow("backup file missing") << "Backups/log.adi" << false << false << ""
                                             << QStringList{"dialog:Backup file error| File does not exist"};
        // Both backup files exist in this row, so it also shows that the ordinary backup stays
        // untouched in contest mode.
        QTest::newRow("contest mode: the contest backup")
            << "Backups/log.adi" << true << true << "contestbackup.adi" << QStringList{};
    }
    void backuplog()
    {
        QFETCH(QString, autoBackupFile);
        QFETCH(bool, exists);
        QFETCH(bool, contest);
        QFETCH(QString, written);
        QFETCH(QStringList, shown);
        Program p;
        const QString log = p.useLog(kTwoQsos, kNew);
        p.engine.settings.setText(keys::filesAutoBackupFile,
                                  autoBackupFile.isEmpty() ? QString() : p.path(autoBackupFile));
        if (exists)
            p.file(autoBackupFile, kOneQso, kOld);
        // Present in every row, with the older content, so that a log written there by mistake
        // would show.
        p.file("contestbackup.adi", kOneQso, kOld);
        p.engine.settings.setFlag(keys::contestContestMode, contest);
        p.engine.timer.start();
        bool tickedWhileCopying = false;
        // busyChanged(true) has to come after the timer is stopped. `|=` keeps a violation even if
        // later signals are in order; the check follows after the copy.
        connect(&p.backups, &Backups::busyChanged, this, [&](bool busy) {
            tickedWhileCopying |= busy && p.engine.timer.isActive();
        });

        QCOMPARE(p.backups.backuplog(), !written.isEmpty());
        QVERIFY(!tickedWhileCopying);
        QCOMPARE(p.shownTexts(), shown);
        for (const QString name : {"Backups/log.adi", "contestbackup.adi"}) {
            const bool there = exists || name == QLatin1String("contestbackup.adi");
            // In the contest row, for example, contestbackup.adi must hold two records and
            // Backups/log.adi still one. A file that the row did not create reads as empty.
            const QByteArray expected = name == written ? kTwoQsos : there ? kOneQso : QByteArray();
            QCOMPARE(readFile(p.path(name)), expected);
        }
        QCOMPARE(readFile(log), kTwoQsos);
        // The timer must run again after a refused backup too, not just after a successful one.
        QVERIFY(p.engine.timer.isActive());
        // Nothing left beside the backup but the backup itself.
        QCOMPARE(listing(p.path("Backups")), exists ? QStringList{"log.adi"} : QStringList{});
    }

    // The command compares dates first: a newer backup is never overwritten.
    void backupLogCommand_data()
    {
        QTest::addColumn<QDateTime>("logDate");
        QTest::addColumn<QDateTime>("backupDate");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("backedUp");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("log changed since: asks and backs up")
            << kNew << kOld << true << true
            << QStringList{"dialog:TAV log v  6.37.60|Are you sure ?", "dialog:log backup.adi|Backed up"};
        // An equal date is not "newer", so the command goes on to ask. Without this, a second
        // backup of an unchanged log would be refused.
        QTest::newRow("same date: asks and backs up")
            << kOld << kOld << true << true
            << QStringList{"dialog:TAV log v  6.37.60|Are you sure ?", "dialog:log backup.adi|Backed up"};
        QTest::newRow("answered no") << kNew << kOld << false << false
                                     << QStringList{"dialog:TAV log v  6.37.60|Are you sure ?"};
        // The answer would be yes, but the question must not appear: the date check comes before
        // it.
        QTest::newRow("backup is newer") << kOld << kNew << true << false
                                         << QStringList{"dialog:log backup.adi|is newer"};
    }
    void backupLogCommand()
    {
        QFETCH(QDateTime, logDate);
        QFETCH(QDateTime, backupDate);
        QFETCH(bool, answer);
        QFETCH(bool, backedUp);
        QFETCH(QStringList, shown);
        Program p;
        p.useLog(kTwoQsos, logDate);
        const QString backup = p.useBackup(kOneQso, backupDate);
        p.dialogs.answer(answer);
        QCOMPARE(p.backups.backupLogCommand(), backedUp);
        QCOMPARE(p.shownTexts(), shown);
        QCOMPARE(readFile(backup), backedUp ? kTwoQsos : kOneQso);
        // Right after a backup the two files have the same date: no "is newer".
        if (backedUp) {
            // The first run's dialogs are cleared and the command runs again. It returns true only
            // if the copy took over the date of the log, or at least is not later than it.
            p.dialogs.shown.clear();
            QVERIFY(p.backups.backupLogCommand());
        }
    }

    void restorelog_data()
    {
        QTest::addColumn<bool>("backupExists");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("contest");
        // Also marks the outcome: 2 means that the backup was restored, 1 that the old log is
        // still in use. The checks of the return value and of the file content derive from it.
        QTest::addColumn<int>("logcount");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("restored and loaded")
            << true << true << false << 2 << QStringList{"dialog:TAV log v  6.37.60|Are you sure ?"};
        QTest::newRow("answered no") << true << false << false << 1
                                     << QStringList{"dialog:TAV log v  6.37.60|Are you sure ?"};
        // The missing file is reported without asking first, although the answer would be yes.
        QTest::newRow("missing backup") << false << true << false << 1
                                        << QStringList{"dialog:TAV Log error|Backup does not exist"};
        QTest::newRow("contest mode: from the contest backup")
            << true << true << true << 2 << QStringList{"dialog:TAV log v  6.37.60|Are you sure ?"};
    }
    void restorelog()
    {
        QFETCH(bool, backupExists);
        QFETCH(bool, answer);
        QFETCH(bool, contest);
        QFETCH(int, logcount);
        QFETCH(QStringList, shown);
        Program p;
        const QString log = p.useLog(kOneQso);
        // One record is loaded before the restore, so a count of 2 afterwards proves that the log
        // book was read again and not just the file replaced.
        QCOMPARE(p.engine.log.LoadArray(), LogBook::LoadOutcome::Loaded);
        const QString backup = p.path(contest ? "contestbackup.adi" : "Backups/log backup.adi");
        if (backupExists)
            p.file(contest ? "contestbackup.adi" : "Backups/log backup.adi", kTwoQsos, kNew);
        // Names the ordinary backup in contest mode too, where that file does not exist. The
        // restore can then succeed only through contestbackup.adi.
        p.engine.settings.setText(keys::filesAutoBackupFile, p.path("Backups/log backup.adi"));
        p.engine.settings.setFlag(keys::contestContestMode, contest);
        p.dialogs.answer(answer);

        QCOMPARE(p.backups.restorelog(), logcount == 2);
        QCOMPARE(p.shownTexts(), shown);
        QCOMPARE(readFile(log), logcount == 2 ? kTwoQsos : kOneQso);
        QCOMPARE(p.engine.log.logcount(), logcount);
        if (backupExists)
            QCOMPARE(readFile(backup), kTwoQsos);
        // The restore must leave neither a temporary file nor a saved old log beside the log.
        QCOMPARE(listing(p.path("Logs")), QStringList{"log.adi"});
    }

    // A copy that fails leaves the file it was to replace as it was, and says so.
    void failedCopyKeepsTheTarget_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("message");
        // Two failures times three operations give six rows, such as "restorelog, file too big".
        for (const auto &[name, failure] :
             {std::pair{"read-only folder", Failure::ReadOnlyFolder}, std::pair{"file too big", Failure::FileTooBig}}) {
            QTest::addRow("backuplog, %s", name) << "backuplog" << failure << "Backing up log";
            QTest::addRow("restorelog, %s", name) << "restorelog" << failure << "Restoring from Backup";
            QTest::addRow("folder backup, %s", name) << "folder" << failure << "Backing up files";
        }
    }
    void failedCopyKeepsTheTarget()
    {
        QFETCH(QString, operation);
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        Program p;
        // 204800 bytes, more than three times the limit set in failing(), so the copy breaks off
        // with part of the file written.
        const QByteArray big = QByteArray(200 * 1024, 'x');
        const QByteArray small = "the only good copy";
        QString source, target;
        std::function<void()> run;
        if (operation == u"backuplog") {
            source = p.useLog(big, kNew);
            target = p.useBackup(small);
            // A QVERIFY in a lambda ends the lambda alone; the checks further down still run after
            // it fails.
            run = [&p] { QVERIFY(!p.backups.backuplog()); };
        } else if (operation == u"restorelog") {
            // The roles are swapped here: the log is the file at risk and the backup is the big
            // source.
            target = p.useLog(small);
            source = p.useBackup(big, kNew);
            run = [&p] { QVERIFY(!p.backups.restorelog()); };
        } else {
            source = p.file("src/a.adi", big, kNew);
            // A second, small file shows whether the folder backup carries on after a.adi has
            // failed.
            p.file("src/b.txt", "small", kNew);
            target = p.file("dest/a.adi", small, kOld);
            // The folder backup returns true even when a file could not be copied; the failure is
            // told by the dialog checked below.
            run = [&p] { QVERIFY(p.backups.backupfolder(p.path("src"), p.path("dest"))); };
        }
        // Taken before the failure so that leftovers of the broken copy show up as extra names.
        const QStringList before = listing(QFileInfo(target).absolutePath());
        if (!failing(failure, QFileInfo(target).absolutePath(), run))
            QSKIP("permissions do not stop the superuser");

        QCOMPARE(readFile(target), small);
        QCOMPARE(readFile(source), big);
        // With the size limit, b.txt fits and is added after a.adi, in name order. In a read-only
        // folder it cannot be created either, so the listing stays the same.
        QCOMPARE(
            listing(QFileInfo(target).absolutePath()),
            before + (operation == u"folder" && failure == Failure::FileTooBig ? QStringList{"b.txt"} : QStringList{}));
        QVERIFY2(p.shownTexts().contains("dialog:TAV Log error|" + message), qPrintable(p.shownTexts().join('\n')));
        // The attempt must be logged once, which rules out a repeated try at the same file.
        if (operation == u"folder")
            QCOMPARE(p.engine.debug.textsOfKind(DebugKind::Backup).filter(" Copying a.adi").size(), 1);
    }

    void newChangedSurvivesARestart()
    {
        Program p;
        p.setMode(Backups::CopyMode::NewChanged);
        QVERIFY(p.engine.settings.savesettings());
        // The number 3 is part of the stored format: giving CopyMode other values would change the
        // meaning of settings files already saved.
        QVERIFY(readFile(p.engine.settings.settingsfile()).contains("[Backups]\nChanged files=3\n"));

        // A second engine on the same folder stands for the restart. It knows the mode just from
        // the file that savesettings() wrote, and takes it up in Loadsetings1().
        Engine again(p.path(), p.clock, p.dialogs, p.opener);
        again.session.Loadsetings1();
        QCOMPARE(again.backups.copyMode(), Backups::CopyMode::NewChanged);
        // One file for each case: a later source replaces its copy, an earlier one does not, and a
        // file without a copy is added even though its date is old.
        p.file("src/changed.txt", "changed", kNew);
        p.file("src/stale.txt", "stale", kOld);
        p.file("src/new.txt", "new", kOld);
        p.file("dest/changed.txt", "copy", kMiddle);
        p.file("dest/stale.txt", "copy", kMiddle);
        QVERIFY(again.backups.backupfolder(p.path("src"), p.path("dest")));
        QCOMPARE(readFile(p.path("dest/changed.txt")), QByteArray("changed"));
        QCOMPARE(readFile(p.path("dest/stale.txt")), QByteArray("copy"));
        QCOMPARE(readFile(p.path("dest/new.txt")), QByteArray("new"));
    }

    // With "Auto restore from backup" the table is never left empty.
    void startupRestore_data()
    {
        QTest::addColumn<bool>("backupExists");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("logcount");
        QTest::addColumn<QByteArray>("logAfter");
        QTest::newRow("declined: the current log") << true << false << 1 << kOneQso;
        // A yes cannot help without a backup file, so the current log has to be loaded all the
        // same.
        QTest::newRow("no backup: the current log") << false << true << 1 << kOneQso;
        QTest::newRow("accepted: the backup") << true << true << 2 << kTwoQsos;
    }
    void startupRestore()
    {
        QFETCH(bool, backupExists);
        QFETCH(bool, answer);
        QFETCH(int, logcount);
        QFETCH(QByteArray, logAfter);
        Program p;
        p.write("Logs/log.adi", kOneQso);
        if (backupExists)
            p.write("Backups/log.adi", kTwoQsos);
        // The settings come from a file with paths relative to the program folder, as opposed to
        // the full paths that useLog() and useBackup() set.
        p.write("tavlog.ini", "[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/log.adi\n"
                              "Auto backup file=Backups/log.adi\nAuto restore from backup=1\n");
        p.dialogs.answer(answer);
        // The settings must be read first: they name the log and the backup and switch the restore
        // on, which loadAtStartup() then acts upon.
        p.engine.session.Loadsetings1();
        p.engine.session.loadAtStartup();
        QCOMPARE(p.engine.log.logcount(), logcount);
        QCOMPARE(readFile(p.path("Logs/log.adi")), logAfter);
    }

    // The automatic backups: at close, after a QSO, when the card library and WAS windows close.
    void automaticBackups_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("switchedOn");
        for (const char *event : {"close", "qso", "qsl library", "was window"}) {
            // The "off" rows run the same event and expect that the backup does not receive the
            // bytes.
            QTest::addRow("%s, on", event) << event << true;
            QTest::addRow("%s, off", event) << event << false;
        }
    }
    void automaticBackups()
    {
        QFETCH(QString, event);
        QFETCH(bool, switchedOn);
        Program p;
        const QString log = p.useLog(kOneQso, kNew);
        const QString backup = p.useBackup("old", kOld);
        // The backup after a QSO has a switch of its own; the other three events share one.
        p.engine.settings.setFlag(event == u"qso" ? keys::logbookAutobackupEachQSO : keys::filesAutoBackup, switchedOn);
        p.file("qslrx/card.jpg", "card", kNew);
        p.file("Files/WAS grid.txt", "grid", kNew);
        p.file("Files/other.txt", "other", kNew);
        QString copy; // the file that the event backs up
        QByteArray bytes;
        if (event == u"close") {
            p.engine.shutdown();
            copy = backup;
            bytes = kOneQso;
        } else if (event == u"qso") {
            p.engine.log.currentqso = tavtest::qso({{QsoField::call, "Q7NEW"}, {QsoField::band, "20"}});
            p.engine.logger.LogFT8QSO(true);
            copy = backup;
            // Read after the QSO is logged, since the backup must include the new record. The
            // check that follows makes sure that the record reached the log file at all.
            bytes = readFile(log);
            QVERIFY(bytes.contains("Q7NEW"));
        } else if (event == u"qsl library") {
            p.backups.onQslLibraryClosed();
            // The file name is appended directly, so the folder setting has to end with a slash.
            copy = p.engine.settings.text(keys::directoryBackupQSLRX) + "card.jpg";
            bytes = "card";
        } else {
            // Only the names passed are backed up: other.txt stays out although it lies in the
            // same folder, and a name without a file is skipped.
            p.backups.onWasWindowClosed({"WAS grid.txt", "WAS missing.txt"});
            copy = p.engine.settings.text(keys::directoryBackupFiles) + "WAS grid.txt";
            bytes = "grid";
            QVERIFY(!QFileInfo::exists(p.engine.settings.text(keys::directoryBackupFiles) + "other.txt"));
            QVERIFY(!QFileInfo::exists(p.engine.settings.text(keys::directoryBackupFiles) + "WAS missing.txt"));
        }
        // In the "off" rows a copy that does not exist reads as empty bytes, which also differ
        // from the expected ones.
        if (switchedOn)
            QCOMPARE(readFile(copy), bytes);
        else
            QVERIFY(readFile(copy) != bytes);
    }

    // A QSO may be logged while a datagram is handled: a missing backup file
    // is told without waiting, and once only.
    void qsoBackupFailureIsANotice()
    {
        Program p;
        p.useLog(kOneQso);
        p.engine.settings.setText(keys::filesAutoBackupFile, p.path("gone/log.adi"));
        p.engine.settings.setFlag(keys::logbookAutobackupEachQSO, true);
        // Both QSOs run into the same missing file, yet one notice is expected in total. Its kind
        // is "notice", where backuplog() called directly shows a "dialog" with the same text.
        for (const char *call : {"Q7AAA", "Q7BBB"}) {
            p.engine.log.currentqso = tavtest::qso({{QsoField::call, call}, {QsoField::band, "20"}});
            p.engine.logger.LogFT8QSO(true);
        }
        QCOMPARE(p.shownTexts(), QStringList{"notice:Backup file error| File does not exist"});
    }

    void defaultsInTheProgramFolder()
    {
        Program p;
        // Goes through the folders that Backups itself lists, so a folder added there is checked
        // here without a change.
        for (Backups::Folder f : Backups::folders()) {
            const QString backup = p.engine.settings.text(Backups::pair(f).backup);
            QVERIFY2(backup.startsWith(p.path("Backups") + '/'), qPrintable(backup));
        }
        QCOMPARE(p.engine.settings.text(keys::directoryBackupQSLRX), p.path("Backups/QSL RX/"));
        // There is no default for this file, so until the user names one backuplog() answers that
        // the file does not exist.
        QCOMPARE(p.engine.settings.text(keys::filesAutoBackupFile), QString());
        // Not the folder the program happens to be started from.
        QCOMPARE(p.backups.contestBackupFile, p.path("contestbackup.adi"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below,
// after the class definition.
TAV_TEST(TestBackups)
#include "TestBackups.moc"
