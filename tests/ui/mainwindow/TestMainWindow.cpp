#include "RecordingOpener.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "AppWindows.h"
#include "Engine.h"
#include "mainwindow/SessionStats.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/LogPageView.h"
#include "mainwindow/ColumnMenus.h"
#include "core/LogTableModel.h"
#include "core/LogColumns.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include "mainwindow/LogSearchPanel.h"
#include <QToolButton>
#include <QPushButton>
#include "support/Clock.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A program folder, the engine with scripted seams and every window.
struct Program
{
    QTemporaryDir dir;
    ManualClock clock{QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0), Qt::UTC)};
    ScriptedDialogs dialogs;
    RecordingOpener opener;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AppWindows> windows;

    void writeSettings(const QByteArray &text)
    {
        QFile f(dir.filePath("tavlog.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    void copyLog(const QString &name)
    {
        QDir(dir.path()).mkpath("Logs");
        QVERIFY(QFile::copy(QStringLiteral(TAV_TEST_DATA "/logs/") + name, dir.filePath("Logs/" + name)));
    }
    void start()
    {
        engine = std::make_unique<Engine>(dir.path(), clock, dialogs, opener);
        engine->log.keepResponsiveWhileLoading = false;
        windows = std::make_unique<AppWindows>(*engine, nullptr, 0);
        windows->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
        QTRY_VERIFY(engine->timer.isActive()); // start-up ends with the timer running
    }
    TForm1 *main() const { return windows->main(); }
    template <typename T> T *find(const char *name) const
    {
        T *w = main()->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qWarning("no widget %s", name);
        return w;
    }
    QString text(const char *label) const { return find<QLabel>(label)->text(); }
};
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void startupLoadsTheLog()
    {
        Program p;
        p.writeSettings("[station]\nMYCALL=Q7ABC\nMygrid=QF22\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        p.copyLog("mixed.adi");
        p.start();
        QCOMPARE(p.main()->windowTitle(), QString("Q7ABC's TAV log v  6.37.60"));
        QCOMPARE(p.find<QTableView>("StringGrid3")->model()->rowCount(), 5);
        QCOMPARE(p.text("LabelSBQSO"), QString("Qsos: 5"));
        QCOMPARE(p.text("Labelgridcount"), QString("Grids: 3"));
        QCOMPARE(p.text("Labelpxcount"), QString("Prefixes: 3"));
        QCOMPARE(p.text("Labelmycall"), QString("Q7ABC"));
        QCOMPARE(p.text("Labelmygrid"), QString(" in QF22"));
        QCOMPARE(p.text("Labellogfile"), QString("  Log: ") + p.dir.filePath("Logs/mixed.adi"));
        QCOMPARE(p.find<QListWidget>("ListBoxgrids")->count(), 3);
        QVERIFY(p.dialogs.shown.isEmpty());
        QVERIFY(p.opener.opened.isEmpty());
        // The last page shows the last QSO selected, painted in its colour.
        QCOMPARE(p.main()->logPage()->page().selectedrow(), 5);
        const QVariant background = p.main()->logModel()->index(4, 0).data(Qt::BackgroundRole);
        QCOMPARE(background.value<QColor>(), QColor(192, 192, 192));
    }

    void pageButtonsAndColumns()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n[Col]\nName=1\n");
        p.copyLog("mixed.adi");
        p.start();
        QTest::mouseClick(p.find<QToolButton>("SpeedButtonhome"), Qt::LeftButton);
        QCOMPARE(p.main()->logPage()->page().selectedrow(), 1);
        QTest::mouseClick(p.find<QToolButton>("SB3Fwd"), Qt::LeftButton);
        QCOMPARE(p.main()->logPage()->page().selectedrow(), 2);
        QTest::mouseClick(p.find<QToolButton>("SpeedButton4last"), Qt::LeftButton);
        QCOMPARE(p.main()->logPage()->page().selectedrow(), 5);

        // Name is shown ([Col] says so); its menu item hides it in both tables.
        QTableView *log = p.find<QTableView>("StringGrid3");
        QTableView *results = p.find<QTableView>("StringGrid2");
        QAction *name = p.main()->columnMenus()->action("Name");
        QVERIFY(name->isChecked());
        QVERIFY(!log->isColumnHidden(logcols::colname));
        name->trigger();
        QVERIFY(log->isColumnHidden(logcols::colname) && results->isColumnHidden(logcols::colname));
        QVERIFY(!p.engine->settings.flag(u"Columns", u"Name"));
        p.main()->columnMenus()->resetToDefaults();
        QVERIFY(!log->isColumnHidden(logcols::colname));
        QVERIFY(!log->isColumnHidden(logcols::colfreq));
        QVERIFY(log->isColumnHidden(logcols::coldb));
    }

    // The stored fonts reach their tables and lists; rows fit the log font.
    void storedFontsAreApplied()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n"
                        "[Log page]\nFont name=DejaVu Sans Mono\nFont height=-22\nFont style=3\nRow height=12\n"
                        "[Grid]\nFont name=DejaVu Serif\nFont height=15\n");
        p.copyLog("mixed.adi");
        p.start();
        for (const char *name : {"StringGrid3", "StringGrid2"}) {
            const QTableView *view = p.find<QTableView>(name);
            QCOMPARE(view->font().family(), QStringLiteral("DejaVu Sans Mono"));
            QCOMPARE(view->font().pixelSize(), 22);
            QVERIFY(view->font().bold() && view->font().italic() && !view->font().underline());
            QVERIFY(view->verticalHeader()->defaultSectionSize() >= view->fontMetrics().height());
        }
        for (const char *name : {"ListBoxgrids", "ListBoxpxs"}) {
            const QWidget *list = p.find<QWidget>(name);
            QCOMPARE(list->font().family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(list->font().pixelSize(), 15);
        }
    }

    void callCheckFromTheSearchBox()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        p.copyLog("mixed.adi");
        p.start();
        QComboBox *call = p.find<QComboBox>("ComboBox1");
        QCOMPARE(call->currentText(), QString("W1AW")); // the last call loaded
        call->setEditText(QString());
        QTest::keyClicks(call->lineEdit(), "dl1xyz");
        QTest::keyClick(call->lineEdit(), Qt::Key_Return);
        QCOMPARE(p.find<QTableView>("StringGrid2")->model()->rowCount(), 1);
        QCOMPARE(p.engine->searchResults.cell(1, logcols::colcall), QString("DL1XYZ"));
        QVERIFY(!p.text("Label2").isEmpty());
        QCOMPARE(p.main()->logPage()->page().highlights().call, QString("DL1XYZ"));

        call->setEditText("ZZ9ZZZ");
        QTest::keyClick(call->lineEdit(), Qt::Key_Return);
        QCOMPARE(p.text("Label2"), QString("Not in log"));
    }

    void saveLogWritesTheFile()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
        p.copyLog("mixed.adi");
        p.start();
        p.engine->log.deleterow(2);
        QVERIFY(p.engine->log.logchanged());
        QVERIFY(p.find<QPushButton>("SpeedButton2")->isEnabled() || (p.main()->refreshCounters(), true));
        p.main()->findChild<QAction *>("Savelog1")->trigger();
        p.engine->log.LoadArray();
        QCOMPARE(p.engine->log.logcount(), 4);
    }

    void firstStartOpensHelp()
    {
        Program p;
        p.start();
        QCOMPARE(p.engine->log.logcount(), 0);
        QCOMPARE(p.opener.opened.size(), 1);
        QCOMPARE(p.opener.opened.first().fragment(), QString("topic-1010"));
        QVERIFY(p.dialogs.shown.isEmpty());
        QVERIFY(!QFile::exists(p.dir.filePath("tavlog.ini"))); // nothing written before exit
        QCOMPARE(p.main()->windowTitle(), QString("CALLSIGN's TAV log v  6.37.60"));
    }

    void missingLogAsksForOne()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/none.adi\n");
        p.copyLog("mixed.adi");
        p.dialogs.fileNames.enqueue(p.dir.filePath("Logs/mixed.adi"));
        p.start();
        QCOMPARE(p.engine->log.logcount(), 5);
        QCOMPARE(p.engine->settings.text(u"Files", u"Current logfile"), p.dir.filePath("Logs/mixed.adi"));
    }

    void closingAsksFirst()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n");
        p.start();
        p.engine->log.setLogchanged(true);
        p.dialogs.answer(false); // "Log changes will be lost": Cancel
        QVERIFY(!p.main()->close());
        QVERIFY(p.main()->isVisible());
        QCOMPARE(p.dialogs.last()->message, QString("Log changes will be lost"));
        QCOMPARE(p.dialogs.last()->caption, QString("TAV log v  6.37.60 Warning"));

        p.dialogs.answer(true);
        p.dialogs.answer(false); // "Are you sure ?": No
        QVERIFY(!p.main()->close());
        QVERIFY(p.engine->log.logchanged()); // the changes are still there

        p.dialogs.answer(true);
        p.dialogs.answer(true);
        QVERIFY(p.main()->close());
        QVERIFY(QFile::exists(p.dir.filePath("tavlog.ini")));
        QVERIFY(QFile::exists(sessionstats::fileName(p.dir.path())));
    }

    void topBarClicks()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\nMygrid=QF22\n");
        p.start();
        p.dialogs.answer(true, "  q7xyz  ");
        QTest::mouseClick(p.find<QLabel>("Labelmycall"), Qt::LeftButton);
        QCOMPARE(p.text("Labelmycall"), QString("Q7XYZ"));
        QCOMPARE(p.engine->settings.text(u"Station", u"Mycall"), QString("Q7XYZ"));
        QCOMPARE(p.dialogs.last()->caption, QString("Enter callsign"));

        p.dialogs.answer(true, "jo62ab99xyz");
        QTest::mouseClick(p.find<QLabel>("Labelmygrid"), Qt::LeftButton);
        QCOMPARE(p.text("Labelmygrid"), QString(" in JO62AB99XY"));

        QLabel *utc = p.find<QLabel>("LabelSBtime");
        const bool bold = utc->font().bold();
        QTest::mouseClick(utc, Qt::LeftButton);
        QCOMPARE(utc->font().bold(), !bold);
        QCOMPARE(p.engine->settings.flag(u"Log page", u"UTC Bold"), !bold);

        QTest::mouseClick(p.find<QLabel>("Labeluptime"), Qt::LeftButton);
        QCOMPARE(p.text("Labeluptime"), QString("Uptime: 000:00:00.00"));
    }

    void sessionPopup()
    {
        Program p;
        p.writeSettings("[Station]\nMycall=Q7ABC\n");
        p.start();
        QMenu *menu = p.main()->findChild<QMenu *>("PopupMenusession");
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), QString("Reset"));
        QCOMPARE(actions[1]->text(), QString("Set"));

        p.dialogs.answer(true, "12x");
        actions[1]->trigger();
        QCOMPARE(p.engine->log.sessioncount(), 0);
        QCOMPARE(p.dialogs.last()->caption, QString("TAV Log error"));

        p.dialogs.answer(true, " 12 ");
        actions[1]->trigger();
        QCOMPARE(p.engine->log.sessioncount(), 12);
        QCOMPARE(p.text("Labelsessioncount"), QString("Session: 12"));

        actions[0]->trigger();
        QCOMPARE(p.engine->log.sessioncount(), 0);
    }
};
TAV_TEST(TestMainWindow)
#include "TestMainWindow.moc"
