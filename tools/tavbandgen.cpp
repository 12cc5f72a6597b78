// Writes a recorded file of a busy band for benchmarks and demos: a Status on
// 14.074 MHz FT8, then PERIODS periods of DECODES decodes each, 15 s apart.
//
//   tavbandgen --periods 1000 --decodes 50 --seed 7 [--calls-from LOG.adi] OUT.bin
//
// Senders come from a pool of a few thousand calls; with --calls-from half
// of the pool are calls of that log (worked stations), the rest new ones.
//
// --mix busy (the default) sends what a busy 20 m band carries: plain and
// modified CQs, replies, reports, sign-offs, DXpedition "RR73;" lines, hashed
// and portable calls, free text and short messages. --mix plain sends only
// the four plain shapes (CQ, grid, report, RR73).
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

QString report(QRandomGenerator &rng)
{
    const int db = -24 + int(rng.bounded(35));
    return (db < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::abs(db)).rightJustified(2, u'0');
}

template<std::size_t N> QString pick(const char *const (&texts)[N], QRandomGenerator &rng)
{
    return QString::fromLatin1(texts[rng.bounded(int(N))]);
}

// A portable or maritime form of a call, or the call behind a foreign prefix.
QString portable(const QString &call, QRandomGenerator &rng)
{
    static const char *const suffixes[] = {"/P", "/M", "/MM", "/R", "/QRP", "/1", "/4"};
    static const char *const heads[] = {"PJ4/", "VP2E/", "KH6/", "FG/", "3D2/", "EA8/"};
    return rng.bounded(2) ? call + pick(suffixes, rng) : pick(heads, rng) + call;
}

// One message of the four plain shapes.
QString plainMessage(const QString &from, const QString &to, QRandomGenerator &rng)
{
    switch (rng.bounded(4)) {
    case 0: return QStringLiteral("CQ ") + from + u' ' + grid(rng);
    case 1: return to + u' ' + from + u' ' + grid(rng);
    case 2: return to + u' ' + from + QStringLiteral(" -") + QString::number(rng.bounded(20));
    default: return to + u' ' + from + QStringLiteral(" RR73");
    }
}

// One message in the proportions of a busy band (percent in the comments).
QString busyMessage(QString from, const QString &to, const QStringList &pool, QRandomGenerator &rng)
{
    static const char *const modifiers[] = {"POTA", "NA", "TEST", "JA", "DX", "EU", "SOTA", "WW"};
    static const char *const freeTexts[] = {"TNX BOB 73 GL", "QRZ?", "TU 73 GL", "PSE QSY 7074", "HI FROM TEXAS",
                                            "73 ALL", "CQ", "RRR", "TNX QSO 73"};
    const int roll = int(rng.bounded(100));
    if (roll < 3)
        from = portable(from, rng); // 3: portable, maritime or foreign-prefix senders
    if (roll < 25)
        return QStringLiteral("CQ ") + from + u' ' + grid(rng);
    if (roll < 30) // 5: CQ with a modifier
        return QStringLiteral("CQ ") + pick(modifiers, rng) + u' ' + from + u' ' + grid(rng);
    if (roll < 45)
        return to + u' ' + from + u' ' + grid(rng);
    if (roll < 60)
        return to + u' ' + from + u' ' + report(rng);
    if (roll < 70)
        return to + u' ' + from + QStringLiteral(" R") + report(rng);
    if (roll < 85) {
        static const char *const endings[] = {" RR73", " RRR", " 73"};
        return to + u' ' + from + pick(endings, rng);
    }
    if (roll < 89) { // 4: a DXpedition answering two stations in one line
        const QString other = pool[int(rng.bounded(pool.size()))];
        return to + QStringLiteral(" RR73; ") + other + QStringLiteral(" <") + from + QStringLiteral("> ") + report(rng);
    }
    if (roll < 93) { // 4: hashed calls, known and unknown
        switch (rng.bounded(4)) {
        case 0: return to + QStringLiteral(" <...> ") + report(rng);
        case 1: return QStringLiteral("<") + portable(to, rng) + QStringLiteral("> ") + from + QStringLiteral(" RR73");
        case 2: return QStringLiteral("CQ <") + from + QStringLiteral(">");
        default: return QStringLiteral("<...> ") + from + u' ' + grid(rng);
        }
    }
    if (roll < 97) // 4: free text
        return pick(freeTexts, rng);
    // 3: one- and two-word messages
    switch (rng.bounded(3)) {
    case 0: return from;
    case 1: return to + u' ' + from;
    default: return QStringLiteral("CQ ") + from;
    }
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
    const QCommandLineOption mixOpt(QStringLiteral("mix"), QStringLiteral("busy (default) or plain."),
                                    QStringLiteral("kind"), QStringLiteral("busy"));
    parser.addOptions({periodsOpt, decodesOpt, seedOpt, logOpt, mixOpt});
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);
    const int periods = std::max(1, parser.value(periodsOpt).toInt());
    const int perPeriod = std::clamp(parser.value(decodesOpt).toInt(), 1, 1000);
    QRandomGenerator rng(parser.value(seedOpt).toUInt());
    const QString mix = parser.value(mixOpt);
    if (mix != QLatin1String("busy") && mix != QLatin1String("plain"))
        parser.showHelp(1);
    const bool busy = mix == QLatin1String("busy");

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
            d.message = busy ? busyMessage(from, to, pool, rng) : plainMessage(from, to, rng);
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
