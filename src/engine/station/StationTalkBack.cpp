/*
 * Builds the messages that go back to station programs and sends them through one gate, deliver(),
 * which applies the address, port and message-type checks before calling the installed send
 * function. Operator requests first look their target up with StationInterface::liveClient(), so a
 * program that has closed or fallen silent is refused. Heartbeat answers instead start from the
 * station interface's signal and use the client it carries. Each message is encoded in the schema
 * held for its own client, so two programs can be served in different schemas. Until setSend() has
 * been called, nothing is sent and requests fail.
 */
#include "StationTalkBack.h"
#include "ProgramChoice.h"
#include "StationEncoder.h"
#include "support/DebugSink.h"
#include "support/Version.h"

#include <array>
#include <utility>

namespace {
// Derived from the limit that liveClient() goes by, so the notice in gone() follows it: 4 * 15000
// ms gives 60 seconds.
constexpr int kSilenceSeconds = int(StationInterface::kClientSilenceMs / 1000);
} // namespace

StationTalkBack::StationTalkBack(StationInterface &station, DebugSink &debug, QObject *parent)
    : QObject(parent), m_station(station), m_debug(debug)
{
    connect(&m_station, &StationInterface::heartbeatReceived, this,
            [this](const HeartbeatMessage &, const StationClient &client) { answerHeartbeat(client); });
}

// Goes by the Id alone, without asking whether the program is heard. deliver() checks this too, so
// a new kind of outgoing message needs a case here or it is refused by the default.
bool StationTalkBack::understands(const QString &clientId, StationMessageType type)
{
    switch (type) {
    case StationMessageType::Heartbeat:
    case StationMessageType::Reply:
    case StationMessageType::HaltTx:
    case StationMessageType::FreeText: return true;
    case StationMessageType::HighlightCallsign: return !ProgramChoice::isJtdxId(clientId);
    default: return false;
    }
}

bool StationTalkBack::reachable(const QString &clientId, const QHostAddress &address, StationMessageType type) const
{
    // The same conditions as in deliver(), but tested without building a message. A true result
    // still does not promise that the send itself will succeed.
    if (!m_send || !understands(clientId, type))
        return false;
    const StationClient *client = m_station.liveClient(clientId, address);
    return client && client->port != 0 && !client->address.isNull();
}

quint8 StationTalkBack::replyModifiers(Qt::KeyboardModifiers keys)
{
    // Qt's modifier flags lie above the low byte, so casting them to quint8 would lose them; each
    // is mapped to its message bit instead. Shift with Control gives 0x02 | 0x04 = 0x06.
    static constexpr std::array<std::pair<Qt::KeyboardModifier, ReplyModifier>, 6> kBits{{
        {Qt::ShiftModifier, ReplyModifier::Shift},
        {Qt::ControlModifier, ReplyModifier::Control},
        {Qt::AltModifier, ReplyModifier::Alt},
        {Qt::MetaModifier, ReplyModifier::Meta},
        {Qt::KeypadModifier, ReplyModifier::Keypad},
        {Qt::GroupSwitchModifier, ReplyModifier::GroupSwitch},
    }};
    quint8 bits = 0;
    for (const auto &[key, bit] : kBits)
        if (keys.testFlag(key))
            bits |= quint8(bit);
    return bits;
}

QString StationTalkBack::gone(const QString &clientId)
{
    return QStringLiteral("%1 is no longer heard: it closed, or has sent nothing for %2 seconds.")
        .arg(clientId.isEmpty() ? QStringLiteral("The station program") : clientId)
        .arg(kSilenceSeconds);
}

bool StationTalkBack::deliver(const StationClient &client, StationMessageType type, const QByteArray &datagram,
                              const QString &summary)
{
    // Only where the program's own datagrams came from; a program that sent
    // from no port we know cannot be answered.
    if (!m_send || client.port == 0 || client.address.isNull() || !understands(client.id, type))
        return false;
    // A failed send is logged whether or not debug output is wanted, and sent() is not emitted for
    // it.
    if (!m_send(datagram, client.address, client.port)) {
        m_debug.Debugdisplay(DebugKind::Socket, QStringLiteral("UDP out"),
                             QStringLiteral("Could not send type %1 to %2").arg(quint32(type)).arg(client.id));
        return false;
    }
    if (m_debug.wanted())
        m_debug.Debugdisplay(DebugKind::StationSent, QStringLiteral("UDP out %1").arg(quint32(type)),
                             client.id + u' ' + summary);
    emit sent(type, client.id, datagram);
    return true;
}

// The result of deliver() is dropped: nobody is waiting for it, and the next Heartbeat brings
// another answer.
void StationTalkBack::answerHeartbeat(const StationClient &client)
{
    HeartbeatMessage m;
    m.id = client.id; // a server answers in the client's name
    m.maximumSchema = kStationMaxSchema;
    m.version = QStringLiteral(TAV_VERSION);
    m.revision = QStringLiteral("");
    deliver(client, StationMessageType::Heartbeat, StationEncoder::encode(m, client.schema),
            QStringLiteral("schema %1").arg(client.schema));
}

StationTalkBack::Result StationTalkBack::reply(const DecodeOrigin &origin, Qt::KeyboardModifiers keys)
{
    const DecodeMessage &d = origin.decode;
    // A default-made origin has 0 fields and stops here, as does a decode cut short before its
    // message text, the eighth field.
    if (d.fields < DecodeMessage::kFieldsThroughMessage || d.id.isEmpty())
        return {false, QStringLiteral("This line did not come from a station program.")};
    if (!origin.answerable)
        return {false, QStringLiteral("Only a CQ or a call to you can be answered.")};
    // Looked up at the moment of the reply, because a decode can outlast its program. The address
    // matters as well as the Id, since two computers may run programs with the same Id.
    const StationClient *client = m_station.liveClient(d.id, origin.address);
    if (!client)
        return {false, gone(d.id)};
    ReplyMessage m;
    m.id = client->id;
    m.time = d.time;
    m.snr = d.snr;
    m.deltaTime = d.deltaTime;
    m.deltaFrequency = d.deltaFrequency;
    m.mode = d.mode;
    m.message = d.message; // as sent: the program looks the decode up by it
    // Low confidence is the ninth field. With 8 fields read it was never sent, so false goes out;
    // with 9 or more the received value is repeated.
    m.lowConfidence = d.fields > DecodeMessage::kFieldsThroughMessage && d.lowConfidence;
    m.modifiers = replyModifiers(keys);
    if (!deliver(*client, StationMessageType::Reply, StationEncoder::encode(m, client->schema), m.message.trimmed()))
        return {false, QStringLiteral("The reply could not be sent to %1.").arg(client->id)};
    return {true, QString()};
}

// One failure does not stop the loop, so the remaining programs still get their Halt Tx. With
// three clients listed, one silent and one failing to send, heard is 2 and halted is 1: the result
// is not ok although one program was told to stop.
StationTalkBack::Result StationTalkBack::haltTx(bool autoTxOnly)
{
    int halted = 0;
    int heard = 0;
    for (const StationClient &c : m_station.clients()) {
        if (!m_station.liveClient(c.id, c.address))
            continue;
        ++heard;
        HaltTxMessage m;
        m.id = c.id;
        m.autoTxOnly = autoTxOnly;
        if (deliver(c, StationMessageType::HaltTx, StationEncoder::encode(m, c.schema),
                    autoTxOnly ? QStringLiteral("auto Tx only") : QStringLiteral("now")))
            ++halted;
    }
    // Must be tested by itself: with nobody heard, halted < heard is 0 < 0, and the call would
    // report success.
    if (heard == 0)
        return {false, QStringLiteral("No station program is heard: there is nothing to halt.")};
    if (halted < heard)
        return {false, QStringLiteral("Halt Tx could not be sent to every station program.")};
    return {true, QString()};
}

StationTalkBack::Result StationTalkBack::sendFreeText(const QString &text, bool send)
{
    const StationClient *shown = m_station.shownClient();
    // Before the first Status no program is shown. A single client is then the only possible
    // target, but with two or more none is picked.
    if (!shown && m_station.clientCount() == 1)
        shown = &m_station.clients().front();
    if (!shown)
        return {false, QStringLiteral("No station program is heard.")};
    // The shown program may have fallen silent. The text is then refused rather than passed to
    // another program, which could be running a different radio.
    const StationClient *client = m_station.liveClient(shown->id, shown->address);
    if (!client)
        return {false, gone(shown->id)};
    FreeTextMessage m;
    m.id = client->id;
    m.text = text;
    m.send = send;
    if (!deliver(*client, StationMessageType::FreeText, StationEncoder::encode(m, client->schema), text))
        return {false, QStringLiteral("The text could not be sent to %1.").arg(client->id)};
    return {true, QString()};
}

bool StationTalkBack::highlight(const QString &clientId, const QHostAddress &address, const QString &call,
                                const QColor &background, const QColor &foreground)
{
    const StationClient *client = m_station.liveClient(clientId, address);
    if (!client || call.isEmpty())
        return false;
    HighlightCallsignMessage m;
    m.id = client->id;
    m.callsign = call;
    m.background = background;
    m.foreground = foreground;
    m.highlightLast = false;
    // The background alone decides how the debug line reads; both colours go into the message as
    // given.
    const QString summary = background.isValid() ? call + u' ' + background.name() : call + QStringLiteral(" cleared");
    return deliver(*client, StationMessageType::HighlightCallsign, StationEncoder::encode(m, client->schema), summary);
}
