#pragma once
#include "StationMessages.h"
#include <QByteArrayView>
#include <optional>

// Turns one datagram into a station message value. Pure: no state, no I/O.
class StationDecoder
{
public:
    // True when the datagram begins with the station programs' magic number.
    static bool isStationDatagram(QByteArrayView datagram);
    // Reads the header and the fields of the message type in order, as far as
    // the datagram goes. Empty when the datagram is not a station message.
    static std::optional<StationDatagram> decode(QByteArrayView datagram);
};
