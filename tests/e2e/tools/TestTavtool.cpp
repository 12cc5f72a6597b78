/*
 * Runs the built tavtool as a separate process and checks what a user would see: exit code, both
 * output streams and the files written. tavtool() carries out each call and returns a Run;
 * recordsOf() reads written ADIF back through the program's parser, so those tests compare field
 * values and not the layout of the file. The commands that write a file are run twice, and the
 * second run must fail and leave the file's bytes alone. The table-driven tests take their
 * arguments and expected results from the _data slot of the same name.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "core/AdifReader.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kTavtool = QStringLiteral(TAV_BIN_DIR "/tools/tavtool/tavtool");

// code stays -1 when the program did not start, ran out of time or crashed, so an expected exit
// code of 0, 1 or 2 cannot match it.
struct Run
{
    int code = -1;
    QString out, err;
};

Run tavtool(const QStringList &args)
{
    QProcess p;
    p.start(kTavtool, args);
    Run r;
    // The limit is one minute; past it the empty Run goes back, and the QProcess destructor kills
    // a process that still runs.
    if (!p.waitForFinished(60000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// CALL -> the record's fields, read back with the program's own ADIF reader.
QMap<QString, QsoRecord> recordsOf(const QString &adif)
{
    // The map sorts its keys, so callers can compare keys() with a fixed list; of two records with
    // the same call the later one replaces the earlier.
    QMap<QString, QsoRecord> out;
    for (const QString &line : adif.split(u'\n')) {
        // Relies on each record standing on one line with an upper-case EOR tag; header and blank
        // lines lack it and are skipped.
        if (!line.contains(u"<EOR>"_qs))
            continue;
        QsoRecord q;
        parseadifline(line.toStdString(), q, {});
        out.insert(q.get(QsoField::call), q);
    }
    return out;
}
} // namespace

class TestTavtool : public QObject
{
    Q_OBJECT
private slots:
    void writesTheQsosTheLogLacks()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(u"QSOs not logged.adi"_qs);
        const QString extracted = dir.filePath(u"ALL Q7ABC.txt"_qs);
        // The call is given in lower case here, yet it must match Q7ABC in ALL.TXT and reach
        // station_callsign in capitals.
        const Run r = tavtool({u"missing"_qs, u"--all"_qs, tavtest::dataFile(u"alltxt/wsjtx-2.6-ALL.TXT"_qs),
                               u"--log"_qs, tavtest::dataFile(u"alltxt/first-log.adi"_qs), u"--call"_qs, u"q7abc"_qs,
                               u"--grid"_qs, u"QF22"_qs, u"--power"_qs, u"50"_qs, u"--out"_qs, out, u"--extracted"_qs,
                               extracted});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The extracted lines: the progress lines around the station's 29 lines.
        const QStringList lines = tavtest::readText(extracted).split(u'\n');
        // One opening progress line, 29 extracted lines, five closing progress lines, and the
        // empty piece that split() leaves after the last line end. That piece is why the last real
        // line is at size() - 2.
        QCOMPARE(lines.size(), 1 + 29 + 5 + 1);
        QVERIFY(lines.first().startsWith(u"### Extract QSos from ALL.txt started at  "_qs));
        QCOMPARE(lines[1], u"231015_094515    14.074 Rx FT8    -12  0.2 1234 Q7ABC K1XYZ FN42"_qs);
        QCOMPARE(lines[lines.size() - 2], u"### 4 QSOs logged"_qs);
        QVERIFY(r.out.contains(u"### 36 rows read\n"_qs));
        // The counts fit together: 29 is the number of extracted lines above, and of the 4 QSOs
        // found one, K1XYZ, is in the log, which leaves 3 to write.
        QVERIFY(r.out.endsWith(u"rows_read=36 mycalls_found=29 qsos_logged=4 not_in_log=3\n"_qs));

        const QMap<QString, QsoRecord> written = recordsOf(tavtest::readText(out));
        // K1XYZ is in the log 16 minutes earlier; W3ZZZ only 30 minutes later.
        QCOMPARE(written.keys(), (QStringList{u"PJ4/K1ABC"_qs, u"VK2ABC"_qs, u"W3ZZZ"_qs}));
        // One record is checked field by field. Values come back in the program's own form, the
        // date with slashes and the band without its unit, while the last three come from --power,
        // --call and --grid.
        const QsoRecord &w = written[u"W3ZZZ"_qs];
        QCOMPARE(w.get(QsoField::qso_date), u"2023/10/15"_qs);
        QCOMPARE(w.get(QsoField::time_on), u"1201"_qs);
        QCOMPARE(w.get(QsoField::band), u"40"_qs);
        QCOMPARE(w.get(QsoField::rst_rcvd), u"-06"_qs);
        QCOMPARE(w.get(QsoField::rst_sent), u"+02"_qs);
        QCOMPARE(w.get(QsoField::gridsquare), u"FM19"_qs);
        QCOMPARE(w.get(QsoField::tx_pwr), u"50"_qs);
        QCOMPARE(w.get(QsoField::station_callsign), u"Q7ABC"_qs);
        QCOMPARE(w.get(QsoField::my_gridsquare), u"QF22"_qs);

        // The file is there already: kept unless told otherwise.
        const QByteArray before = tavtest::readFile(out);
        // The grid differs from the first run, so a file written anew would hold AA00 where QF22
        // stood and the byte comparison would notice.
        const Run again = tavtool({u"missing"_qs, u"--all"_qs, tavtest::dataFile(u"alltxt/wsjtx-2.6-ALL.TXT"_qs),
                                   u"--log"_qs, tavtest::dataFile(u"alltxt/first-log.adi"_qs), u"--call"_qs,
                                   u"Q7ABC"_qs, u"--grid"_qs, QString(u"AA00"_qs), u"--out"_qs, out});
        QCOMPARE(again.code, 1);
        QVERIFY(again.err.contains(u"file exists"_qs));
        QCOMPARE(tavtest::readFile(out), before);
    }

    // A CSV log becomes an ADIF log the program reads back: quoted commas
    // kept, dates, times and band made ADIF; an existing file is kept.
    void importCsvWritesTheLog()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(u"club.csv"_qs);
        {
            // The inner block closes the file, so its contents are written out before tavtool
            // opens it.
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The two rows cover a quoted comma, dates with dashes and with slashes, times with
            // and without seconds, and an empty last field. There is no band column.
            f.write("call,qso_date,time_on,freq,mode,comment\r\n"
                    "K1ABC,2024-03-15,18:30,14.074,FT8,\"tnx, 73\"\r\n"
                    "K1ABD,2024/03/16,09:00:30,7.074,FT4,\r\n");
        }
        const QString out = dir.filePath(u"club.adi"_qs);
        const Run r = tavtool({u"import-csv"_qs, csv, u"--out"_qs, out});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.trimmed(), u"records=2"_qs);
        const QMap<QString, QsoRecord> records = recordsOf(QString::fromUtf8(tavtest::readFile(out)));
        QCOMPARE(records.size(), 2);
        const QsoRecord &a = records.value(u"K1ABC"_qs);
        QCOMPARE(a.get(QsoField::qso_date), u"2024/03/15"_qs);
        QCOMPARE(a.get(QsoField::time_on), u"1830"_qs);
        // Derived from the frequency alone: 14.074 gives 20 and, in the other record, 7.074 gives
        // 40.
        QCOMPARE(a.get(QsoField::band), u"20"_qs);
        QCOMPARE(a.get(QsoField::comment), u"tnx, 73"_qs);
        QCOMPARE(records.value(u"K1ABD"_qs).get(QsoField::band), u"40"_qs);

        // 09:00:30 reads back as hours and minutes; the 30 seconds are gone.
        QCOMPARE(records.value(u"K1ABD"_qs).get(QsoField::time_on), u"0900"_qs);
        const QByteArray before = tavtest::readFile(out);
        QCOMPARE(tavtool({u"import-csv"_qs, csv, u"--out"_qs, out}).code, 1);
        QCOMPARE(tavtest::readFile(out), before);
    }

    // tavtool stats prints the statistics file of the log, sorted or in
    // order of first appearance.
    void statsPrintsTheStatisticsFile_data()
    {
        // unsorted picks the command line, while bands and modes hold only the table rows that
        // depend on the order; the remaining lines are the same in both cases and stand in the
        // test itself.
        QTest::addColumn<bool>("unsorted");
        QTest::addColumn<QStringList>("bands");
        QTest::addColumn<QStringList>("modes");
        // The MFSK QSO shows its submode FT4 as its mode, as the log table does.
        QTest::newRow("sorted") << false << QStringList{u"15 , 1"_qs, u"20 , 2"_qs, u"40 , 1"_qs, u"80 , 1"_qs}
                                << QStringList{u"FT4 , 1"_qs, u"FT8 , 3"_qs, u"SSB , 1"_qs};
        // The same counts as above in another order: 15 comes after 40 here because its first QSO
        // stands later in the log.
        QTest::newRow("unsorted") << true << QStringList{u"20 , 2"_qs, u"40 , 1"_qs, u"15 , 1"_qs, u"80 , 1"_qs}
                                  << QStringList{u"FT8 , 3"_qs, u"FT4 , 1"_qs, u"SSB , 1"_qs};
    }
    void statsPrintsTheStatisticsFile()
    {
        QFETCH(bool, unsorted);
        QFETCH(QStringList, bands);
        QFETCH(QStringList, modes);
        const QString log = tavtest::dataFile(u"logs/mixed.adi"_qs);
        QStringList args{u"stats"_qs, log};
        if (unsorted)
            args << u"--unsorted"_qs;
        const Run r = tavtool(args);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // Each table ends with a row of empty name and count and then a blank line. The bands add
        // up to 2 + 1 + 1 + 1 = 5 and the modes to 3 + 1 + 1 = 5, the QSO count; the SubMode table
        // lists only the FT4 QSO.
        const QStringList expected = QStringList{u"Export from TAV log v  " TAV_VERSION ""_qs, u"Log file: "_qs + log,
                                                 QString(), u"Band , QSOs"_qs}
                                     + bands + QStringList{u" , "_qs, QString(), u"Mode , QSOs"_qs} + modes
                                     + QStringList{u" , "_qs,          QString(),          u"SubMode , QSOs"_qs,
                                                   u"FT4 , 1"_qs,      u" , "_qs,          QString(),
                                                   u"QSO count 5"_qs,  u"QSLs sent 0"_qs,  u"QSLs received 0"_qs,
                                                   u"Call count 5"_qs, u"Grid count 5"_qs, QString()};
        const QStringList lines = r.out.split(u"\r\n"_qs);
        // Lines are compared one by one before the totals, so a failure names the first line that
        // differs; the shorter length keeps the index inside both lists.
        for (int i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines[i], expected[i]);
        QCOMPARE(lines.size(), expected.size());
    }

    // tavtool cabrillo: the contest log as a new Cabrillo 3.0 file with the
    // header kept in Cabrillo.ini and the soapbox beside it; never over a file.
    void cabrilloWritesTheLog()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(u"Cabrillo.ini"_qs);
        // NAME and CATEGORY reach the header as they stand, and the sent text becomes the sent
        // exchange. OPERATORS and ADDRESS are not set, so the header shows them empty. With the
        // accented name, the output is expected to mention UTF-8.
        QVERIFY(tavtest::writeFile(ini, "[My Station]\r\nNAME=José\r\nCATEGORY=SINGLE-OP ALL LOW CW\r\n"
                                        "[Contest]\r\nCONTEST=CQ-WAZ-CW\r\nSent text=14\r\n"));
        // No argument names this file: it is found by its name in the folder that also holds
        // Cabrillo.ini and the output.
        QVERIFY(tavtest::writeFile(dir.filePath(u"soapbox.txt"_qs), "Fun contest\r\n"));
        const QString out = dir.filePath(u"Q7ABC.log"_qs);
        const QStringList args{u"cabrillo"_qs, tavtest::dataFile(u"logs/contest.adi"_qs), u"--ini"_qs, ini,
                               u"--call"_qs, u"q7abc"_qs, u"--out"_qs, out};
        const Run r = tavtool(args);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.endsWith(u"qsos=6\n"_qs));
        QVERIFY(r.out.contains(u"UTF-8"_qs));
        const QStringList lines = tavtest::readText(out).split(u"\r\n"_qs);
        // The QSO columns are padded to fixed widths. The lines are not in order of time: the QSO
        // of 2024-12-01 2359 comes before the one of 1200 that day. The second QSO sends 14-NY and
        // not the plain 14 of the ini file.
        const QStringList expected{u"START-OF-LOG: 3.0"_qs,
                                   u"CONTEST: CQ-WAZ-CW"_qs,
                                   u"CALLSIGN: Q7ABC"_qs,
                                   u"CATEGORY: SINGLE-OP ALL LOW CW"_qs,
                                   u"OPERATORS: "_qs,
                                   u"NAME: José"_qs,
                                   u"ADDRESS: "_qs,
                                   u"CREATED-BY: TAV log v  6.37.60"_qs,
                                   u"SOAPBOX: Fun contest"_qs,
                                   u"QSO: 14025 CW 2024-11-30 0001 Q7ABC         599 14     K1ABC         579 05"_qs,
                                   u"QSO:  7000 PH 2024-11-30 0105 Q7ABC         59  14-NY  JA1XYZ        57  25"_qs,
                                   u"QSO:   144 FM 2024-11-30 0230 Q7ABC         59  14     W1AW          59  05"_qs,
                                   u"QSO: 21085 RY 2024-12-01 2359 Q7ABC         599 14     DL1ABC        599 14"_qs,
                                   u"QSO: 14075 DG 2024-12-01 1200 Q7ABC         -10 14     VK2DEF        -12 -"_qs,
                                   u"QSO:  7048 DG 2024-12-02 0000 Q7ABC         -   14     PY2/AB1       +03 SP"_qs,
                                   u"END-OF-LOG:"_qs,
                                   QString()};
        for (int i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines[i], expected[i]);
        QCOMPARE(lines.size(), expected.size());

        const QByteArray before = tavtest::readFile(out);
        const Run again = tavtool(args);
        QCOMPARE(again.code, 1);
        QVERIFY2(again.err.contains(u"file exists"_qs), qPrintable(again.err));
        QCOMPARE(tavtest::readFile(out), before);
    }

    // tavtool dxcc: the entity of each call, or the log's entities worked and
    // confirmed by band; a call without entity answers 1, no answer at all 2.
    void dxccPrintsEntities_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("lines");
        // The part of the error output to look for; left empty, it demands that nothing be written
        // there, even when the code is 1.
        QTest::addColumn<QString>("message");
        const QStringList cty{u"--cty"_qs, tavtest::dataFile(u"dxcc/cty.dat"_qs)};
        // Zones and continent of the call's own entry where it has them (AA1, W7).
        QTest::newRow("calls") << (cty + QStringList{u"k1abc"_qs, u"AA1XYZ"_qs, u"W7ABC"_qs, u"3D2CR"_qs,
                                                     u"I1SIC"_qs, u"PJ4/K1ABC"_qs})
                               << 0
                               << QStringList{u"K1ABC\tUnited States\tK\t5\t8\tNA"_qs,
                                              u"AA1XYZ\tUnited States\tK\t4\t7\tNA"_qs,
                                              u"W7ABC\tUnited States\tK\t3\t6\tOC"_qs,
                                              u"3D2CR\tConway Reef\t3D2/c\t32\t56\tOC"_qs,
                                              u"I1SIC\tItaly\tI\t15\t28\tEU"_qs,
                                              u"PJ4/K1ABC\tBonaire\tPJ4\t9\t11\tSA"_qs}
                               << QString();
        // One call without an entity is enough for code 1, yet a call that has one is still
        // printed. A call without keeps its line, with five tabs and empty fields, so each line
        // has six columns.
        QTest::newRow("calls without entity")
            << (cty + QStringList{u"q7abc"_qs, u"VE3ABC"_qs, u"KH6ABC/MM"_qs}) << 1
            << QStringList{u"Q7ABC\t\t\t\t\t"_qs, u"VE3ABC\tCanada\tVE\t5\t9\tNA"_qs,
                           u"KH6ABC/MM\t\t\t\t\t"_qs}
            << QString();
        // 20 m: K1ABC by card, VE3ABC and PJ4 not (N, R), the /MM call none;
        // 40 m: F5ABC by LoTW, W1AW (LoTW N), I1SIC and K1ABC (LoTW sent only) not.
        QTest::newRow("log") << (cty + QStringList{u"--log"_qs, tavtest::dataFile(u"dxcc/log.adi"_qs)}) << 0
                             << QStringList{u"band\tworked\tconfirmed"_qs, u"all\t5\t2"_qs, u"40\t3\t1"_qs,
                                            u"20\t3\t1"_qs}
                             << QString();
        QTest::newRow("missing country file")
            << QStringList{u"dxcc"_qs, u"--cty"_qs, u"/nonexistent/cty.dat"_qs, u"K1ABC"_qs} << 2 << QStringList()
            << u"/nonexistent/cty.dat"_qs;
        QTest::newRow("missing log") << (cty + QStringList{u"--log"_qs, u"/nonexistent.adi"_qs}) << 2
                                     << QStringList() << u"log file not found"_qs;
        QTest::newRow("neither calls nor log") << cty << 2 << QStringList() << u"calls or --log"_qs;
        QTest::newRow("calls and log") << (cty + QStringList{u"K1ABC"_qs, u"--log"_qs, u"x.adi"_qs}) << 2
                                       << QStringList() << u"calls or --log"_qs;
    }
    void dxccPrintsEntities()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        // The row for the missing country file brings the command word itself; the others begin
        // with --cty and get it here.
        if (args.first() != u"dxcc"_qs)
            args.prepend(u"dxcc"_qs);
        const Run r = tavtool(args);
        QVERIFY2(r.code == code, qPrintable(r.err));
        // After the last line end split() leaves an empty piece, which must be there and is taken
        // off. Empty output gives that one piece too, so the rows that expect no lines pass the
        // same check.
        QStringList out = r.out.split(u'\n');
        QCOMPARE(out.takeLast(), QString()); // every line ends
        QCOMPARE(out, lines);
        if (message.isEmpty())
            QCOMPARE(r.err, QString());
        else
            QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // In these rows code 2 goes with a wrong command line and code 1 with a file that is not
    // found. dxcc differs: it answers 2 for missing files and keeps 1 for calls without entity.
    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString all = tavtest::dataFile(u"alltxt/wsjtx-2.6-ALL.TXT"_qs);
        const QString log = tavtest::dataFile(u"alltxt/first-log.adi"_qs);
        const QStringList station{u"--call"_qs, u"Q7ABC"_qs, u"--grid"_qs, u"QF22"_qs};
        QTest::newRow("missing ALL.TXT") << (QStringList{u"missing"_qs, u"--all"_qs, u"/nonexistent/ALL.TXT"_qs,
                                                         u"--log"_qs, log} + station + QStringList{u"--out"_qs, u"OUT"_qs})
                                         << 1 << u"ALL.TXT file not found"_qs;
        QTest::newRow("missing log") << (QStringList{u"missing"_qs, u"--all"_qs, all, u"--log"_qs, u"/nonexistent.adi"_qs}
                                         + station + QStringList{u"--out"_qs, u"OUT"_qs})
                                     << 1 << u"log file not found"_qs;
        QTest::newRow("no call") << QStringList{u"missing"_qs, u"--all"_qs, all, u"--log"_qs, log, u"--grid"_qs,
                                                u"QF22"_qs, u"--out"_qs, u"OUT"_qs}
                                 << 2 << u"--call is needed"_qs;
        QTest::newRow("bad tolerance") << (QStringList{u"missing"_qs, u"--all"_qs, all, u"--log"_qs, log} + station
                                           + QStringList{u"--tolerance"_qs, u"half"_qs, u"--out"_qs, u"OUT"_qs})
                                       << 2 << u"--tolerance"_qs;
        QTest::newRow("unknown command") << QStringList{u"nosuch"_qs} << 2 << u"unknown command"_qs;
        QTest::newRow("import-csv without --out") << QStringList{u"import-csv"_qs, log} << 2 << u"--out is needed"_qs;
        QTest::newRow("import-csv of a missing file")
            << QStringList{u"import-csv"_qs, u"/nonexistent.csv"_qs, u"--out"_qs, u"OUT"_qs} << 1 << u"file not found"_qs;
        QTest::newRow("stats without a log") << QStringList{u"stats"_qs} << 2 << u"one log file is needed"_qs;
        QTest::newRow("stats of a missing log")
            << QStringList{u"stats"_qs, u"/nonexistent.adi"_qs} << 1 << u"log file not found"_qs;
        const QString contest = tavtest::dataFile(u"logs/contest.adi"_qs);
        QTest::newRow("cabrillo without --ini")
            << QStringList{u"cabrillo"_qs, contest, u"--call"_qs, u"Q7ABC"_qs, u"--out"_qs, u"OUT"_qs} << 2
            << u"--ini is needed"_qs;
        // The contest log stands in for the ini file here, so that --call is the only argument
        // lacking.
        QTest::newRow("cabrillo without --call")
            << QStringList{u"cabrillo"_qs, contest, u"--ini"_qs, contest, u"--out"_qs, u"OUT"_qs} << 2
            << u"--call is needed"_qs;
        QTest::newRow("cabrillo of a missing log")
            << QStringList{u"cabrillo"_qs, u"/nonexistent.adi"_qs, u"--ini"_qs, contest, u"--call"_qs, u"Q7ABC"_qs,
                           u"--out"_qs, u"OUT"_qs}
            << 1 << u"log file not found"_qs;
        QTest::newRow("cabrillo without its ini file")
            << QStringList{u"cabrillo"_qs, contest, u"--ini"_qs, u"/nonexistent/Cabrillo.ini"_qs, u"--call"_qs,
                           u"Q7ABC"_qs, u"--out"_qs, u"OUT"_qs}
            << 1 << u"Cabrillo.ini not found"_qs;
    }
    void refusesBadArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // OUT is replaced inside the arguments, so the rows need not know the temporary folder.
        // The match is case-sensitive, which leaves the option --out alone.
        args.replaceInStrings(u"OUT"_qs, dir.filePath(u"out.adi"_qs));
        const Run r = tavtool(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refused run must not leave a file behind, not even an empty one; rows without OUT name
        // no output file to begin with.
        QVERIFY(!QFileInfo::exists(dir.filePath(u"out.adi"_qs)));
    }
};

TAV_TEST(TestTavtool)
#include "TestTavtool.moc"
