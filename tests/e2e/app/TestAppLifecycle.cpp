/*
 * Starts the real program as a process of its own and checks what it prints and what it leaves in
 * its folder. The two tests that need a folder each make their own AppProcess, so neither sees the
 * other's files. Both read the files only after stop() has succeeded, so that whatever is written
 * at exit is already there.
 */
#include "AppProcess.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using tavtest::readText;

class TestAppLifecycle : public QObject
{
    Q_OBJECT
private slots:
    void versionAndHelp()
    {
        QProcess p;
        p.start(AppProcess::programPath(), {"--version"});
        QVERIFY(p.waitForFinished(AppProcess::kWaitMs));
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains("6.37.60"));
        // The same QProcess may start again only because the first run has finished; start() on a
        // running process is refused.
        p.start(AppProcess::programPath(), {"--help"});
        QVERIFY(p.waitForFinished(AppProcess::kWaitMs));
        const QString help = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(help.contains("--dir") && help.contains("--port"));
    }

    void loadsAndShutsDownInOrderOnSigterm()
    {
        AppProcess app;
        app.copyData("logs/mixed.adi", "Logs/mixed.adi");
        app.writeSettings("[Station]\nMycall=Q7ABC\nMygrid=QF22\n[Files]\nCurrent logfile=Logs/mixed.adi\n"
                          "[My own section]\nkept key=kept value\n[Colours]\nNot a colour=17\n");
        QVERIFY2(app.start(), app.why());
        QVERIFY2(app.stop(), app.why());

        // Skipping empty parts drops the piece after a final line break, so the count is of real
        // lines: one for the creation, one for this session.
        const QStringList lines = readText(app.path("Files/Session stats.txt")).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(", created"));
        // The five QSOs come from the copied log; none is logged during the run, so the session's
        // own count stays 0.
        QVERIFY2(lines[1].contains(", Qsos: 5, Grids: 3, Prefixes: 3, Session Qsos: 0"), qPrintable(lines[1]));

        const QString ini = readText(app.settingsFile());
        // The first four and the last were put in by the test and must survive, even a section and
        // a colour key of its own invention. Error prompt, Card type and Changed files were not in
        // the file, so the program must have added them.
        for (const char *expected : {"Mycall=Q7ABC", "[My own section]", "kept key=kept value", "Not a colour=17",
                                     "Error prompt=12632256", "Card type=.jpg", "Changed files=0",
                                     "Current logfile=Logs/mixed.adi"})
            QVERIFY2(ini.contains(QLatin1String(expected)), expected);
        // The log file itself is never written at exit.
        QCOMPARE(readText(app.path("Logs/mixed.adi")), readText(tavtest::dataFile("logs/mixed.adi")));
    }

    void firstStartOnAnEmptyFolder()
    {
        AppProcess app;
        QVERIFY2(app.start(), app.why());
        QVERIFY2(app.stop(), app.why());
        // The program's own help at its first steps, and the welcome unanswered.
        const QStringList dump = readText(app.dumpFile()).split(u'\n');
        QVERIFY(dump.contains("help=first-steps.html"));
        QVERIFY(dump.contains("shown=FormHelp"));
        QVERIFY(dump.contains("shown=FormWelcome"));
        QStringList files;
        for (const QFileInfo &fi : QDir(app.path()).entryInfoList(QDir::Files))
            files << fi.fileName();
        // Sorted here so that the comparison does not hang on the order in which the folder was
        // listed.
        files.sort();
        QCOMPARE(files, (QStringList{"dump.txt", "tavlog.ini"})); // nothing left for the desktop to open
        QVERIFY(readText(app.settingsFile()).contains("Mycall=CALLSIGN"));
        QVERIFY(QFile::exists(app.path("Files/Session stats.txt")));
    }
};
TAV_TEST(TestAppLifecycle)
#include "TestAppLifecycle.moc"
