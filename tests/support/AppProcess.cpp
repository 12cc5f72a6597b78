/*
 * Runs the tavlog binary as a child process and judges how it starts, reads its port and ends.
 * launch() starts it, started() watches its output for the start-up line, and stop() sends SIGTERM
 * and checks the exit. What it prints is gathered in m_output through output(), which both the
 * start-up check and fail() use.
 */
#include "AppProcess.h"

#include <QFile>
#include <QHostAddress>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>

namespace {
// Printed by the program when its start-up has finished (TAVLOG_STARTUP_REPORT).
constexpr char kStartedLine[] = "startup_ms=";

// Bytes waiting in the receive queues of the UDP sockets bound to the port;
// -1 when there is no such socket.
qint64 unreadBytes(quint16 port)
{
    qint64 total = -1;
    for (const char *table : {"/proc/net/udp", "/proc/net/udp6"}) {
        QFile f(QString::fromLatin1(table));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        f.readLine(); // the column titles
        while (!f.atEnd()) {
            // sl local_address rem_address st tx_queue:rx_queue ...; numbers in hex
            const QList<QByteArray> columns = f.readLine().simplified().split(' ');
            if (columns.size() < 5)
                continue;
            // Address and port in hex: 0100007F:0929 means port 2345.
            const QByteArray &local = columns[1];
            bool ok = false;
            if (local.mid(local.lastIndexOf(':') + 1).toUInt(&ok, 16) != port || !ok)
                continue;
            const QByteArray &queues = columns[4];
            // The first match lifts the -1 to 0 before adding, so a bound socket with an empty
            // queue gives 0, not -1.
            total = std::max<qint64>(total, 0) + queues.mid(queues.indexOf(':') + 1).toLongLong(&ok, 16);
        }
    }
    return total;
}
} // namespace

AppProcess::AppProcess() : m_port(freePort()), m_environment(QProcessEnvironment::systemEnvironment())
{
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.multimedia.*=false"));
    m_environment.insert(QStringLiteral("TAVLOG_STARTUP_REPORT"), QStringLiteral("1"));
    m_environment.insert(QStringLiteral("TAVLOG_OPEN_LOG"), openedFile());
    m_environment.insert(QStringLiteral("TAVLOG_DUMP_FILE"), dumpFile());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

AppProcess::~AppProcess()
{
    // The wait lets the program end before the base class removes its folder.
    if (isRunning()) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Calling output() here also fetches the last bytes into m_output, which the next line prints.
    if (QTest::currentTestFailed() && !output().isEmpty())
        std::fprintf(stderr, "--- tavlog on %s printed:\n%s\n---\n", qPrintable(path()), m_output.constData());
}

QString AppProcess::programPath()
{
    return QStringLiteral(TAV_BIN_DIR "/src/app/tavlog");
}

quint16 AppProcess::freePort()
{
    // Port 0 lets the system choose; the probe closes on return and frees the port for the
    // program.
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

bool AppProcess::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void AppProcess::launch(const QStringList &extraArguments)
{
    m_why.clear();
    m_terminated = false;
    m_process.setProcessEnvironment(m_environment);
    m_process.start(programPath(),
                    QStringList{QStringLiteral("--dir"), path(), QStringLiteral("--port"), QString::number(m_port)} +
                        extraArguments);
}

bool AppProcess::started()
{
    if (!m_process.waitForStarted(kWaitMs))
        return fail(QStringLiteral("tavlog did not start: ") + m_process.errorString());
    // Also ends when the program exits, so an early death does not use up the whole timeout; the
    // next check tells the two apart.
    if (!waitFor([this] { return output().contains(kStartedLine) || !isRunning(); }))
        return fail(QStringLiteral("tavlog did not finish its start-up"));
    if (!isRunning())
        return fail(QStringLiteral("tavlog ended during its start-up"));
    return true;
}

bool AppProcess::start(const QStringList &extraArguments)
{
    launch(extraArguments);
    return started();
}

bool AppProcess::send(const QByteArray &datagram) const
{
    QUdpSocket out;
    // True means the system took the whole datagram, not that the program has read it.
    return out.writeDatagram(datagram, QHostAddress::LocalHost, m_port) == datagram.size();
}

void AppProcess::terminate()
{
    // At most one SIGTERM per launch: stop() after terminate() only waits.
    if (!m_terminated && isRunning())
        m_process.terminate();
    m_terminated = true;
}

bool AppProcess::waitUntilAllRead()
{
    // A result of -1, no socket on the port, does not count as read, so the wait then goes on
    // until the timeout.
    return waitFor([this] { return unreadBytes(m_port) == 0; });
}

bool AppProcess::stop()
{
    m_why.clear();
    terminate();
    if (!waitFor([this] { return !isRunning(); }))
        return fail(QStringLiteral("tavlog did not end after SIGTERM"));
    // Checked before the exit code, which has no meaning after a crash.
    if (m_process.exitStatus() != QProcess::NormalExit)
        return fail(QStringLiteral("tavlog crashed"));
    if (m_process.exitCode() != 0)
        return fail(QStringLiteral("tavlog ended with status %1").arg(m_process.exitCode()));
    return true;
}

QByteArray AppProcess::output()
{
    m_output += m_process.readAll();
    return m_output;
}

bool AppProcess::fail(const QString &reason)
{
    m_why = reason.toUtf8() + "; it printed:\n" + output();
    return false;
}
