/*
 * Tests the first-time station setup: finding the logs of WSJT-X and JTDX below a home folder,
 * telling which program a chosen log belongs to, checking the typed answers, and storing them. The
 * steps build on one another as in real use: a log path and a program go into an Answers set,
 * check() normalises that set in place or refuses it, and store() writes it to the settings and
 * opens the log. Searches run in a temporary home, and storing runs on a log fixture with its own
 * settings.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "mainwindow/StationSetup.h"
#include "station/ProgramChoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace stationsetup;

namespace {
// A found log as "folder path below home|W" (WSJT-X) or "|J" (JTDX).
QStringList described(const QList<FoundLog> &logs, const QString &home)
{
    QStringList out;
    // Paths are made relative to home because the temporary folder has a different name on each
    // run.
    for (const FoundLog &log : logs)
        out << QDir(home).relativeFilePath(log.path) + (log.program == ProgramChoice::Jtdx ? "|J" : "|W");
    return out;
}
} // namespace

class TestStationSetup : public QObject
{
    Q_OBJECT
private slots:
    void findsTheStationProgramsLogs_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("links"); // "link=target", below home
        QTest::addColumn<QStringList>("expected");

        const QString wsjtx = ".local/share/WSJT-X/wsjtx_log.adi";
        const QString jtdx = ".local/share/JTDX/wsjtx_log.adi";
        QTest::newRow("nothing there") << QStringList() << QStringList() << QStringList();
        // The JTDX file is created first, yet WSJT-X is expected first, so the order comes from
        // the search and not from the order of creation.
        QTest::newRow("WSJT-X and JTDX, WSJT-X first")
            << QStringList{jtdx, wsjtx} << QStringList() << QStringList{wsjtx + "|W", jtdx + "|J"};
        // Rig2 is created before FT991 but listed after it. The default folder leads its program's
        // instances, and the JTDX instance follows all the WSJT-X ones.
        QTest::newRow("instances after the default one, by name")
            << QStringList{".local/share/WSJT-X - Rig2/wsjtx_log.adi", ".local/share/WSJT-X - FT991/wsjtx_log.adi",
                           wsjtx, ".local/share/JTDX - IC7300/wsjtx_log.adi"}
            << QStringList()
            << QStringList{wsjtx + "|W", ".local/share/WSJT-X - FT991/wsjtx_log.adi|W",
                           ".local/share/WSJT-X - Rig2/wsjtx_log.adi|W", ".local/share/JTDX - IC7300/wsjtx_log.adi|J"};
        // An instance folder needs " - " after the program name, so "WSJT-X-old" does not count.
        // The file name must match in full, which rules out the .bak, and a program folder
        // directly below home is not in a data folder.
        QTest::newRow("other folders and other files are no station logs")
            << QStringList{".local/share/WSJT-X-old/wsjtx_log.adi", ".local/share/Other/wsjtx_log.adi",
                           ".local/share/WSJT-X/ALL.TXT", ".local/share/JTDX - Rig2/wsjtx_log.adi.bak",
                           "WSJT-X/wsjtx_log.adi"}
            << QStringList() << QStringList();
        QTest::newRow("Windows and macOS data folders")
            << QStringList{"AppData/Local/WSJT-X/wsjtx_log.adi", "Library/Application Support/JTDX/wsjtx_log.adi"}
            << QStringList()
            << QStringList{"AppData/Local/WSJT-X/wsjtx_log.adi|W", "Library/Application Support/JTDX/wsjtx_log.adi|J"};
        // AppData/Local is a link to .local/share here, so one file can be reached by two paths.
        // It must be reported once, under the .local/share path.
        QTest::newRow("a data folder linked to another is listed once")
            << QStringList{wsjtx} << QStringList{"AppData/Local=.local/share"} << QStringList{wsjtx + "|W"};
    }
    void findsTheStationProgramsLogs()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, links);
        QFETCH(QStringList, expected);
        QTemporaryDir home;
        for (const QString &f : files)
            QVERIFY(tavtest::writeFile(home.filePath(f), "<EOH>\n"));
        for (const QString &l : links) {
            const QString link = home.filePath(l.section(u'=', 0, 0));
            // Linking does not create missing folders, so the link's parent is made first. Only
            // the parent: for AppData/Local that is AppData, since an existing Local would make
            // the linking fail.
            QVERIFY(QDir().mkpath(QFileInfo(link).absolutePath()));
            QVERIFY(QFile::link(home.filePath(l.section(u'=', 1)), link));
        }
        const QList<FoundLog> found = findStationLogs(home.path());
        QCOMPARE(described(found, home.path()), expected);
        // The comparison above works on relative paths and would not show whether the search
        // returned absolute ones, so that is checked separately.
        for (const FoundLog &log : found)
            QVERIFY(QFileInfo(log.path).isAbsolute());
    }

    void programOfAChosenLog_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("jtdx");
        QTest::newRow("JTDX folder") << "/home/op/.local/share/JTDX/wsjtx_log.adi" << true;
        QTest::newRow("JTDX instance") << "/home/op/.local/share/JTDX - Rig2/wsjtx_log.adi" << true;
        // The folder name is matched without regard to case and at any level of the path, not just
        // directly above the file.
        QTest::newRow("JTDX higher up") << "/home/op/jtdx/logs/2024.adi" << true;
        QTest::newRow("WSJT-X folder") << "/home/op/.local/share/WSJT-X/wsjtx_log.adi" << false;
        // The file's own name does not count, so jtdx.adi in a neutral folder falls back to
        // WSJT-X.
        QTest::newRow("JTDX only in the file name") << "/home/op/logs/jtdx.adi" << false;
        // A folder must be called JTDX or be an instance such as "JTDX - Rig2"; a mere common
        // beginning is not enough.
        QTest::newRow("folder merely starting with JTDX") << "/home/op/JTDXold/wsjtx_log.adi" << false;
    }
    void programOfAChosenLog()
    {
        QFETCH(QString, path);
        QFETCH(bool, jtdx);
        QCOMPARE(programOfLog(path), jtdx ? ProgramChoice::Jtdx : ProgramChoice::WsjtX);
    }

    void answersAreCheckedAndNormalised_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // empty with an error
        QTest::addColumn<bool>("refused");

        QTest::newRow("call upper-cased and trimmed") << "call" << "  q7abc " << "Q7ABC" << false;
        QTest::newRow("call with portable parts") << "call" << "vk5/q7abc/p" << "VK5/Q7ABC/P" << false;
        // A call is required, so blank text is an error here, whereas an empty grid or power is
        // accepted.
        QTest::newRow("call empty") << "call" << "   " << "" << true;
        QTest::newRow("call still the placeholder") << "call" << "callsign" << "" << true;
        QTest::newRow("call with a blank") << "call" << "Q7 ABC" << "" << true;
        QTest::newRow("call with a dash") << "call" << "Q7-ABC" << "" << true;
        QTest::newRow("call ending in a slash") << "call" << "Q7ABC/" << "" << true;
        QTest::newRow("call with two slashes") << "call" << "Q7ABC//P" << "" << true;
        // This row and the next mark the length limit from both sides: 20 characters pass and 21
        // are refused.
        QTest::newRow("call of 20 characters") << "call" << "AAAAAAAAAAAAAAAAAAA1" << "AAAAAAAAAAAAAAAAAAA1" << false;
        QTest::newRow("call of 21 characters") << "call" << "AAAAAAAAAAAAAAAAAAAA1" << "" << true;
        // Ä is a letter in Unicode, but a call takes A to Z only, so a general letter test would
        // be too wide.
        QTest::newRow("call of other letters") << "call" << "Ä7ABC" << "" << true;

        QTest::newRow("grid square") << "grid" << "jo62" << "JO62" << false;
        QTest::newRow("grid subsquare") << "grid" << " jo62qm " << "JO62QM" << false;
        QTest::newRow("grid extended") << "grid" << "JO62QM15" << "JO62QM15" << false;
        // Pairs alternate between letters and digits, JO 62 QM 15 AB, so the accepted lengths are
        // even: 4, 6, 8 and 10 appear here.
        QTest::newRow("grid ten characters") << "grid" << "jo62qm15ab" << "JO62QM15AB" << false;
        // Empty is a valid answer that means "keep the setting"; storingTheAnswers() shows the old
        // grid surviving it.
        QTest::newRow("grid empty leaves it") << "grid" << "" << "" << false;
        QTest::newRow("grid field past R") << "grid" << "SS62" << "" << true;
        QTest::newRow("grid subsquare past X") << "grid" << "JO62YY" << "" << true;
        QTest::newRow("grid odd length") << "grid" << "JO6" << "" << true;
        QTest::newRow("grid digits first") << "grid" << "62JO" << "" << true;
        QTest::newRow("grid placeholder") << "grid" << "GRID" << "" << true;

        QTest::newRow("power whole") << "power" << "100" << "100" << false;
        // A decimal comma is taken as a decimal point, so 0,5 is kept as 0.5.
        QTest::newRow("power decimal comma") << "power" << "0,5" << "0.5" << false;
        QTest::newRow("power empty leaves it") << "power" << " " << "" << false;
        QTest::newRow("power zero") << "power" << "0" << "" << true;
        QTest::newRow("power negative") << "power" << "-5" << "" << true;
        QTest::newRow("power with its unit") << "power" << "100W" << "" << true;
        // The number itself is valid; its seven characters are what gets it refused.
        QTest::newRow("power too long to keep") << "power" << "1000000" << "" << true;
    }
    void answersAreCheckedAndNormalised()
    {
        QFETCH(QString, what);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        // Starts non-empty on purpose: an accepted answer must clear the text, or the emptiness
        // check below would take the leftover for an error.
        QString error = "untouched";
        const QString got = what == "call"   ? normaliseCall(text, &error)
                            : what == "grid" ? normaliseGrid(text, &error)
                                             : normalisePower(text, &error);
        QCOMPARE(got, stored);
        QCOMPARE(!error.isEmpty(), refused);

        // The whole answer set stands or falls with each answer.
        Answers answers{"Q7ABC", "JO62", "100", {}, ProgramChoice::WsjtX};
        (what == "call" ? answers.call : what == "grid" ? answers.grid : answers.power) = text;
        QString why;
        // The other two answers in the set are valid, so the verdict depends on the one under
        // test, and the message must be the same one the single function gave.
        QCOMPARE(check(answers, &why), !refused);
        QCOMPARE(why, refused ? error : QString());
        // check() writes the normalised text back into the set, so after success the field must
        // equal the stored form, for instance "0.5" for "0,5".
        if (!refused)
            QCOMPARE(what == "call" ? answers.call : what == "grid" ? answers.grid : answers.power, stored);
    }

    void storingTheAnswers_data()
    {
        QTest::addColumn<QString>("folder"); // where the chosen log is; empty for none
        QTest::addColumn<int>("program");
        QTest::newRow("no log") << "" << int(ProgramChoice::WsjtX);
        QTest::newRow("WSJT-X log") << "WSJT-X" << int(ProgramChoice::WsjtX);
        QTest::newRow("JTDX log") << "JTDX - Rig2" << int(ProgramChoice::Jtdx);
    }
    void storingTheAnswers()
    {
        QFETCH(QString, folder);
        QFETCH(int, program);
        LogFixture fx;
        ProgramChoice choice(fx.settings);
        // Both paths are read before store() runs, because afterwards there would be nothing left
        // to compare with.
        const QString before = fx.settings.text(keys::filesCurrentLogfile);
        // The path of the program that was not chosen, which storing must leave alone.
        const QString other = fx.settings.text(program == ProgramChoice::Jtdx ? keys::filesWSJTLogfile
                                                                               : keys::filesJTDXLogfile);
        // The call and power are given in raw form and the grid is empty, so the test covers
        // normalising and leaving a setting as it is in one go.
        Answers answers{"q7new", "", "0,5", {}, ProgramChoice::Program(program)};
        if (!folder.isEmpty())
            answers.logFile = fx.copyData("logs/mixed.adi", folder + "/wsjtx_log.adi");
        // Must run before store(), as it turns q7new into Q7NEW and 0,5 into 0.5 in the set. A
        // null error pointer is allowed when the reason is not wanted.
        QVERIFY(check(answers, nullptr));
        // The return value tells whether a log was taken over: true with a chosen file, false when
        // the answers hold none.
        QCOMPARE(store(answers, fx.settings, choice, fx.book), !folder.isEmpty());

        QCOMPARE(fx.settings.text(keys::stationMycall), QString("Q7NEW"));
        QCOMPARE(fx.settings.text(keys::stationMygrid), QString("GRID")); // not given: left as it was
        QCOMPARE(fx.settings.text(keys::stationMypower), QString("0.5"));
        if (folder.isEmpty()) {
            // Without a chosen log the station data is still stored, but the current log path
            // stays and no records are loaded.
            QCOMPARE(fx.settings.text(keys::filesCurrentLogfile), before);
            QCOMPARE(fx.book.logcount(), 0);
            return;
        }
        const bool jtdx = program == ProgramChoice::Jtdx;
        // The path goes to the chosen program's own key as well as to the current log, and the
        // program number is kept in step with them.
        QCOMPARE(fx.settings.text(jtdx ? keys::filesJTDXLogfile : keys::filesWSJTLogfile), answers.logFile);
        QCOMPARE(fx.settings.text(jtdx ? keys::filesWSJTLogfile : keys::filesJTDXLogfile), other);
        QCOMPARE(fx.settings.integer(keys::filesLogfile), program);
        QCOMPARE(fx.settings.text(keys::filesCurrentLogfile), answers.logFile);
        QCOMPARE(fx.book.currentlogfile(), answers.logFile);
        // The log is really read, not just noted in the settings: the book now holds the five
        // records of the copied file.
        QCOMPARE(fx.book.logcount(), 5);
    }
};
TAV_TEST(TestStationSetup)
#include "TestStationSetup.moc"
