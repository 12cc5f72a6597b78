#include "BandFixture.h"
#include "TestRegistry.h"
#include "bandactivity/ActivityFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace datagrams;

// Two radios, two instances of the station program sending to one log: each
// decode is judged on the band and mode of the instance that heard it.
class TestTwoStationPrograms : public QObject
{
    Q_OBJECT

    // W9XYZ worked on 20 FT8, K1ABC on 40 FT8.
    static void fillLog(BandFixture &f)
    {
        f.addQso("K1ABC", "40", "FT8", "FN42");
        f.addQso("W9XYZ", "20", "FT8", "EN61");
    }
    // Rig 1 on 20 m FT8; Rig 2 then reports 40 m FT4 and is the one shown.
    static void twoRigs(BandFixture &f)
    {
        fillLog(f);
        f.feed(status(kRig1, 14'074'000, QStringLiteral("FT8")));
        f.feed(status(kRig2, 7'047'500, QStringLiteral("FT4")));
    }
    static QString lastRowRig(const BandFixture &f)
    {
        const ActivityTableModel &t = f.engine.band.activity;
        return t.cell(t.rows() - 1, actcols::rig);
    }

private slots:
    void eachDecodeOnItsOwnBand_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("flags"); // From|C|Band|Mode|G|PX
        QTest::addColumn<QString>("rig");
        QTest::newRow("rig 1 hears a call worked on its band")
            << kRig1 << "CQ W9XYZ EN61" << "W9XYZ||20|FT8|-|-" << "WSJT-X";
        QTest::newRow("rig 1 hears a call worked on the other's band")
            << kRig1 << "CQ K1ABC FN42" << "K1ABC||B|FT8|B|B" << "WSJT-X";
        QTest::newRow("rig 2 hears a call worked on its band, not in its mode")
            << kRig2 << "CQ K1ABC FN42" << "K1ABC||40|M|B|B" << "Rig2";
        QTest::newRow("rig 2 hears a call worked on the other's band")
            << kRig2 << "CQ W9XYZ EN61" << "W9XYZ||B|M|B|B" << "Rig2";
    }
    void eachDecodeOnItsOwnBand()
    {
        QFETCH(QString, id);
        QFETCH(QString, message);
        BandFixture f;
        twoRigs(f);
        f.feed(decode(id, message));
        QTEST(f.lastRowFlags(), "flags");
        QTEST(lastRowRig(f), "rig");
        // The boxes show the program of the latest Status, whoever decoded.
        QCOMPARE(f.engine.band.boxes.band(), QStringLiteral("40"));
        QCOMPARE(f.engine.band.boxes.mode(), QStringLiteral("FT4"));
    }

    // With one program the rows are as they always were: no program named,
    // judged on the band shown, also when the operator chose it in the box.
    void oneProgramNamesNone()
    {
        BandFixture f;
        fillLog(f);
        f.feed(heartbeat(kRig2));
        f.feed(status(kRig2, 14'074'000, QStringLiteral("FT8")));
        f.feed(decode(kRig2, "CQ W9XYZ EN61"));
        QCOMPARE(f.lastRowFlags(), QStringLiteral("W9XYZ||20|FT8|-|-"));
        QCOMPARE(lastRowRig(f), QString());
        f.engine.band.boxes.setBand(QStringLiteral("40"));
        f.feed(decode(kRig2, "CQ K1ABC FN42"));
        QCOMPARE(f.lastRowFlags(), QStringLiteral("K1ABC||40|FT8|-|-"));
        QCOMPARE(lastRowRig(f), QString());
    }

    // A program that closes, or falls silent for a minute, is forgotten: the
    // windows go back to the other radio and its rows name no program.
    void aProgramThatGoesIsForgotten_data()
    {
        QTest::addColumn<bool>("closes");
        QTest::newRow("Close") << true;
        QTest::newRow("silence") << false;
    }
    void aProgramThatGoesIsForgotten()
    {
        QFETCH(bool, closes);
        BandFixture f;
        twoRigs(f);
        if (closes) {
            f.feed(closing(kRig2));
        } else {
            f.clock.advanceMs(30'000);
            f.feed(heartbeat(kRig1));
            f.clock.advanceMs(31'000);
        }
        f.feed(decode(kRig1, "CQ W9XYZ EN61"));
        QCOMPARE(f.engine.station.clientCount(), 1);
        QCOMPARE(f.lastRowFlags(), QStringLiteral("W9XYZ||20|FT8|-|-"));
        QCOMPARE(lastRowRig(f), QString());
        QCOMPARE(f.engine.band.boxes.band(), QStringLiteral("20"));
        QCOMPARE(f.engine.band.boxes.mode(), QStringLiteral("FT8"));
    }

    // The saved band activity has the program column only when a row names
    // its program: with one program the file is as it always was.
    void theSavedFileNamesProgramsOnlyWhenThereAreTwo_data()
    {
        QTest::addColumn<bool>("twoPrograms");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<QString>("lastRow");
        QTest::newRow("one program") << false << "UTC,dB,Freq,Message,To,From,Grid,C,Band,Mode,G,PX,Wkd"
                                     << "12:00:15,-10,1200,\"CQ W9XYZ EN61\",CQ,W9XYZ,EN61,,20,FT8,-,-,-";
        QTest::newRow("two programs") << true << "UTC,dB,Freq,Message,To,From,Grid,C,Band,Mode,G,PX,Wkd,Rig"
                                      << "12:00:15,-10,1200,\"CQ W9XYZ EN61\",CQ,W9XYZ,EN61,,20,FT8,-,-,-,WSJT-X";
    }
    void theSavedFileNamesProgramsOnlyWhenThereAreTwo()
    {
        QFETCH(bool, twoPrograms);
        BandFixture f;
        fillLog(f);
        f.feed(status(kRig1, 14'074'000, QStringLiteral("FT8")));
        if (twoPrograms)
            f.feed(heartbeat(kRig2));
        f.feed(decode(kRig1, "CQ W9XYZ EN61"));
        const QString path = QDir(f.dir.path()).filePath("activity.csv");
        f.dialogs.fileNames.enqueue(path);
        ActivityFiles({f.engine.settings, f.engine.clock, f.engine.dialogs, f.engine.debug, f.engine.band}).saveActivity();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QRegularExpression("\\r?\\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QTEST(lines.first(), "titles");
        QTEST(lines.last(), "lastRow");
    }

    // "Clear on new band" compares a logged QSO with the band of the program
    // that logged it, not with the band of the other radio shown.
    void aLoggedQsoOnItsProgramsBand_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("band");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("rig 1 logs on its band") << kRig1 << "20m" << false;
        QTest::newRow("rig 2 logs on its band") << kRig2 << "40m" << false;
        QTest::newRow("rig 1 logs on another band") << kRig1 << "40m" << true;
    }
    void aLoggedQsoOnItsProgramsBand()
    {
        QFETCH(QString, id);
        QFETCH(QString, band);
        QFETCH(bool, cleared);
        BandFixture f;
        f.engine.settings.setFlag(u"Activity", u"clear on new band", true);
        twoRigs(f);
        f.feed(decode(kRig1, "CQ ZL2AA RF70"));
        QVERIFY(f.engine.band.callList.contains("ZL2AA"));
        f.feed(loggedAdif(id, QStringLiteral("<call:5>ZL2AA <gridsquare:4>RF70 <mode:3>FT8 <qso_date:8>20240315 "
                                             "<time_on:6>120100 <band:%1>%2 <eor>")
                                  .arg(band.size())
                                  .arg(band)));
        QCOMPARE(f.engine.log.logcount(), 3);
        QCOMPARE(f.engine.band.callList.contains("ZL2AA"), !cleared);
    }
};

TAV_TEST(TestTwoStationPrograms)
#include "TestTwoStationPrograms.moc"
