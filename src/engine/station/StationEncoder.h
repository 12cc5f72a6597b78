#pragma once
#include "StationMessages.h"
#include <QByteArray>

// Writes station messages the way WSJT-X does (big-endian, utf8 fields):
// those the station programs send, for the simulator, the tests and the
// benchmarks, in schema 2; and those this program sends back to them, in the
// schema their Heartbeat negotiated. A null
// QString is written as a null field (0xFFFFFFFF), an empty one as length 0.
// Only the first `fields` fields of a message are written when `fields` is
// set, so shorter senders (JTDX) can be imitated; 0 writes them all.
class StationEncoder
{
public:
    enum class AdifEncoding { Utf8, Latin1 };

    static QByteArray encode(const HeartbeatMessage &m, quint32 schema = kStationSchema);
    static QByteArray encode(const StatusMessage &m);
    static QByteArray encode(const DecodeMessage &m);
    static QByteArray encode(const ClearMessage &m);
    static QByteArray encode(const QsoLoggedMessage &m);
    static QByteArray encode(const CloseMessage &m);
    // WSJT-X 2.6 writes the record in Latin-1, JTDX in UTF-8.
    static QByteArray encode(const LoggedAdifMessage &m, AdifEncoding encoding = AdifEncoding::Utf8);
    static QByteArray encode(const ReplyMessage &m, quint32 schema = kStationSchema);
    static QByteArray encode(const HaltTxMessage &m, quint32 schema = kStationSchema);
    static QByteArray encode(const FreeTextMessage &m, quint32 schema = kStationSchema);
    // The colours go as Qt's data stream of that schema writes a QColor.
    static QByteArray encode(const HighlightCallsignMessage &m, quint32 schema = kStationSchema);
    // The data stream version of a schema: 1 is Qt 5.0, 2 Qt 5.2, 3 Qt 5.4.
    static int dataStreamVersion(quint32 schema);
    // The header of any message type, for messages of types not listed above.
    static QByteArray header(quint32 type, quint32 schema = kStationSchema);
};
