/*
 * Tests the backup and restore items of the Tools menu in the running program. Actions are found
 * by object name and triggered, and the outcome is compared in three places: the log file on disk,
 * the table and its model, and the dialogs shown. The backup path comes from extra settings given
 * to Program, which must be there when the engine starts. Backing up and restoring also have to
 * leave no wait cursor behind.
 */
#include "EntryProgram.h"
#include "LogFixture.h"
#include "TestRegistry.h"

#include <QGuiApplication>
#include <QMenuBar>

using entrytest::Program;

namespace {
// Holds one QSO where the test log has five, so the row count alone tells which of the two files
// is loaded.
const QByteArray kBackup = "Backup\n<EOH>\n<call:5>Q7BAK <band:3>20m <mode:3>FT8 <qso_date:8>20240301 "
                           "<time_on:4>1200 <eor>\n";

// Separators are listed as "-", which lets a test check where a menu group ends.
QStringList captions(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}
QMenu *tools(const Program &p)
{
    return p.main()->menuBar()->findChild<QMenu *>("Tools1");
}
// Searches below the Tools menu, submenus included. A miss is reported by name before null is
// returned.
QAction *action(const Program &p, const char *name)
{
    auto *a = tools(p)->findChild<QAction *>(QString::fromLatin1(name));
    if (!a)
        qWarning("no action %s", name);
    return a;
}
} // namespace

class TestBackupMenus : public QObject
{
    Q_OBJECT
private slots:
    void menusInTheirOrder()
    {
        Program p;
        const QStringList top = captions(tools(p));
        const qsizetype edit = top.indexOf("Edit");
        // Comparing five entries in a row, the separator included, fixes their order and that
        // nothing stands between them.
        QCOMPARE(top.mid(edit, 5), (QStringList{"Edit", "Backups", "Restore", "Restore log from backup", "-"}));
        QCOMPARE(captions(tools(p)->findChild<QMenu *>("Backups1")),
                 (QStringList{"Log", "Awards", "Index cards", "QSL RX", "QSL TX", "QSL Images", "QSL templates",
                              "Data files", "All of above", "Set which files"}));
        QCOMPARE(captions(tools(p)->findChild<QMenu *>("Restore1")), (QStringList{"Log", "QSL RX", "QSL TX"}));
    }

    void setWhichFilesShowsTheSettingsWindow()
    {
        Program p;
        QWidget *settings = p.windows->window("FormSettings");
        QVERIFY(!settings->isVisible());
        action(p, "BackupsSetwhichfiles1")->trigger();
        QVERIFY(settings->isVisible());
    }

    void restoreReloadsTheTable_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Restore › Log") << "RestoreLog1";
        QTest::newRow("Restore log from backup") << "Restorelogfrombackup1";
    }
    void restoreReloadsTheTable()
    {
        QFETCH(QString, item);
        Program p("Auto backup file=Backups/log.adi\n");
        QCOMPARE(p.main()->logModel()->rowCount(), 5);
        // Written after the program has started and loaded its own log, so the single row seen
        // later must come from the restore.
        QVERIFY(tavtest::writeFile(p.dir.filePath("Backups/log.adi"), kBackup));
        action(p, item.toLatin1().constData())->trigger();
        // The restored log equals the backup byte for byte; it is copied and not written anew from
        // the records.
        QCOMPARE(p.logFile(), kBackup);
        QCOMPARE(p.main()->logModel()->rowCount(), 1);
        QCOMPARE(p.lastCell(logcols::colcall), u"Q7BAK"_qs);
        // The engine's timer must be running after the reload, as it was after the start.
        QVERIFY(p.engine->timer.isActive());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // "Auto restore from backup" without a backup: said, and the log loads as on any start.
    void startupWithoutABackupLoadsTheLog()
    {
        Program p("Auto restore from backup=1\nAuto backup file=Backups/log.adi\n");
        // value(0) gives an empty entry if no dialog was shown, so the comparison fails instead of
        // reading past the end of the list.
        QCOMPARE(p.dialogs.shown.value(0).message, u"Backup does not exist"_qs);
        QCOMPARE(p.main()->logModel()->rowCount(), 5);
    }

    // The wait cursor stands while a backup runs, and goes when it ends.
    void waitCursorWhileBackingUp()
    {
        Program p("Auto backup file=Backups/log.adi\n");
        QVERIFY(tavtest::writeFile(p.dir.filePath("Backups/log.adi"), "old"));
        {
            // The inner block closes the file before the backup writes to the same path. It has to
            // be open for its time to be set.
            QFile backup(p.dir.filePath("Backups/log.adi")); // older than the log: no "is newer"
            QVERIFY(backup.open(QIODevice::ReadOnly));
            QVERIFY(backup.setFileTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC),
                                       QFileDevice::FileModificationTime));
        }
        bool waiting = false;
        // Looks at the cursor from inside the first dialog of the backup, while the operation is
        // still under way. overrideCursor() is null when none is set, so it is tested before its
        // shape is read.
        p.dialogs.during = [&waiting] {
            waiting = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        };
        action(p, "BackupsAllofabove1")->trigger();
        // Also proves that a dialog came up at all, because the flag stays false if the hook was
        // not run.
        QVERIFY(waiting);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(p.dialogs.last()->message, u"Backup complete"_qs);
        // The "old" text must be gone, replaced by the exact contents of the current log file.
        QCOMPARE(tavtest::readFile(p.dir.filePath("Backups/log.adi")), p.logFile());
    }
};

TAV_TEST(TestBackupMenus)
#include "TestBackupMenus.moc"
