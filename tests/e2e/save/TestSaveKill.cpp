/*
 * Saves a big log in a forked child, kills the child after a different delay in each of eight
 * rounds, and compares the file left behind with the complete old and new texts. An uninterrupted
 * save first supplies both the expected bytes and the time that the delays are fractions of.
 */
#include "LogFixture.h"
#include "TestRegistry.h"
#include "logbook/LogSaver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using tavtest::readFile;

// A save killed at any moment leaves the old log or the new one, never a cut file.
class TestSaveKill : public QObject
{
    Q_OBJECT
private slots:
    void killedSaveLeavesOldOrNewFile()
    {
        LogFixture fx;
        fx.addNumbered(300000, {{QsoField::comment, "a comment long enough to make the file big"}});
        LogSaver saver(fx.book, fx.settings, fx.dialogs, fx.debug);

        // The new text, written once without interruption.
        QElapsedTimer timer;
        timer.start();
        QVERIFY(saver.writelogtofile(fx.path("expected.adi")).ok);
        // At least 5 ms, so that the delays still differ after a very quick save.
        const qint64 fullMs = std::max<qint64>(timer.elapsed(), 5);
        const QByteArray newBytes = readFile(fx.path("expected.adi"));

        const QString log = fx.path("log.adi");
        const QByteArray oldBytes = "Export from TAV log v  6.37.60\r\n<EOH>\r\n <call:5>Q7OLD <EOR>\r\n";
        fx.book.setCurrentlogfile(log);
        int killedMidway = 0;
        for (int step = 0; step < 8; ++step) {
            // Each round starts from the old text again, as an earlier save may have finished.
            QFile::remove(log);
            QFile f(log);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(oldBytes);
            f.close();

            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                const bool ok = saver.writelogtofile().ok;
                // Unlike exit(), _exit() runs no exit handlers and flushes no stdio buffers copied
                // from the parent.
                _exit(ok ? 0 : 1);
            }
            // With a full save of 80 ms the kills come after 0, 10, 20 and so on up to 70 ms.
            usleep(useconds_t(fullMs * 1000 * step / 8));
            kill(child, SIGKILL);
            int status = 0;
            // Once this returns the child is gone and can no longer change the file.
            waitpid(child, &status, 0);
            if (WIFSIGNALED(status))
                ++killedMidway;
            const QByteArray now = readFile(log);
            QVERIFY2(now == oldBytes || now == newBytes,
                     qPrintable(QStringLiteral("step %1: %2 bytes").arg(step).arg(now.size())));
        }
        // If every child had finished before its kill, the rounds would have proved nothing.
        QVERIFY(killedMidway > 0);
    }
};

TAV_TEST(TestSaveKill)
#include "TestSaveKill.moc"
