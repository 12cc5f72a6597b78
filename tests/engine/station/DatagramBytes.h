#pragma once
// Hand-built datagrams for cases no encoder would write.
#include "station/StationMessages.h"
#include <QByteArray>
#include <QString>
#include <QtEndian>

class DatagramBytes
{
public:
    explicit DatagramBytes(quint32 type, quint32 schema = kStationSchema)
    {
        u32(kStationMagic).u32(schema).u32(type);
    }
    DatagramBytes &u8(quint8 v) { m_bytes.append(char(v)); return *this; }
    DatagramBytes &u32(quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        m_bytes.append(b, 4);
        return *this;
    }
    DatagramBytes &u64(quint64 v)
    {
        char b[8];
        qToBigEndian(v, b);
        m_bytes.append(b, 8);
        return *this;
    }
    // A utf8 field with its true length.
    DatagramBytes &str(const QByteArray &bytes) { return u32(quint32(bytes.size())).raw(bytes); }
    // A Qt QString field (UTF-16), as time zone names are written.
    DatagramBytes &qstr(const QString &s)
    {
        u32(quint32(s.size() * 2));
        for (QChar c : s) {
            char b[2];
            qToBigEndian(c.unicode(), b);
            m_bytes.append(b, 2);
        }
        return *this;
    }
    DatagramBytes &raw(const QByteArray &bytes) { m_bytes.append(bytes); return *this; }
    QByteArray bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
