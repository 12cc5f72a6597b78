// Writes a recorded file of a busy band for benchmarks and demos: a Status on
// 14.074 MHz FT8, then PERIODS periods of DECODES decodes each, 15 s apart.
//
//   tavbandgen --periods 1000 --decodes 50 --seed 7 [--calls-from LOG.adi] OUT.bin
//
// Senders come from a pool of a few thousand calls; with --calls-from half
// of the pool are calls of that log (worked stations), the rest new ones.
#include "station/DatagramRecording.h"
#include "station/StationEncoder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstdio>

namespace {
QStringList callsOf(const QString &path, int wanted, QRandomGenerator &rng)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The first 64 MB are plenty to draw from.
    const QString text = QString::fromUtf8(file.read(64 << 20));
    static const QRegularExpression re(QStringLiteral("<call:\\d+>([^ <]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList all;
    for (auto it = re.globalMatch(text); it.hasNext();)
        all << it.next().captured(1);
    QStringList picked;
    for (int i = 0; i < wanted && !all.isEmpty(); ++i)
        picked << all[int(rng.bounded(all.size()))];
    return picked;
}

QString newCall(QRandomGenerator &rng)
{
    static const char *const heads[] = {"K", "W", "N", "VE", "G", "DL", "F", "JA", "VK", "ZL", "PY", "LU", "EA", "I"};
    QString call = QString::fromLatin1(heads[rng.bounded(int(std::size(heads)))]);
    call += QChar(u'0' + rng.bounded(10));
    for (int i = 0, n = 2 + rng.bounded(2); i < n; ++i)
        call += QChar(u'A' + rng.bounded(26));
    return call;
}

QString grid(QRandomGenerator &rng)
{
    return QString(QChar(u'A' + rng.bounded(18))) + QChar(u'A' + rng.bounded(18)) + QChar(u'0' + rng.bounded(10))
           + QChar(u'0' + rng.bounded(10));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a recorded file of decodes of a busy band."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("Recorded file to write."));
    const QCommandLineOption periodsOpt(QStringLiteral("periods"), QStringLiteral("Periods (default 1000)."),
                                        QStringLiteral("n"), QStringLiteral("1000"));
    const QCommandLineOption decodesOpt(QStringLiteral("decodes"), QStringLiteral("Decodes a period (default 50)."),
                                        QStringLiteral("n"), QStringLiteral("50"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"), QStringLiteral("Random seed (default 7)."),
                                     QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption logOpt(QStringLiteral("calls-from"), QStringLiteral("ADIF log to take worked calls from."),
                                    QStringLiteral("file"));
    parser.addOptions({periodsOpt, decodesOpt, seedOpt, logOpt});
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);
    const int periods = std::max(1, parser.value(periodsOpt).toInt());
    const int perPeriod = std::clamp(parser.value(decodesOpt).toInt(), 1, 1000);
    QRandomGenerator rng(parser.value(seedOpt).toUInt());

    constexpr int kPool = 3000;
    QStringList pool = parser.isSet(logOpt) ? callsOf(parser.value(logOpt), kPool / 2, rng) : QStringList();
    while (pool.size() < kPool)
        pool << newCall(rng);

    QList<QByteArray> datagrams;
    StatusMessage status;
    status.id = QStringLiteral("WSJT-X");
    status.dialFrequency = 14074000;
    status.mode = QStringLiteral("FT8");
    status.deCall = QStringLiteral("Q7ABC");
    status.deGrid = QStringLiteral("QF22");
    datagrams << StationEncoder::encode(status);
    DecodeMessage d;
    d.id = QStringLiteral("WSJT-X");
    d.isNew = true;
    d.mode = QStringLiteral("~");
    for (int p = 0; p < periods; ++p) {
        d.time = QTime(0, 0).addSecs((p * 15) % 86400);
        for (int i = 0; i < perPeriod; ++i) {
            const QString from = pool[int(rng.bounded(pool.size()))];
            const QString to = pool[int(rng.bounded(pool.size()))];
            switch (rng.bounded(4)) {
            case 0: d.message = QStringLiteral("CQ ") + from + u' ' + grid(rng); break;
            case 1: d.message = to + u' ' + from + u' ' + grid(rng); break;
            case 2: d.message = to + u' ' + from + QStringLiteral(" -") + QString::number(rng.bounded(20)); break;
            default: d.message = to + u' ' + from + QStringLiteral(" RR73"); break;
            }
            d.snr = -24 + int(rng.bounded(30));
            d.deltaFrequency = 200 + rng.bounded(2800);
            datagrams << StationEncoder::encode(d);
        }
    }
    QString error;
    if (!DatagramRecording::write(parser.positionalArguments().first(), datagrams, &error)) {
        std::fprintf(stderr, "tavbandgen: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%lld datagrams written\n", qlonglong(datagrams.size()));
    return 0;
}
