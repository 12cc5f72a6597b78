#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "logbook/LogBook.h"
#include "logbook/LogSaver.h"
#include "settings/Settings.h"
#include "support/Clock.h"
#include "support/DebugSink.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

// A save killed at any moment leaves the old log or the new one, never a cut file.
class TestSaveKill : public QObject
{
    Q_OBJECT
private slots:
    void killedSaveLeavesOldOrNewFile()
    {
        QTemporaryDir dir;
        ManualClock clock;
        ScriptedDialogs dialogs;
        DebugSink debug(clock);
        Settings settings(dialogs);
        settings.setProgramDirectory(dir.path());
        settings.setdefaults();
        LogBook book(settings, dialogs, debug);
        for (int i = 0; i < 300000; ++i) {
            book.currentqso.clear();
            book.currentqso.set(QsoField::call, QStringLiteral("K%1ABC").arg(i));
            book.currentqso.set(QsoField::band, u"20");
            book.currentqso.set(QsoField::mode, u"FT8");
            book.currentqso.set(QsoField::comment, u"a comment long enough to make the file big");
            book.LoadArrayline();
        }
        LogSaver saver(book, settings, dialogs, debug);

        // The new text, written once without interruption.
        QElapsedTimer timer;
        timer.start();
        QVERIFY(saver.writelogtofile(dir.filePath("expected.adi")).ok);
        const qint64 fullMs = std::max<qint64>(timer.elapsed(), 5);
        const QByteArray newBytes = readAll(dir.filePath("expected.adi"));

        const QString log = dir.filePath("log.adi");
        const QByteArray oldBytes = "Export from TAV log v  6.37.60\r\n<EOH>\r\n <call:5>Q7OLD <EOR>\r\n";
        book.setCurrentlogfile(log);
        int killedMidway = 0;
        for (int step = 0; step < 8; ++step) {
            QFile::remove(log);
            QFile f(log);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(oldBytes);
            f.close();

            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                const bool ok = saver.writelogtofile().ok;
                _exit(ok ? 0 : 1);
            }
            usleep(useconds_t(fullMs * 1000 * step / 8));
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            if (WIFSIGNALED(status))
                ++killedMidway;
            const QByteArray now = readAll(log);
            QVERIFY2(now == oldBytes || now == newBytes,
                     qPrintable(QStringLiteral("step %1: %2 bytes").arg(step).arg(now.size())));
        }
        QVERIFY(killedMidway > 0);
    }
};

TAV_TEST(TestSaveKill)
#include "TestSaveKill.moc"
