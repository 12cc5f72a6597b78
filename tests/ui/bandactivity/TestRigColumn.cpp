#include "RecordingOpener.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"

#include "Engine.h"
#include "bandactivity/TFormUDP.h"
#include "station/StationEncoder.h"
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

    static QByteArray heartbeat(const QString &id)
    {
        HeartbeatMessage m;
        m.id = id;
        m.maximumSchema = 3;
        return StationEncoder::encode(m);
    }
    static QByteArray decode(const QString &id)
    {
        DecodeMessage m;
        m.id = id;
        m.isNew = true;
        m.time = QTime(7, 0, 15);
        m.snr = -10;
        m.deltaFrequency = 1500;
        m.mode = QStringLiteral("~");
        m.message = QStringLiteral("CQ K1ABC FN42");
        return StationEncoder::encode(m);
    }

private slots:
    void shownOnlyWithTwoPrograms()
    {
        QTemporaryDir dir;
        ManualClock clock;
        ScriptedDialogs dialogs;
        RecordingOpener opener;
        Engine engine{dir.path(), clock, dialogs, opener};
        engine.settings.setText(u"Station", u"Mycall", QStringLiteral("W9XYZ"));
        engine.settings.setFlag(u"UDP", u"Stay on top", false);
        engine.log.table().setlogcolumns();
        TFormUDP window(engine);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableView *view = window.activityView();
        const ActivityTableModel &rows = engine.band.activity;
        const auto feed = [&engine](const QByteArray &d) { engine.station.processudpdatagram(d); };

        feed(heartbeat(QStringLiteral("WSJT-X")));
        feed(decode(QStringLiteral("WSJT-X")));
        QVERIFY(view->isColumnHidden(actcols::rig));

        feed(heartbeat(QStringLiteral("WSJT-X - Rig2")));
        feed(decode(QStringLiteral("WSJT-X - Rig2")));
        QVERIFY(!view->isColumnHidden(actcols::rig));
        // Beside the time, narrow.
        QCOMPARE(view->horizontalHeader()->visualIndex(actcols::rig), actcols::utc + 1);
        QVERIFY(view->columnWidth(actcols::rig) <= 40);
        QCOMPARE(rows.data(rows.index(rows.rows() - 1, actcols::rig)).toString(), QStringLiteral("Rig2"));
        QCOMPARE(rows.data(rows.index(rows.rows() - 2, actcols::rig)).toString(), QString());

        feed(StationEncoder::encode(CloseMessage{QStringLiteral("WSJT-X - Rig2"), 0}));
        QVERIFY(view->isColumnHidden(actcols::rig));
    }
};

TAV_TEST(TestRigColumn)
#include "TestRigColumn.moc"
