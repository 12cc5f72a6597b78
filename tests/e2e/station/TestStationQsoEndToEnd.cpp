#include "AppProcess.h"
#include "StationDatagrams.h"
#include "TestRegistry.h"

#include <QTest>

namespace {
const QByteArray kLogText = "Export from TAV log v  6.37.60\r\n<EOH>\r\n"
                            " <call:5>W9XYZ <gridsquare:4>EN61 <qso_date:8>20240101 <time_on:4>1200 <mode:3>FT8 "
                            "<band:3>20M <EOR>\r\n";
const QString kQso = QStringLiteral("<adif_ver:5>3.1.0 <programid:6>WSJT-X <EOH> "
                                    "<call:5>K1ABC <gridsquare:4>FN42 <mode:3>FT8 <rst_sent:3>-10 <rst_rcvd:3>-12 "
                                    "<qso_date:8>20240315 <time_on:6>183045 <band:3>20m <freq:9>14.075500 <eor>");
} // namespace

// The real program keeps a QSO that the station program logged.
class TestStationQsoEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    // Into a log that is not the station program's own log file, the QSO is
    // appended at once; into its own log file, which that program has
    // written itself, it is not written again.
    void aLoggedQsoReachesTheCurrentLogFile_data()
    {
        QTest::addColumn<QString>("wsjtLog"); // [Files] "WSJT logfile"
        QTest::addColumn<bool>("appended");
        QTest::newRow("another log") << "wsjtx_log.adi" << true;
        QTest::newRow("the station program's own log") << "Logs/current.adi" << false;
    }
    void aLoggedQsoReachesTheCurrentLogFile()
    {
        QFETCH(QString, wsjtLog);
        QFETCH(bool, appended);
        AppProcess app;
        const QString log = app.write("Logs/current.adi", kLogText);
        app.writeSettings("[Station]\nMycall=Q7ABC\nMygrid=QF22\n[Files]\nCurrent logfile=Logs/current.adi\n"
                          "WSJT logfile="
                          + wsjtLog.toUtf8() + "\n");
        QVERIFY2(app.start(), app.why());
        QVERIFY(app.send(datagrams::heartbeat()));
        QVERIFY(app.send(datagrams::loggedAdif(datagrams::kRig1, kQso)));
        if (appended)
            QVERIFY2(AppProcess::waitFor([&] { return app.read(log).contains("<call:5>K1ABC"); }),
                     app.read(log).constData());
        QVERIFY(app.waitUntilAllRead());
        QVERIFY2(app.stop(), app.why());

        const QByteArray after = app.read(log);
        if (appended) {
            QVERIFY(after.startsWith(kLogText));
            QCOMPARE(after.count("<call:5>K1ABC"), 1);
        } else {
            QCOMPARE(after, kLogText);
        }
        // Either way the QSO is in the log the program shows.
        QVERIFY(tavtest::readText(app.dumpFile()).split('\n').contains("logcount=2"));
    }
};

TAV_TEST(TestStationQsoEndToEnd)
#include "TestStationQsoEndToEnd.moc"
