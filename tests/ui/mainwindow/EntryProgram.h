/*
 * Runs the whole program in a temporary folder for tests that work through the main window.
 * Program writes a settings file and a log there, starts the engine and the windows on them, and
 * returns from its constructor once the window is exposed and the engine's timer is running. The
 * helpers then act on widgets by object name and read results from the table or from the log file.
 * BusyDialogs adds a hook that runs while a dialog is open, for states that exist just during an
 * operation.
 */
#pragma once
#include "RecordingOpener.h"
#include "ScriptedDialogs.h"
#include "AppWindows.h"
#include "Engine.h"
#include "core/LogColumns.h"
#include "core/LogTableModel.h"
#include "mainwindow/LogPageView.h"
#include "mainwindow/LogSearchPanel.h"
#include "logging/ManualEntry.h"
#include "mainwindow/ManualEntryPanel.h"
#include "mainwindow/SearchMenus.h"
#include "mainwindow/TForm1.h"
#include "support/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>


// The main window with the test log loaded, for the manual entry and search
// menu tests.
namespace entrytest {
using namespace logcols;
// Scripted dialogs that let other events happen while a dialog is open.
struct BusyDialogs : ScriptedDialogs
{
    // Set by a test before the action; it runs at the next user dialog and is used up by it.
    std::function<void()> during;
    // Hold the arguments of the latest save dialog, so a test can check the proposed name after
    // the dialog has been answered.
    QString savedCaption, savedProposal;
    QString saveFileName(const QString &caption, const QString &proposal, const QString &filter) override
    {
        savedCaption = caption;
        savedProposal = proposal;
        return ScriptedDialogs::saveFileName(caption, proposal, filter);
    }
    bool userdialog(const QString &caption, const QString &message, bool editable, const QColor &colour) override
    {
        // The hook is emptied before it is called, so a dialog opened from inside it does not
        // start it a second time.
        if (during)
            std::exchange(during, {})();
        return ScriptedDialogs::userdialog(caption, message, editable, colour);
    }
};

// The program with the test log loaded and the main window shown.
struct Program
{
    // Members are destroyed in reverse order, so this order matters: the windows go first, then
    // the engine, then the clock, dialogs and opener it was given, and last the folder with the
    // files.
    QTemporaryDir dir;
    ManualClock clock{QDateTime(QDate(2024, 3, 20), QTime(14, 5, 0), Qt::UTC)};
    BusyDialogs dialogs;
    RecordingOpener opener;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AppWindows> windows;

    // `padRows` more QSOs follow the test log's, so the log fills more than a page.
    explicit Program(const QByteArray &extraSettings = {}, bool withLog = true, int padRows = 0)
    {
        // Must be complete and closed before the engine is created on this folder.
        QFile ini(dir.filePath("tavlog.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            qFatal("no settings file");
        // Extra settings follow the [Files] section, so bare keys such as "Auto backup file=..."
        // belong to it; text for another section has to bring its own heading.
        ini.write("[Station]\nMycall=Q7ABC\nMygrid=QF22\n[UDP]\nSend enabled=0\n[Files]\nCurrent logfile=Logs/mixed.adi\n"
                  + extraSettings);
        ini.close();
        QDir(dir.path()).mkpath("Logs");
        // Without the copy the settings still name this log, which gives a start with a missing
        // file.
        if (withLog)
            QFile::copy(QStringLiteral(TAV_TEST_DATA "/logs/mixed.adi"), logPath());
        if (padRows > 0) {
            QFile log(logPath());
            // QFile::copy also copies the permissions, so a read-only test log would refuse the
            // append below.
            log.setPermissions(log.permissions() | QFileDevice::WriteOwner);
            if (!log.open(QIODevice::Append))
                qFatal("no test log");
            // The number is padded to three digits to agree with the length in the call tag: i = 7
            // gives Q7P007, six characters. From i = 1000 on the call would be longer than its tag
            // says, so padRows must not exceed 1000.
            for (int i = 0; i < padRows; ++i)
                log.write(QStringLiteral("<call:6>Q7P%1 <qso_date:8>20240319 <time_on:4>1200 <band:3>20M "
                                         "<mode:3>FT8 <tx_pwr:2>10 <EOR>\n")
                              .arg(i, 3, 10, QChar(u'0'))
                              .toLatin1());
        }
        engine = std::make_unique<Engine>(dir.path(), clock, dialogs, opener);
        engine->log.keepResponsiveWhileLoading = false;
        windows = std::make_unique<AppWindows>(*engine, nullptr, 0);
        windows->show();
        if (!QTest::qWaitForWindowExposed(main()))
            qFatal("main window not shown");
        // Waits in the event loop, so that what the program does after its windows appear can run
        // before the test begins.
        QTRY_VERIFY(engine->timer.isActive());
    }
    QString logPath() const { return dir.filePath("Logs/mixed.adi"); }
    // Reads the file from disk and not the table in memory. A file that cannot be opened gives the
    // same empty result as an empty one.
    QByteArray logFile() const
    {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    TForm1 *main() const { return windows->main(); }
    // Warns and returns null when nothing matches, so a test may ask for a widget that could be
    // absent.
    template <typename T> T *find(const char *name) const
    {
        T *w = main()->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qWarning("no widget %s", name);
        return w;
    }
    QComboBox *box(const char *name) const { return find<QComboBox>(name); }
    // Types into a box of the panel and presses Enter (the box's choose step).
    void choose(const char *name, const QString &text) const
    {
        QComboBox *b = box(name);
        b->lineEdit()->selectAll();
        QTest::keyClicks(b->lineEdit(), text);
        QTest::keyClick(b->lineEdit(), Qt::Key_Return);
    }
    // The counterpart of choose() for plain line edits: replaces the text and confirms it with
    // Enter.
    void type(const char *name, const QString &text) const
    {
        auto *e = find<QLineEdit>(name);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // An empty argument leaves its box untouched, so fillEntry("K1AA", "", "CW", "") sets call and
    // mode and keeps the band and power already there.
    void fillEntry(const QString &call, const QString &band, const QString &mode, const QString &power) const
    {
        if (!call.isEmpty())
            choose("ComboBoxcall", call);
        if (!band.isEmpty())
            choose("ComboBox4", band);
        if (!mode.isEmpty())
            choose("ComboBoxMode", mode);
        if (!power.isEmpty())
            type("Editpower", power);
    }
    void logIt() const { QTest::mouseClick(find<QToolButton>("SpeedButton6logit"), Qt::LeftButton); }
    const LogTable &table() const { return engine->log.table(); }
    // Table rows count from 1, so the record count is also the row of the last record.
    QString lastCell(int col) const { return table().cell(engine->log.logcount(), col); }
    // Clicks a cell of a log-layout view.
    static void clickCell(QTableView *view, int tableRow, int col)
    {
        // Scrolling has to come first, since visualRect gives a position in the visible area and a
        // click on a row outside it would miss. The table counts rows from 1 and the model from 0,
        // hence the subtraction.
        view->scrollTo(view->model()->index(tableRow - 1, col));
        const QRect r = view->visualRect(view->model()->index(tableRow - 1, col));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList linkTexts(QSignalSpy &spy) const
    {
        // Pushes out what is still waiting to be sent, so the spy has seen it before its records
        // are read.
        engine->linkSender.flush();
        QStringList texts;
        for (const QList<QVariant> &args : spy)
            texts << args.at(1).toString();
        return texts;
    }
};
} // namespace entrytest
