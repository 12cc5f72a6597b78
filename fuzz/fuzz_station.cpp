// Any datagram from any address through the station interface: no crash,
// no hang, no read outside its bytes.
#include "settings/Settings.h"
#include "station/DecodeTextParser.h"
#include "station/ProgramChoice.h"
#include "station/StationInterface.h"
#include "station/StationTalkBack.h"
#include "support/Clock.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "FuzzApp.h"
#include <QCoreApplication>
#include <cstdint>

namespace {

struct Harness
{
    ManualClock clock;
    DebugSink debug{clock};
    SilentDialogs dialogs;
    Settings settings{dialogs};
    ProgramChoice program{settings};
    StationInterface station{settings, debug, program, dialogs};
    // Heartbeats are answered in the schema they ask for: whatever they say.
    StationTalkBack talkBack{station, debug};

    Harness()
    {
        settings.setdefaults();
        settings.setText(u"Station", u"Mycall", QStringLiteral("W9XYZ"));
        settings.setFlag(u"Station", u"Debug", true);
        settings.setFlag(u"Logbook", u"Autoselect", true);
        talkBack.setSend([](const QByteArray &datagram, const QHostAddress &, quint16) { return !datagram.isEmpty(); });
        // Consumers look at what they are given, as the real ones will.
        QObject::connect(&station, &StationInterface::decodeReceived, [](const ReceivedDecode &d) {
            DecodeTextParser::isplausiblecall(d.parsed.currentcall);
        });
    }
};


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Harness &h = fuzzHarness<Harness>("fuzz_station");
    // An exact-size copy, so any read past the end is caught.
    const QByteArray datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    // The last byte picks the sender, so link texts take both paths.
    const bool local = size == 0 || (data[size - 1] & 1) == 0;
    h.station.processudpdatagram(datagram,
                                 local ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QStringLiteral("192.0.2.7")),
                                 50000);
    // The parser on its own, with the datagram as text.
    DecodeTextParser::parsemessage(QString::fromLatin1(datagram));
    if (h.debug.recent().size() > 1000)
        h.debug.clear();
    return 0;
}
