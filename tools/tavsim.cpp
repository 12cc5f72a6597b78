// Station program simulator: sends WSJT-X style datagrams to TAV Log on this
// computer, from a script or a recorded file, or writes them to a recorded
// file for tests and benchmarks.
#include "station/DatagramRecording.h"
#include "station/StationScript.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTextStream>
#include <QThread>
#include <QUdpSocket>
#include <cstdio>

namespace {

// Gives back the exit status instead of ending the program, so main can leave with one return
// statement. The message goes to stderr, which keeps stdout for the closing count line.
int failWith(const QString &message)
{
    std::fprintf(stderr, "tavsim: %s\n", qPrintable(message));
    return 1;
}

// Fills data and leaves error alone on success; on a failed open it sets error to the file name
// with the reason and leaves data alone.
bool readAll(const QString &fileName, QByteArray &data, QString &error)
{
    QFile file;
    // A name of "-" opens the process's standard input. For other names the comma expression sets
    // the name first and then opens, so ok holds the result of open in both cases.
    const bool ok = fileName == u"-" ? file.open(stdin, QIODevice::ReadOnly) : (file.setFileName(fileName), file.open(QIODevice::ReadOnly));
    if (!ok) {
        error = fileName + QStringLiteral(": ") + file.errorString();
        return false;
    }
    data = file.readAll();
    return true;
}

} // namespace

// A script and a recorded file both end up as the same list of steps, which is then either written
// or sent. A step with an empty datagram is a pause of waitMs; the loops below depend on that to
// tell the two kinds apart.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sends station program datagrams (WSJT-X format, schema 2) to 127.0.0.1:PORT.\n\n")
        + StationScript::help()
        + QStringLiteral("\nA recorded file holds datagrams, each preceded by its length as 4-byte big-endian."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("script"), QStringLiteral("Script file (\"-\" for standard input)."));
    const QCommandLineOption portOption({QStringLiteral("p"), QStringLiteral("port")},
                                        QStringLiteral("Destination port (default 2237)."), QStringLiteral("port"),
                                        QStringLiteral("2237"));
    const QCommandLineOption rateOption({QStringLiteral("r"), QStringLiteral("rate")},
                                        QStringLiteral("Datagrams a second; 0 sends without pause (default 10)."),
                                        QStringLiteral("rate"), QStringLiteral("10"));
    const QCommandLineOption replayOption(QStringLiteral("replay"),
                                          QStringLiteral("Send the datagrams of a recorded file instead of a script."),
                                          QStringLiteral("file"));
    const QCommandLineOption writeOption(QStringLiteral("write"),
                                         QStringLiteral("Write the datagrams to a recorded file instead of sending."),
                                         QStringLiteral("file"));
    const QCommandLineOption repeatOption(QStringLiteral("repeat"),
                                          QStringLiteral("Go through the datagrams this many times (default 1)."),
                                          QStringLiteral("count"), QStringLiteral("1"));
    parser.addOptions({portOption, rateOption, replayOption, writeOption, repeatOption});
    // Ends the program itself for --help or an unknown option, so the code below can rely on a
    // well-formed command line.
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // The upper limit matters because the port is narrowed to 16 bits when sending: 65536 would
    // turn into 0.
    if (!ok || port == 0 || port > 65535)
        return failWith(QStringLiteral("bad port \"%1\"").arg(parser.value(portOption)));
    const double rate = parser.value(rateOption).toDouble(&ok);
    if (!ok || rate < 0)
        return failWith(QStringLiteral("bad rate \"%1\"").arg(parser.value(rateOption)));
    const int repeat = parser.value(repeatOption).toInt(&ok);
    if (!ok || repeat < 1)
        return failWith(QStringLiteral("bad repeat count \"%1\"").arg(parser.value(repeatOption)));

    QList<StationScript::Step> steps;
    QString error;
    if (parser.isSet(replayOption)) {
        QList<QByteArray> datagrams;
        // Only the datagrams come back, without timing, so their steps get a wait of 0 and --rate
        // alone sets the pace.
        if (!DatagramRecording::read(parser.value(replayOption), datagrams, &error))
            return failWith(parser.value(replayOption) + QStringLiteral(": ") + error);
        for (const QByteArray &d : std::as_const(datagrams))
            steps.append({d, 0});
    } else {
        // showHelp ends the program with status 1, so first() below has an element to return.
        if (parser.positionalArguments().size() != 1)
            parser.showHelp(1);
        QByteArray script;
        if (!readAll(parser.positionalArguments().first(), script, error))
            return failWith(error);
        if (!StationScript::parse(QString::fromUtf8(script), steps, &error))
            return failWith(error);
    }

    // Pauses are left out and the rate plays no part here. The repeats are written out in full: 4
    // datagrams with --repeat 3 make a file of 12.
    if (parser.isSet(writeOption)) {
        QList<QByteArray> datagrams;
        for (int r = 0; r < repeat; ++r)
            for (const auto &step : std::as_const(steps))
                if (!step.datagram.isEmpty())
                    datagrams.append(step.datagram);
        if (!DatagramRecording::write(parser.value(writeOption), datagrams, &error))
            return failWith(parser.value(writeOption) + QStringLiteral(": ") + error);
        std::printf("%lld datagrams written to %s\n", qlonglong(datagrams.size()),
                    qPrintable(parser.value(writeOption)));
        return 0;
    }

    QUdpSocket socket;
    const QHostAddress to(QHostAddress::LocalHost);
    // Nanoseconds between two datagrams: a rate of 10 gives 100,000,000, which is 100 ms. Rate 0
    // is kept away from the division and means no spacing.
    const qint64 spacingNs = rate > 0 ? qint64(1e9 / rate) : 0;
    QElapsedTimer clock;
    clock.start();
    // The earliest time for the next datagram, in nanoseconds since clock started. With 0 the
    // first one goes out at once.
    qint64 due = 0;
    qint64 sent = 0;
    for (int r = 0; r < repeat; ++r) {
        for (const auto &step : std::as_const(steps)) {
            if (step.datagram.isEmpty()) {
                // A pause only moves the due time, so pauses in a row add up, and one at the end
                // of a round delays the next round but not the end of the program. The product
                // needs 64 bits: 5000 ms is already 5,000,000,000 ns.
                due += qint64(step.waitMs) * 1'000'000;
                continue;
            }
            const qint64 ahead = due - clock.nsecsElapsed();
            // When sending runs late, ahead is negative; without this test the unsigned cast would
            // make it an enormous sleep.
            if (ahead > 0)
                QThread::usleep(quint64(ahead / 1000));
            // The result is the number of bytes taken, or -1 on failure. Success says nothing
            // about a receiver, since UDP does not confirm delivery.
            if (socket.writeDatagram(step.datagram, to, quint16(port)) != step.datagram.size())
                return failWith(QStringLiteral("sending failed: ") + socket.errorString());
            ++sent;
            // Counts on from the later of the due time and now, so a delay is not made up by a
            // burst. With 100 ms spacing, a datagram due at 300 ms but sent at 450 ms puts the
            // next at 550 ms, not 400 ms.
            due = qMax(due, clock.nsecsElapsed()) + spacingNs;
        }
    }
    std::printf("%lld datagrams sent to 127.0.0.1:%u\n", qlonglong(sent), port);
    return 0;
}
