#pragma once
#include "LogFixture.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>

// The real program, tavlog, for the end-to-end tests: started headless on a
// program folder of its own (--dir) and on a UDP port of 127.0.0.1 that was
// free (--port). Its requests to open web pages go to opened.txt, its dump
// at shutdown (TAVLOG_DUMP_FILE) to dump.txt. Every wait serves events, so the
// test's own sockets keep reading while it waits, and ends as soon as its
// condition holds.
//
//     AppProcess app;
//     app.writeSettings("[Station]\nMycall=Q7ABC\n[Files]\nCurrent logfile=Logs/mixed.adi\n");
//     app.copyData("logs/mixed.adi", "Logs/mixed.adi");
//     QVERIFY2(app.start(), app.why());
//     app.send(datagram);
//     QTRY_VERIFY_WITH_TIMEOUT(..., AppProcess::kWaitMs);
//     QVERIFY2(app.stop(), app.why());
class AppProcess : public ProgramFolder
{
public:
    // For waits that end as soon as their condition holds: generous, since
    // the machine may be busy.
    static constexpr int kWaitMs = 30000;

    AppProcess();
    // Kills a program still running; prints its output when the test failed.
    ~AppProcess();

    static QString programPath();
    // A UDP port on 127.0.0.1 that was free a moment ago.
    static quint16 freePort();
    // Serves events until the condition holds; false if it still does not after timeoutMs.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = kWaitMs);

    quint16 port() const { return m_port; }
    // What the program starts with; change it before start().
    QProcessEnvironment &environment() { return m_environment; }
    QString settingsFile() const { return path(QStringLiteral("tavlog.ini")); }
    QString openedFile() const { return path(QStringLiteral("opened.txt")); }
    QString dumpFile() const { return path(QStringLiteral("dump.txt")); }
    void writeSettings(const QByteArray &ini) const { write(QStringLiteral("tavlog.ini"), ini); }

    // Starts the program and waits until its start-up has finished: the log
    // loaded and on screen, the port listened to. False when it did not (why()).
    bool start(const QStringList &extraArguments = {});
    // Starts it without waiting (several programs at once); started() waits.
    void launch(const QStringList &extraArguments = {});
    bool started();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    // Sends one datagram to the program's port.
    bool send(const QByteArray &datagram) const;
    // Waits until the program has read every datagram sent to its port so
    // far: its socket's receive queue is empty (as Linux's /proc/net/udp
    // shows). A datagram read has been handled, or waits in the program's
    // own queue, before the program serves anything else.
    bool waitUntilAllRead();

    // SIGTERM, as a desktop logout sends, then waits for the exit. True for an
    // orderly exit with status 0.
    bool stop();
    // Sends SIGTERM without waiting (several programs at once); stop() waits.
    void terminate();

    // Everything the program printed so far, stdout and stderr together.
    QByteArray output();
    // Why the last start() or stop() failed, with the program's output.
    const char *why() const { return m_why.constData(); }

private:
    bool fail(const QString &reason);

    QProcess m_process;
    quint16 m_port;
    bool m_terminated = false;
    QProcessEnvironment m_environment;
    QByteArray m_output;
    QByteArray m_why;
};
