#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// A plain-text script of station messages for the simulator, one a line:
//
//   KEYWORD field|field|...
//
// Fields are separated by "|" and trimmed; a missing field takes its
// default, "<null>" writes a null text, an empty field an empty one.
// Blank lines and lines starting with "#" are skipped.
//
//   id ID                  Id of the messages that follow (default WSJT-X)
//   heartbeat [version|revision|maximum schema]          (2.6.1||3)
//   status freq Hz|mode|DX call|DX grid|DE call|DE grid|report|Tx mode|Tx enabled|transmitting
//                          (14074000|FT8|<null>|<null>|W9XYZ|EN61||FT8|0|0)
//   decode time|snr|dt|df|mode|message        (00:00:00|0|0|1500|~|)
//   clear
//   qsologged time off|DX call|DX grid|Tx freq Hz|mode|sent|received|power|comments|name
//                          (time as 2024-03-15T09:05:00Z)
//   adif RECORD            Logged ADIF, the rest of the line, UTF-8 (as JTDX)
//   adif-latin1 RECORD     the same in Latin-1 (as WSJT-X 2.6)
//   close
//   text TEXT              a LAN link text, the rest of the line as it is
//   raw HEX                any bytes, in hexadecimal
//   wait MS                a pause before the next datagram
class StationScript
{
public:
    struct Step
    {
        QByteArray datagram; // empty for a pause
        int waitMs = 0;
    };

    static QString help();
    // The steps of `text`; on a bad line, false with the line number and reason.
    static bool parse(const QString &text, QList<Step> &steps, QString *error = nullptr);
};
