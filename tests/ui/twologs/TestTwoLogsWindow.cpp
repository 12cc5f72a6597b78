/*
 * Drives the two-log window through its buttons, tables and actions, then checks widgets, engine
 * state and files on disk against each other. Each test builds its own TwoLogsProgram, which lays
 * out two fixture logs and the settings file naming them before the window is shown, so tests
 * share no state. Dialogs are scripted: a file name or answer must be queued before the click,
 * trigger or close that asks for it.
 */
#include "../mainwindow/EntryProgram.h"
#include "LogFixture.h"
#include "TestRegistry.h"
#include "settings/IniFile.h"
#include "support/HelpWindow.h"
#include "twologs/TForm2logs.h"
#include "twologs/TwoLogPane.h"

#include <QGroupBox>
#include <QSplitter>
#include <QTextBrowser>

using namespace logcols;
using entrytest::Program;

namespace {
// Both fixture logs in the program folder, named in the window's own settings file.
struct TwoLogsProgram : Program
{
    // The base Program is constructed first, so dir is ready here. QFile::copy creates no folders,
    // so Logs must exist by then.
    TwoLogsProgram()
    {
        for (const char *name : {"twologs-first.adi", "twologs-second.adi"})
            QFile::copy(QStringLiteral(TAV_TEST_DATA "/logs/") + name, dir.filePath(QStringLiteral("Logs/") + name));
        QFile ini(dir.filePath("tavlog-2logs.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            qFatal("no settings file");
        // Buffered bytes are certain to reach the file only when ini closes at the end of the
        // constructor, still ahead of the window's first showing.
        ini.write(("[2logs]\nFirst log=" + firstPath() + "\nSecond log=" + secondPath() + "\n").toUtf8());
    }
    QString firstPath() const { return dir.filePath("Logs/twologs-first.adi"); }
    QString secondPath() const { return dir.filePath("Logs/twologs-second.adi"); }
    TForm2logs *window() const { return windows->twoLogs(); }
    // Matches object name and type together, nested children included; a name held by a widget of
    // another class gives the warning and null.
    template<typename T> T *child(const char *name) const
    {
        T *w = window()->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning("no widget %s", name);
        return w;
    }
    QStringList column(const char *table, int col) const
    {
        QAbstractItemModel *model = child<QTableView>(table)->model();
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, col).data().toString();
        return out;
    }
    // tableRow counts from 1, as in clickCell: row 3 reads model row 2. A cell without a
    // background yields an invalid QColor, equal to QColor().
    QColor rowColour(const char *table, int tableRow) const
    {
        return child<QTableView>(table)->model()->index(tableRow - 1, colcall).data(Qt::BackgroundRole).value<QColor>();
    }
};
} // namespace

class TestTwoLogsWindow : public QObject
{
    Q_OBJECT
private slots:
    // Shown, the window opens both logs; Compare marks and colours the QSOs
    // found in both (a call in other letter case is another QSO).
    void compareMarksBothLogs()
    {
        TwoLogsProgram p;
        QCOMPARE(p.window()->objectName(), QString("Form2logs"));
        p.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.window()));
        QCOMPARE(p.window()->windowTitle(), QString("Two Logs Version 0.10.2"));
        QCOMPARE(p.child<QGroupBox>("firstLogGroup")->title(), QString("First log: ") + p.firstPath());
        QCOMPARE(p.child<QGroupBox>("secondLogGroup")->title(), QString("Second log: ") + p.secondPath());
        QCOMPARE(p.child<QLabel>("secondLogCountLabel")->text(), QString("QSOs: 6"));
        QCOMPARE(p.child<QLabel>("firstLogCountLabel")->text(), QString("QSOs: 7"));

        QTest::mouseClick(p.child<QPushButton>("secondLogCompareButton"), Qt::LeftButton);
        QCOMPARE(p.child<QGroupBox>("firstLogGroup")->title(), QString("First log: ") + p.firstPath());
        // The model has one row more than the log has QSOs, hence seven entries for six QSOs here
        // and eight for seven below. Rows 1, 2 and 4 are found, which leaves the 3 QSOs of the
        // debug line checked further down.
        QCOMPARE(p.column("secondLogTable", coldb), (QStringList{"F", "F", "", "F", "", "", ""}));
        QCOMPARE(p.column("firstLogTable", coldb), (QStringList{"", "F", "F", "", "", "F", "", ""}));
        // Row 6 of the Second log is selected; the others show their marks.
        QCOMPARE(p.rowColour("secondLogTable", 1), QColor(Qt::yellow));
        QCOMPARE(p.rowColour("secondLogTable", 3), QColor());
        QCOMPARE(p.rowColour("firstLogTable", 6), QColor(Qt::yellow));
        QVERIFY(p.child<QPushButton>("firstLogSaveChangesButton")->isEnabled());
        QVERIFY(!p.child<QPushButton>("secondLogSaveChangesButton")->isEnabled());
        QVERIFY(p.engine->debug.textsOfKind(DebugKind::Always).contains("### 3 QSOs not found in First log"));

        // A deleted row turns maroon.
        Program::clickCell(p.child<QTableView>("secondLogTable"), 3, colcall);
        // The mark goes to the selected row, so row 3 is clicked first. Clicking row 4 afterwards
        // moves the selection away, letting row 3 show its mark's colour.
        p.engine->twoLogs.markSelected(LogSide::Second, RowMark::Deleted);
        Program::clickCell(p.child<QTableView>("secondLogTable"), 4, colcall);
        QCOMPARE(p.rowColour("secondLogTable", 3), QColor(0x80, 0, 0));
    }

    // "Save as" onto an existing file leaves that file as it was.
    void saveAsOntoAnExistingFile()
    {
        TwoLogsProgram p;
        p.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.window()));
        // Taken before the click, so the comparison afterwards covers every byte of the existing
        // file.
        const QByteArray before = tavtest::readFile(p.secondPath());
        p.dialogs.fileNames.enqueue(p.secondPath());
        QTest::mouseClick(p.child<QPushButton>("firstLogSaveAsButton"), Qt::LeftButton);
        QCOMPARE(tavtest::readFile(p.secondPath()), before);
        QCOMPARE(p.dialogs.last()->message, QString("That file exists"));
    }

    // Closing keeps the place and the lower pane in the window's settings file.
    void closingWritesTheSettingsFile()
    {
        TwoLogsProgram p;
        p.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.window()));
        // Queued ahead of close(), which raises the question; "no" lets the window close without
        // saving the logs.
        p.dialogs.answer(false); // "Save log changes?"
        p.window()->resize(1000, 650);
        QVERIFY(p.window()->close());
        // A fresh IniFile reads what reached the disk, not values the window still holds.
        IniFile ini;
        QVERIFY(ini.load(p.dir.filePath("tavlog-2logs.ini")));
        // The default 0 differs from the expected value, so a missing key fails here; the same
        // holds for the height and the current log.
        QCOMPARE(ini.readInteger(u"2Logs", u"width", 0), 1000);
        QCOMPARE(ini.readInteger(u"2logs", u"height", 0), 650);
        QVERIFY(ini.readInteger(u"2logs", u"Current log", 0) > 0);
        QCOMPARE(ini.readString(u"2logs", u"First log", {}), p.firstPath());
        // Closing also empties the First log in the engine.
        QCOMPARE(p.engine->twoLogs.records(LogSide::First), 0);
    }

    // The program's current log taken as the First log: saved, then gone
    // from the main window, whose counters say so.
    void currentLogTakenFromTheMainWindow()
    {
        TwoLogsProgram p;
        // Counted before the action, because the main log is empty afterwards.
        const int records = p.engine->log.logcount();
        QVERIFY(records > 0);
        QVERIFY(p.main()->findChild<QLabel *>("LabelSBQSO")->text().endsWith(QString::number(records)));
        // No answer is queued, so the test relies on the scripted default agreeing to the close.
        p.child<QAction>("openCurrentLogAction")->trigger();
        QCOMPARE(p.dialogs.last()->message, QString("Close current log?"));
        QCOMPARE(p.engine->twoLogs.records(LogSide::First), records);
        QCOMPARE(p.engine->log.logcount(), 0);
        QCOMPARE(p.main()->findChild<QLabel *>("LabelSBQSO")->text(), QString("Qsos: 0"));
        QCOMPARE(p.main()->findChild<QLabel *>("Labelgridcount")->text(), QString("Grids: 0"));
        QCOMPARE(p.child<QLabel>("firstLogCountLabel")->text(), QString("QSOs: ") + QString::number(records));
        // The log in memory is gone by now, so this shows its QSOs are still in the file.
        QVERIFY(p.logFile().contains("W1AW"));
    }

    void helpOpensItsTopic()
    {
        TwoLogsProgram p;
        p.child<QAction>("helpAction")->trigger();
        QVERIFY(p.windows->help()->isVisible());
        // The topic is picked by the fragment of the browser's URL; the empty opener list below
        // shows nothing was handed to the opener.
        QCOMPARE(p.windows->help()->browser()->source().fragment(), QString("topic-1129"));
        QVERIFY(p.opener.opened.isEmpty());
    }

    // First log › "Import from ZuzUrur log" fills the First log from the
    // link program's log, named for a save by an ".adi" not there yet.
    void linkLogImportFillsTheFirstLog()
    {
        TwoLogsProgram p;
        const QString link = p.dir.filePath("Logs/zuzurur.log");
        QVERIFY(QFile::copy(QStringLiteral(TAV_TEST_DATA "/twologs/zuzurur.log"), link));
        p.dialogs.fileNames.append(link);
        p.child<QAction>("importFirstLogLinkAction")->trigger();
        // Guards the label check below, which would also hold for an import of 0 QSOs.
        QVERIFY(p.engine->twoLogs.records(LogSide::First) > 0);
        // Same folder and base name with the extension swapped; no zuzurur.adi was put there, so
        // the plain name is free.
        QCOMPARE(p.engine->twoLogs.path(LogSide::First), p.dir.filePath("Logs/zuzurur.adi"));
        QCOMPARE(p.child<QLabel>("firstLogCountLabel")->text(),
                 QString("QSOs: %1").arg(p.engine->twoLogs.records(LogSide::First)));
    }
};

// The .moc include must stay below: a Q_OBJECT class defined in a .cpp file gets its meta-object
// code from there, and Qt Test finds the private slots through it.
TAV_TEST(TestTwoLogsWindow)
#include "TestTwoLogsWindow.moc"
