/*
 * Feeds station datagrams from one program and then a second into a real Engine, and checks
 * through a shown band activity window whether the column naming the program is hidden. The steps
 * build on one another in a single engine and window: the second program's heartbeat and decode
 * bring the column out, and its closing datagram hides it again.
 */
#include "RecordingOpener.h"
#include "ScriptedDialogs.h"
#include "StationDatagrams.h"
#include "TestRegistry.h"
#include "AppWindows.h"

#include "Engine.h"
#include "bandactivity/TFormUDP.h"
#include "support/Clock.h"

#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The band activity window names the station program of each row only while
// two of them (two radios) send to the log.
class TestRigColumn : public QObject
{
    Q_OBJECT

private slots:
    void shownOnlyWithTwoPrograms()
    {
        // The engine is built from the directory, clock, dialogs and opener, and the window from
        // the engine. Locals are destroyed in reverse order, so the window goes first and the
        // directory last.
        QTemporaryDir dir;
        ManualClock clock;
        ScriptedDialogs dialogs;
        RecordingOpener opener;
        Engine engine{dir.path(), clock, dialogs, opener};
        engine.settings.setText(u"Station", u"Mycall", QStringLiteral("W9XYZ"));
        engine.settings.setFlag(u"UDP", u"Stay on top", false);
        engine.log.table().setlogcolumns();
        TFormUDP window(AppWindows::bandWindowDeps(engine));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableView *view = window.activityView();
        const ActivityTableModel &rows = engine.band.activity;
        const auto feed = [&engine](const QByteArray &d) { engine.station.processudpdatagram(d); };

        feed(datagrams::heartbeat(datagrams::kRig1));
        feed(datagrams::decode(datagrams::kRig1, QStringLiteral("CQ K1ABC FN42")));
        QVERIFY(view->isColumnHidden(actcols::rig));

        feed(datagrams::heartbeat(datagrams::kRig2));
        feed(datagrams::decode(datagrams::kRig2, QStringLiteral("CQ K1ABC FN42")));
        QVERIFY(!view->isColumnHidden(actcols::rig));
        // Beside the time, narrow.
        QCOMPARE(view->horizontalHeader()->visualIndex(actcols::rig), actcols::utc + 1);
        QVERIFY(view->columnWidth(actcols::rig) <= 40);
        // The newest row names Rig2, while the row before it stays blank although the column is
        // now shown.
        QCOMPARE(rows.data(rows.index(rows.rows() - 1, actcols::rig)).toString(), QStringLiteral("Rig2"));
        QCOMPARE(rows.data(rows.index(rows.rows() - 2, actcols::rig)).toString(), QString());

        feed(datagrams::closing(datagrams::kRig2));
        QVERIFY(view->isColumnHidden(actcols::rig));
    }
};

TAV_TEST(TestRigColumn)
#include "TestRigColumn.moc"
