/*
 * Builds station datagrams by appending fields in wire order behind a 12-byte header. An encode
 * overload creates a Writer, which starts with the header, then chains one call per field and
 * takes the bytes with done(). The Writer counts these calls and drops those beyond the message's
 * fields count, so the chains list the whole message without length checks. Their order has to
 * match the read functions of StationDecoder, since nothing in the bytes names a field.
 */
#include "StationEncoder.h"
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <climits>
#include <cstring>

namespace {

// A method here must pass next() exactly once per field. Those built on another method (int32,
// boolean, real, text, time) leave that to it; calling next() themselves would count the field
// twice.
class Writer
{
public:
    // A count of 0 or less becomes INT_MAX, which means no limit. So a message decoded with no
    // field at all is written with all its fields when encoded again.
    Writer(StationMessageType type, int fields, quint32 schema = kStationSchema)
        : m_limit(fields > 0 ? fields : INT_MAX), m_schema(schema)
    {
        m_out = StationEncoder::header(quint32(type), schema);
    }

    Writer &uint32(quint32 v)
    {
        if (next()) {
            char b[4];
            qToBigEndian(v, b);
            m_out.append(b, 4);
        }
        return *this;
    }
    // The cast keeps the two's complement bits: -10 goes out as FF FF FF F6.
    Writer &int32(qint32 v) { return uint32(quint32(v)); }
    Writer &uint64(quint64 v)
    {
        if (next()) {
            char b[8];
            qToBigEndian(v, b);
            m_out.append(b, 8);
        }
        return *this;
    }
    Writer &byte(quint8 v)
    {
        if (next())
            m_out.append(char(v));
        return *this;
    }
    Writer &boolean(bool v) { return byte(v ? 1 : 0); }
    Writer &real(double v)
    {
        // Copies the bit pattern instead of converting the number: 1.0 becomes 0x3FF0000000000000
        // and is then written big-endian.
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        return uint64(bits);
    }
    Writer &text(const QString &s) { return bytes(s.isNull() ? QByteArray() : s.toUtf8(), s.isNull()); }
    // The flag alone decides between a null and an empty field. b is appended in both cases, so it
    // must be empty when isNull is set. "K1" gives 00 00 00 02 4B 31.
    Writer &bytes(const QByteArray &b, bool isNull)
    {
        if (next()) {
            char len[4];
            qToBigEndian(isNull ? 0xFFFFFFFFu : quint32(b.size()), len);
            m_out.append(len, 4);
            m_out.append(b);
        }
        return *this;
    }
    Writer &time(const QTime &t)
    {
        return uint32(t.isValid() ? quint32(t.msecsSinceStartOfDay()) : 0xFFFFFFFFu);
    }
    // Julian day, milliseconds, time kind UTC: what WSJT-X writes.
    Writer &dateTime(const QDateTime &dt)
    {
        // One next() covers all 13 bytes (8 + 4 + 1), so a date-time is written whole or not at
        // all.
        if (next()) {
            // Converted before date and time are split, as the day can change: 23:30 at UTC-2 is
            // 01:30 on the next day.
            const QDateTime utc = dt.toUTC();
            char b[8];
            qToBigEndian(quint64(utc.date().toJulianDay()), b);
            m_out.append(b, 8);
            char t[4];
            qToBigEndian(utc.time().isValid() ? quint32(utc.time().msecsSinceStartOfDay()) : 0xFFFFFFFFu, t);
            m_out.append(t, 4);
            m_out.append(char(1));
        }
        return *this;
    }
    // Qt's own operator, so the bytes are those a station program reads back.
    Writer &colour(const QColor &c)
    {
        if (next()) {
            // Append places the colour behind the bytes already in m_out; without it the stream
            // would begin at the header.
            QDataStream out(&m_out, QIODevice::WriteOnly | QIODevice::Append);
            // Has to be set before the colour is written, as the version governs how Qt serialises
            // it.
            out.setVersion(StationEncoder::dataStreamVersion(m_schema));
            out << c;
        }
        return *this;
    }
    QByteArray done() const { return m_out; }

private:
    // Counts the call even when the field is dropped. With a limit of 2 the first two calls give
    // true and the later ones false.
    bool next() { return m_written++ < m_limit; }
    QByteArray m_out;
    int m_limit;
    quint32 m_schema;
    int m_written = 0;
};

} // namespace

QByteArray StationEncoder::header(quint32 type, quint32 schema)
{
    // The array starts with undefined bytes; the three writes at 0, 4 and 8 fill all 12.
    QByteArray out(12, Qt::Uninitialized);
    qToBigEndian(kStationMagic, out.data());
    qToBigEndian(schema, out.data() + 4);
    qToBigEndian(type, out.data() + 8);
    return out;
}

int StationEncoder::dataStreamVersion(quint32 schema)
{
    // Schemas above 3 share the version of 3, and 0 falls through to that of 1.
    if (schema >= 3)
        return QDataStream::Qt_5_4;
    if (schema == 2)
        return QDataStream::Qt_5_2;
    return QDataStream::Qt_5_0;
}

QByteArray StationEncoder::encode(const HeartbeatMessage &m, quint32 schema)
{
    return Writer(StationMessageType::Heartbeat, m.fields, schema)
        .text(m.id).uint32(m.maximumSchema).text(m.version).text(m.revision).done();
}

QByteArray StationEncoder::encode(const StatusMessage &m)
{
    return Writer(StationMessageType::Status, m.fields)
        .text(m.id).uint64(m.dialFrequency).text(m.mode).text(m.dxCall).text(m.report).text(m.txMode)
        .boolean(m.txEnabled).boolean(m.transmitting).boolean(m.decoding).uint32(m.rxDF).uint32(m.txDF)
        .text(m.deCall).text(m.deGrid).text(m.dxGrid).boolean(m.txWatchdog).text(m.subMode)
        .boolean(m.fastMode).byte(m.specialOperationMode).uint32(m.frequencyTolerance).uint32(m.trPeriod)
        .text(m.configurationName).text(m.txMessage).done();
}

QByteArray StationEncoder::encode(const DecodeMessage &m)
{
    return Writer(StationMessageType::Decode, m.fields)
        .text(m.id).boolean(m.isNew).time(m.time).int32(m.snr).real(m.deltaTime).uint32(m.deltaFrequency)
        .text(m.mode).text(m.message).boolean(m.lowConfidence).boolean(m.offAir).done();
}

QByteArray StationEncoder::encode(const ClearMessage &m)
{
    return Writer(StationMessageType::Clear, m.fields).text(m.id).done();
}

QByteArray StationEncoder::encode(const QsoLoggedMessage &m)
{
    return Writer(StationMessageType::QsoLogged, m.fields)
        .text(m.id).dateTime(m.dateTimeOff).text(m.dxCall).text(m.dxGrid).uint64(m.txFrequency).text(m.mode)
        .text(m.reportSent).text(m.reportReceived).text(m.txPower).text(m.comments).text(m.name)
        .dateTime(m.dateTimeOn).text(m.operatorCall).text(m.myCall).text(m.myGrid).text(m.exchangeSent)
        .text(m.exchangeReceived).text(m.adifPropagationMode).done();
}

QByteArray StationEncoder::encode(const CloseMessage &m)
{
    return Writer(StationMessageType::Close, m.fields).text(m.id).done();
}

QByteArray StationEncoder::encode(const LoggedAdifMessage &m, AdifEncoding encoding)
{
    // The length prefix counts encoded bytes, so it depends on this choice: "é" takes one byte in
    // Latin-1 and two in UTF-8.
    const QByteArray adif = encoding == AdifEncoding::Latin1 ? m.adifText.toLatin1() : m.adifText.toUtf8();
    return Writer(StationMessageType::LoggedAdif, m.fields).text(m.id).bytes(adif, m.adifText.isNull()).done();
}

QByteArray StationEncoder::encode(const ReplyMessage &m, quint32 schema)
{
    return Writer(StationMessageType::Reply, m.fields, schema)
        .text(m.id).time(m.time).int32(m.snr).real(m.deltaTime).uint32(m.deltaFrequency).text(m.mode)
        .text(m.message).boolean(m.lowConfidence).byte(m.modifiers).done();
}

QByteArray StationEncoder::encode(const HaltTxMessage &m, quint32 schema)
{
    return Writer(StationMessageType::HaltTx, m.fields, schema).text(m.id).boolean(m.autoTxOnly).done();
}

QByteArray StationEncoder::encode(const FreeTextMessage &m, quint32 schema)
{
    return Writer(StationMessageType::FreeText, m.fields, schema).text(m.id).text(m.text).boolean(m.send).done();
}

QByteArray StationEncoder::encode(const HighlightCallsignMessage &m, quint32 schema)
{
    // The schema matters twice here: it goes into the header and selects the stream version for
    // both colours.
    return Writer(StationMessageType::HighlightCallsign, m.fields, schema)
        .text(m.id).text(m.callsign).colour(m.background).colour(m.foreground).boolean(m.highlightLast).done();
}
