#pragma once
#include "station/StationEncoder.h"

#include <QByteArray>
#include <QString>
#include <QTime>

// Datagrams of the station program as the tests send them: station Q7ABC in
// QF22 on FT8 unless a test says otherwise. The message builders give the
// fields for a test to change before encoding; the others encode at once.
namespace datagrams {

inline const QString kRig1 = QStringLiteral("WSJT-X");
inline const QString kRig2 = QStringLiteral("WSJT-X - Rig2");

inline QByteArray heartbeat(const QString &id = kRig1)
{
    HeartbeatMessage m;
    m.id = id;
    m.maximumSchema = 3;
    m.version = QStringLiteral("2.6.1");
    return StationEncoder::encode(m);
}

inline StatusMessage statusMessage(const QString &id = kRig1, quint64 hz = 14074000,
                                   const QString &mode = QStringLiteral("FT8"))
{
    StatusMessage m;
    m.id = id;
    m.dialFrequency = hz;
    m.mode = m.txMode = mode;
    m.deCall = QStringLiteral("Q7ABC");
    m.deGrid = QStringLiteral("QF22");
    return m;
}

inline QByteArray status(const QString &id = kRig1, quint64 hz = 14074000, const QString &mode = QStringLiteral("FT8"))
{
    return StationEncoder::encode(statusMessage(id, hz, mode));
}

inline DecodeMessage decodeMessage(const QString &id, const QString &text, const QTime &time = QTime(12, 0, 15))
{
    DecodeMessage m;
    m.id = id;
    m.isNew = true;
    m.time = time;
    m.snr = -10;
    m.deltaFrequency = 1200;
    m.mode = QStringLiteral("~");
    m.message = text;
    return m;
}

inline QByteArray decode(const QString &id, const QString &text, const QTime &time = QTime(12, 0, 15))
{
    return StationEncoder::encode(decodeMessage(id, text, time));
}

inline QByteArray loggedAdif(const QString &id, const QString &adif)
{
    LoggedAdifMessage m;
    m.id = id;
    m.adifText = adif;
    return StationEncoder::encode(m);
}

inline QByteArray closing(const QString &id) { return StationEncoder::encode(CloseMessage{id, 0}); }

} // namespace datagrams
