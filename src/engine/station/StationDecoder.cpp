/*
 * Turns one datagram into a StationDatagram by reading its fields strictly in wire order. decode
 * checks the magic number, reads the schema and type with a UdpFieldReader placed just behind it,
 * then hands that same reader to the function for the message type. The reader's position is what
 * these functions share: a field can be found only by reading the ones before it. A message that
 * stops early is still returned, and its fields count tells how many leading members were filled
 * from the datagram.
 */
#include "StationDecoder.h"
#include "UdpFieldReader.h"
#include <QtEndian>

namespace {

// Stores a value that was read and counts the field; false stops the chain.
template <class T, class Field>
bool take(const std::optional<T> &value, Field &field, int &fields)
{
    // The member keeps the value its message was constructed with, and since && stops at the first
    // false, no later field is read.
    if (!value)
        return false;
    field = *value;
    // Counted after the store, so fields is the number of leading members that hold read values.
    ++fields;
    return true;
}

HeartbeatMessage readHeartbeat(UdpFieldReader &r)
{
    HeartbeatMessage m;
    // n refers to the counter inside m, so the chain updates the message itself and the result of
    // the whole expression can go unused.
    int &n = m.fields;
    take(r.readudpstring(), m.id, n) && take(r.readudpuint(), m.maximumSchema, n)
        && take(r.readudpstring(), m.version, n) && take(r.readudpstring(), m.revision, n);
    return m;
}

StatusMessage readStatus(UdpFieldReader &r)
{
    StatusMessage m;
    int &n = m.fields;
    // The order of these 22 reads is the wire format, with dxGrid as the 14th. Swapping two of
    // them shifts or mixes up values without any error; StationEncoder writes the same order.
    take(r.readudpstring(), m.id, n) && take(r.readudpfrequency(), m.dialFrequency, n)
        && take(r.readudpstring(), m.mode, n) && take(r.readudpstring(), m.dxCall, n)
        && take(r.readudpstring(), m.report, n) && take(r.readudpstring(), m.txMode, n)
        && take(r.readudpbool(), m.txEnabled, n) && take(r.readudpbool(), m.transmitting, n)
        && take(r.readudpbool(), m.decoding, n) && take(r.readudpuint(), m.rxDF, n)
        && take(r.readudpuint(), m.txDF, n) && take(r.readudpstring(), m.deCall, n)
        && take(r.readudpstring(), m.deGrid, n) && take(r.readudpstring(), m.dxGrid, n)
        && take(r.readudpbool(), m.txWatchdog, n) && take(r.readudpstring(), m.subMode, n)
        && take(r.readudpbool(), m.fastMode, n) && take(r.readudpbyte(), m.specialOperationMode, n)
        && take(r.readudpuint(), m.frequencyTolerance, n) && take(r.readudpuint(), m.trPeriod, n)
        && take(r.readudpstring(), m.configurationName, n) && take(r.readudpstring(), m.txMessage, n);
    return m;
}

// The message text is the eighth field: a datagram that ends right after it gives fields = 8 and
// leaves the last two flags at their initial values.
DecodeMessage readDecode(UdpFieldReader &r)
{
    DecodeMessage m;
    int &n = m.fields;
    // Mode is a string of any length ("~" for FT8, "+" for FT4, "`" ...), so
    // the message is found by reading on, never by a fixed offset.
    take(r.readudpstring(), m.id, n) && take(r.readudpbool(), m.isNew, n)
        && take(r.readudptime(), m.time, n) && take(r.readudpint(), m.snr, n)
        && take(r.readudpdouble(), m.deltaTime, n) && take(r.readudpuint(), m.deltaFrequency, n)
        && take(r.readudpstring(), m.mode, n) && take(r.readudpstring(), m.message, n)
        && take(r.readudpbool(), m.lowConfidence, n) && take(r.readudpbool(), m.offAir, n);
    return m;
}

QsoLoggedMessage readQsoLogged(UdpFieldReader &r)
{
    QsoLoggedMessage m;
    int &n = m.fields;
    take(r.readudpstring(), m.id, n) && take(r.readudpdatetime(), m.dateTimeOff, n)
        && take(r.readudpstring(), m.dxCall, n) && take(r.readudpstring(), m.dxGrid, n)
        && take(r.readudpfrequency(), m.txFrequency, n) && take(r.readudpstring(), m.mode, n)
        && take(r.readudpstring(), m.reportSent, n) && take(r.readudpstring(), m.reportReceived, n)
        && take(r.readudpstring(), m.txPower, n) && take(r.readudpstring(), m.comments, n)
        && take(r.readudpstring(), m.name, n) && take(r.readudpdatetime(), m.dateTimeOn, n)
        && take(r.readudpstring(), m.operatorCall, n) && take(r.readudpstring(), m.myCall, n)
        && take(r.readudpstring(), m.myGrid, n) && take(r.readudpstring(), m.exchangeSent, n)
        && take(r.readudpstring(), m.exchangeReceived, n)
        && take(r.readudpstring(), m.adifPropagationMode, n);
    return m;
}

LoggedAdifMessage readLoggedAdif(UdpFieldReader &r)
{
    LoggedAdifMessage m;
    int &n = m.fields;
    // The ADIF text is read with an explicit size limit, while the other strings here use the
    // reader's default.
    take(r.readudpstring(), m.id, n) && take(r.readudpstring(UdpFieldReader::kMaxAdifBytes), m.adifText, n);
    return m;
}

ReplyMessage readReply(UdpFieldReader &r)
{
    ReplyMessage m;
    int &n = m.fields;
    // Like a Decode, but without isNew after the id and with a modifiers byte in the place of
    // offAir.
    take(r.readudpstring(), m.id, n) && take(r.readudptime(), m.time, n) && take(r.readudpint(), m.snr, n)
        && take(r.readudpdouble(), m.deltaTime, n) && take(r.readudpuint(), m.deltaFrequency, n)
        && take(r.readudpstring(), m.mode, n) && take(r.readudpstring(), m.message, n)
        && take(r.readudpbool(), m.lowConfidence, n) && take(r.readudpbyte(), m.modifiers, n);
    return m;
}

HaltTxMessage readHaltTx(UdpFieldReader &r)
{
    HaltTxMessage m;
    take(r.readudpstring(), m.id, m.fields) && take(r.readudpbool(), m.autoTxOnly, m.fields);
    return m;
}

FreeTextMessage readFreeText(UdpFieldReader &r)
{
    FreeTextMessage m;
    int &n = m.fields;
    take(r.readudpstring(), m.id, n) && take(r.readudpstring(), m.text, n) && take(r.readudpbool(), m.send, n);
    return m;
}

HighlightCallsignMessage readHighlightCallsign(UdpFieldReader &r)
{
    HighlightCallsignMessage m;
    int &n = m.fields;
    // Background comes before foreground. Both are read by the same call, so a swap would compile
    // unnoticed.
    take(r.readudpstring(), m.id, n) && take(r.readudpstring(), m.callsign, n)
        && take(r.readudpcolour(), m.background, n) && take(r.readudpcolour(), m.foreground, n)
        && take(r.readudpbool(), m.highlightLast, n);
    return m;
}

// Serves the messages whose one field is the id; M needs the members id and fields.
template <class M>
M readIdOnly(UdpFieldReader &r)
{
    M m;
    take(r.readudpstring(), m.id, m.fields);
    return m;
}

} // namespace

bool StationDecoder::isStationDatagram(QByteArrayView datagram)
{
    // The size test has to come first, because qFromBigEndian reads four bytes whatever the length
    // of the view.
    return datagram.size() >= 4 && qFromBigEndian<quint32>(datagram.data()) == kStationMagic;
}

std::optional<StationDatagram> StationDecoder::decode(QByteArrayView datagram)
{
    if (!isStationDatagram(datagram))
        return std::nullopt;
    StationDatagram out;
    UdpFieldReader r(datagram, 4);
    const auto schema = r.readudpuint();
    // The type is tried only after a schema was read, so bytes left over from a failed read cannot
    // pass for a type.
    const auto type = schema ? r.readudpuint() : std::nullopt;
    if (schema)
        out.schema = *schema;
    // Reached with fewer than 12 bytes. With 8, for example, the schema is kept but headerComplete
    // is not set, which tells the caller that type and message mean nothing.
    if (!type) {
        out.truncated = r.truncated();
        return out;
    }
    out.headerComplete = true;
    out.type = *type;
    // A type not listed here is no error: the header is returned complete and message stays as
    // constructed.
    switch (StationMessageType(*type)) {
    case StationMessageType::Heartbeat: out.message = readHeartbeat(r); break;
    case StationMessageType::Status: out.message = readStatus(r); break;
    case StationMessageType::Decode: out.message = readDecode(r); break;
    case StationMessageType::Clear: out.message = readIdOnly<ClearMessage>(r); break;
    case StationMessageType::QsoLogged: out.message = readQsoLogged(r); break;
    case StationMessageType::Close: out.message = readIdOnly<CloseMessage>(r); break;
    case StationMessageType::LoggedAdif: out.message = readLoggedAdif(r); break;
    case StationMessageType::Reply: out.message = readReply(r); break;
    case StationMessageType::HaltTx: out.message = readHaltTx(r); break;
    case StationMessageType::FreeText: out.message = readFreeText(r); break;
    case StationMessageType::HighlightCallsign: out.message = readHighlightCallsign(r); break;
    default: break;
    }
    // Asked after the fields were read, since reading them is what can run into the end of the
    // datagram.
    out.truncated = r.truncated();
    return out;
}
