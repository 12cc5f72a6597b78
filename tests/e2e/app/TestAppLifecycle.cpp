#include "EndToEnd.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

namespace {
QString tavlogPath() { return QStringLiteral(TAV_BIN_DIR "/src/app/tavlog"); }

// The real program on a program folder of its own, headless.
struct RunningProgram
{
    QTemporaryDir dir;
    QProcess process;
    QString openLog() const { return dir.filePath("opened.txt"); }

    void start(const QStringList &extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TAVLOG_OPEN_LOG", openLog());
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tavlogPath(), QStringList{"--dir", dir.path(), "--port", QString::number(freePort())} + extra);
        QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
        // Start-up ends by creating the data folders it writes to.
        QTRY_VERIFY_WITH_TIMEOUT(QDir(dir.filePath("Files")).exists(), 15000);
        QTest::qWait(300);
    }
    void terminate()
    {
        process.terminate(); // SIGTERM
        QVERIFY(process.waitForFinished(15000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};
} // namespace

class TestAppLifecycle : public QObject
{
    Q_OBJECT
private slots:
    void versionAndHelp()
    {
        QProcess p;
        p.start(tavlogPath(), {"--version"});
        QVERIFY(p.waitForFinished(10000));
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains("6.37.60"));
        p.start(tavlogPath(), {"--help"});
        QVERIFY(p.waitForFinished(10000));
        const QString help = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(help.contains("--dir") && help.contains("--port"));
    }

    void loadsAndShutsDownInOrderOnSigterm()
    {
        RunningProgram app;
        QDir(app.dir.path()).mkpath("Logs");
        QVERIFY(QFile::copy(QStringLiteral(TAV_TEST_DATA "/logs/mixed.adi"), app.dir.filePath("Logs/mixed.adi")));
        {
            QFile ini(app.dir.filePath("tavlog.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Station]\nMycall=Q7ABC\nMygrid=QF22\n[Files]\nCurrent logfile=Logs/mixed.adi\n"
                      "[My own section]\nkept key=kept value\n[Colours]\nNot a colour=17\n");
        }
        app.start();
        app.terminate();

        const QStringList lines =
            readText(app.dir.filePath("Files/Session stats.txt")).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(", created"));
        QVERIFY2(lines[1].contains(", Qsos: 5, Grids: 3, Prefixes: 3, Session Qsos: 0"), qPrintable(lines[1]));

        const QString ini = readText(app.dir.filePath("tavlog.ini"));
        for (const char *expected : {"Mycall=Q7ABC", "[My own section]", "kept key=kept value", "Not a colour=17",
                                     "Error prompt=12632256", "Card type=.jpg", "Changed files=0",
                                     "Current logfile=Logs/mixed.adi"})
            QVERIFY2(ini.contains(QLatin1String(expected)), expected);
        // The log file itself is never written at exit.
        QCOMPARE(readText(app.dir.filePath("Logs/mixed.adi")),
                 readText(QStringLiteral(TAV_TEST_DATA "/logs/mixed.adi")));
    }

    void firstStartOnAnEmptyFolder()
    {
        RunningProgram app;
        app.start();
        QTRY_VERIFY_WITH_TIMEOUT(readText(app.openLog()).contains("#topic-1010"), 5000);
        app.terminate();
        QStringList files;
        for (const QFileInfo &fi : QDir(app.dir.path()).entryInfoList(QDir::Files))
            files << fi.fileName();
        files.sort();
        QCOMPARE(files, (QStringList{"opened.txt", "tavlog.ini"}));
        QVERIFY(readText(app.dir.filePath("tavlog.ini")).contains("Mycall=CALLSIGN"));
        QVERIFY(QFile::exists(app.dir.filePath("Files/Session stats.txt")));
    }
};
TAV_TEST(TestAppLifecycle)
#include "TestAppLifecycle.moc"
