#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// Reads the fields of one station datagram in the order they were written
// (QDataStream layout, big-endian). Every read checks the bytes left first;
// the first read that does not fit fails, and so does every read after it,
// so a short datagram is read exactly as far as it goes and never beyond.
class UdpFieldReader
{
public:
    // Ordinary texts (calls, grids, modes, messages) are kept whole up to this
    // many bytes; anything longer is junk or hostile and is cut.
    static constexpr qsizetype kMaxTextBytes = 300;
    // The Logged ADIF record is the one long text of the format.
    static constexpr qsizetype kMaxAdifBytes = 16384;

    explicit UdpFieldReader(QByteArrayView data, qsizetype start = 0);

    std::optional<qint32> readudpint();
    std::optional<quint32> readudpuint();
    // The whole 64-bit value: dial frequencies of 4.3 GHz and up are real.
    std::optional<quint64> readudpfrequency();
    // A utf8 field: 0xFFFFFFFF gives a null text, 0 an empty one. The cursor
    // always moves past every byte of the field; the text keeps at most
    // `maxBytes` of them.
    std::optional<QString> readudpstring(qsizetype maxBytes = kMaxTextBytes);
    std::optional<quint8> readudpbyte();
    std::optional<bool> readudpbool();
    std::optional<double> readudpdouble();
    // QTime: milliseconds since midnight; out-of-range values give an invalid time.
    std::optional<QTime> readudptime();
    // QDateTime: Julian day, time, time kind (and its offset or zone), as UTC.
    std::optional<QDateTime> readudpdatetime();

    // QColor as Qt's data stream writes it since Qt 4: colour kind, alpha, three
    // components and padding, eleven bytes.
    std::optional<QColor> readudpcolour();

    qsizetype cursor() const { return m_cursor; }
    qsizetype remaining() const { return m_failed ? 0 : m_data.size() - m_cursor; }
    bool failed() const { return m_failed; }
    // A read failed with some of its bytes present: the data ends mid-field.
    bool truncated() const { return m_truncated; }

    // Station programs send UTF-8, but WSJT-X 2.6 writes its Logged ADIF
    // record in Latin-1: take UTF-8 when the bytes are valid UTF-8, else Latin-1.
    static QString textFromBytes(QByteArrayView bytes);

private:
    bool need(qsizetype n);
    std::optional<QString> readQtString(); // QDataStream QString (UTF-16), time zone names only

    QByteArrayView m_data;
    qsizetype m_cursor = 0;
    bool m_failed = false;
    bool m_truncated = false;
};
