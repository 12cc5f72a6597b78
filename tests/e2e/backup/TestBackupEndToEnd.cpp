#include "AppProcess.h"
#include "StationDatagrams.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTest>

using tavtest::readFile;

namespace {
const QByteArray kLog = "Log of Q7ABC\n<EOH>\n<call:5>W9XYZ <band:3>20m <mode:3>FT8 <qso_date:8>20240101 "
                        "<time_on:4>1200 <eor>\n";
const QByteArray kStationQso = "<call:5>K1ABC <gridsquare:4>FN42 <mode:3>FT8 <qso_date:8>20240315 "
                               "<time_on:6>120100 <band:3>20m <eor>\n";
const QByteArray kLinkQso = "TAVLink,<command:3>log <parameters:2>99 <call:5>Q7LOG <gridsquare:4>JO33 <mode:3>FT4 "
                            "<qso_date:8>20230704 <time_on:6>223344 <band:3>40m <eor>";
// Logged by the station program after the last datagram: only the backup at close sees it.
const QByteArray kLateQso = "<call:5>Q7END <band:3>20m <mode:3>FT8 <qso_date:8>20240316 <time_on:4>0900 <eor>\n";

bool append(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::Append) && f.write(bytes) == bytes.size();
}
} // namespace

// The real program backs its log up after each QSO and again when a desktop
// logout (SIGTERM) ends it.
class TestBackupEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void logBackedUpAfterEachQsoAndAtTheEnd_data()
    {
        QTest::addColumn<bool>("fromStationProgram");
        QTest::addColumn<QByteArray>("call");
        // The station program writes its own log, then sends Logged ADIF.
        QTest::newRow("station program's Logged ADIF") << true << QByteArray("K1ABC");
        // The link program's QSO is appended to the log by this program.
        QTest::newRow("link program's log command") << false << QByteArray("Q7LOG");
    }
    void logBackedUpAfterEachQsoAndAtTheEnd()
    {
        QFETCH(bool, fromStationProgram);
        QFETCH(QByteArray, call);
        AppProcess app;
        const QString log = app.write("Logs/log.adi", kLog);
        const QString backup = app.write("Backups/log.adi", "an older backup\n");
        app.writeSettings("[Station]\nMycall=Q7ABC\nMygrid=QF22\n"
                          "[Files]\nCurrent logfile=Logs/log.adi\nAuto backup=1\nAuto backup file=Backups/log.adi\n"
                          "[Logbook]\nAutobackup each QSO=1\nAuto TAV Link log=1\n");
        QVERIFY2(app.start(), app.why());

        if (fromStationProgram) {
            QVERIFY(append(log, kStationQso));
            QVERIFY(app.send(datagrams::loggedAdif(datagrams::kRig1, QString::fromLatin1(kStationQso))));
        } else {
            QVERIFY(app.send(kLinkQso));
        }
        QVERIFY2(AppProcess::waitFor([&] { return readFile(backup).contains(call); }), readFile(backup).constData());
        QCOMPARE(readFile(backup), readFile(log));

        QVERIFY(append(log, kLateQso));
        QVERIFY2(app.stop(), app.why());
        const QByteArray logBytes = readFile(log);
        QVERIFY(logBytes.contains("Q7END"));
        QCOMPARE(readFile(backup), logBytes);
    }
};

TAV_TEST(TestBackupEndToEnd)
#include "TestBackupEndToEnd.moc"
