/*
 * Turns script texts into steps and back into typed station messages, and writes and reads
 * recordings of raw datagrams. A step carries either a datagram or a wait, and the tests send the
 * datagrams through StationDecoder, so the text and the wire form are checked against each other.
 * Bad scripts must fail with the number of the offending line. Damaged recordings must fail too,
 * but still hand over the datagrams that stood before the damage.
 */
#include "TestRegistry.h"
#include "station/DatagramRecording.h"
#include "station/StationDecoder.h"
#include "station/StationScript.h"
#include <QTemporaryDir>
#include <QTest>

namespace {

// qFatal ends the whole test program, not just one test, so pass only steps that are expected to
// decode.
StationDatagram decoded(const StationScript::Step &step)
{
    const auto d = StationDecoder::decode(step.datagram);
    if (!d)
        qFatal("script step is not a station message");
    return *d;
}

} // namespace

class TestStationScript : public QObject
{
    Q_OBJECT
private slots:
    void scriptWritesWhatItSays()
    {
        const QString script = QStringLiteral(
            "# a short QSO\n"
            "\n"
            "heartbeat\n"
            "id JTDX\n"
            "status 10368100000|FT4|K1ABC|<null>|W9XYZ\n"
            "wait 250\n"
            "decode 06:54:30|-15|0.2|1200|~|CQ K1ABC FN42\n"
            "qsologged 2024-03-15T09:05:00Z|K1ABC|FN42|14075500|FT8|-15|-12|100|nice | QSO|José\n"
            "adif-latin1 <call:5>K1ABC <name:4>José <eor>\r\n"
            "text TAVLink,1,hello\n"
            "raw AD BC CB DA 00\n"
            "close\n");
        QList<StationScript::Step> steps;
        QString error;
        QVERIFY2(StationScript::parse(script, steps, &error), qPrintable(error));
        // Twelve lines give nine steps: the comment, the blank line and id add none.
        QCOMPARE(steps.size(), 9);

        const auto hb = std::get<HeartbeatMessage>(decoded(steps[0]).message);
        // The heartbeat stands before the id line and so has the default id; the status after it
        // has JTDX.
        QCOMPARE(hb.id, QStringLiteral("WSJT-X"));
        QCOMPARE(hb.version, QStringLiteral("2.6.1"));

        const auto st = std::get<StatusMessage>(decoded(steps[1]).message);
        QCOMPARE(st.id, QStringLiteral("JTDX"));
        // This is above 4294967295, so the frequency must stay 64 bits wide from script to
        // message.
        QCOMPARE(st.dialFrequency, quint64(10'368'100'000));
        QCOMPARE(st.mode, QStringLiteral("FT4"));
        QVERIFY(st.dxGrid.isNull());
        // The script line stops before this field, so EN61 is a default.
        QCOMPARE(st.deGrid, QStringLiteral("EN61"));

        QVERIFY(steps[2].datagram.isEmpty());
        QCOMPARE(steps[2].waitMs, 250);

        const auto dc = std::get<DecodeMessage>(decoded(steps[3]).message);
        QCOMPARE(dc.time, QTime(6, 54, 30));
        QCOMPARE(dc.snr, -15);
        QCOMPARE(dc.deltaFrequency, 1200u);
        QCOMPARE(dc.message, QStringLiteral("CQ K1ABC FN42"));

        const auto ql = std::get<QsoLoggedMessage>(decoded(steps[4]).message);
        QCOMPARE(ql.dateTimeOff, QDateTime(QDate(2024, 3, 15), QTime(9, 5), Qt::UTC));
        // The blanks around the bar are trimmed.
        QCOMPARE(ql.comments, QStringLiteral("nice"));
        QCOMPARE(ql.name, QStringLiteral("QSO")); // "|" separates fields, even in a comment

        // Latin-1 writes the accented letter as the one byte E9, where UTF-8 would need two; the
        // decoder must still return the letter, and without the carriage return that ends the
        // script line.
        QVERIFY(steps[5].datagram.contains("Jos\xe9 <eor>"));
        QCOMPARE(std::get<LoggedAdifMessage>(decoded(steps[5]).message).adifText,
                 QStringLiteral("<call:5>K1ABC <name:4>José <eor>"));
        QCOMPARE(steps[6].datagram, QByteArray("TAVLink,1,hello"));
        // The length is given because the last byte is zero, which would otherwise end the literal
        // after four bytes.
        QCOMPARE(steps[7].datagram, QByteArray("\xad\xbc\xcb\xda\x00", 5));
        QCOMPARE(decoded(steps[8]).type, 6u);
    }

    void badLinesAreNamed_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown keyword") << "heartbeat\nreply K1ABC" << "line 2: unknown keyword \"reply\"";
        QTest::newRow("bad frequency") << "status 14.074" << "line 1: bad number in status";
        QTest::newRow("bad time") << "decode 25:00:00" << "line 1: bad time or number in decode";
        QTest::newRow("bad hex") << "raw ADB" << "line 1: raw needs hexadecimal bytes";
        QTest::newRow("negative wait") << "wait -5" << "line 1: wait needs milliseconds";
    }
    void badLinesAreNamed()
    {
        QFETCH(QString, script);
        QList<StationScript::Step> steps;
        QString error;
        QVERIFY(!StationScript::parse(script, steps, &error));
        QTEST(error, "error");
    }

    void recordingRoundTrip()
    {
        // The empty datagram must come back as an entry of its own, not vanish between its
        // neighbours.
        const QList<QByteArray> datagrams{QByteArray("one"), QByteArray(), QByteArray(70000 / 2, 'x')};
        QTemporaryDir dir;
        const QString file = dir.filePath("session.rec");
        QVERIFY(DatagramRecording::write(file, datagrams));
        QList<QByteArray> back;
        QVERIFY(DatagramRecording::read(file, back));
        QCOMPARE(back, datagrams);
    }

    void damagedRecordings_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("whole");
        const QByteArray one = DatagramRecording::encode({QByteArray("abc")});
        QTest::newRow("cut inside a length") << one + QByteArray("\0\0", 2) << 1;
        // The length is four bytes long: it promises nine bytes and only two follow.
        QTest::newRow("length past the end") << one + QByteArray("\0\0\0\x09xy", 6) << 1;
        QTest::newRow("length over the limit") << QByteArray("\x7f\xff\xff\xff", 4) << 0;
    }
    void damagedRecordings()
    {
        QFETCH(QByteArray, data);
        QList<QByteArray> datagrams;
        QString error;
        QVERIFY(!DatagramRecording::decode(data, datagrams, &error));
        QVERIFY(!error.isEmpty());
        QTEST(int(datagrams.size()), "whole");
    }
};
TAV_TEST(TestStationScript)
#include "TestStationScript.moc"
