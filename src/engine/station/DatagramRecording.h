#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// A file of recorded datagrams: each one preceded by its length as a 4-byte
// big-endian number. The simulator replays such files; tests and benchmarks
// write them.
class DatagramRecording
{
public:
    // Longer lengths mean a damaged file rather than a datagram.
    static constexpr quint32 kMaxDatagramBytes = 65536;

    static QByteArray encode(const QList<QByteArray> &datagrams);
    // Every whole datagram of `data`; false when the data ends inside one or a
    // length is out of range (the datagrams before it are still returned).
    static bool decode(const QByteArray &data, QList<QByteArray> &datagrams, QString *error = nullptr);

    static bool write(const QString &fileName, const QList<QByteArray> &datagrams, QString *error = nullptr);
    static bool read(const QString &fileName, QList<QByteArray> &datagrams, QString *error = nullptr);
};
