/*
 * Decodes the big-endian fields of one datagram through a single cursor over borrowed bytes. Each
 * fixed-size read asks need() for its bytes and moves the cursor only when they are there, and the
 * text and date-time reads are built from those smaller reads. A failure sets a flag that is never
 * cleared, so a caller can run a series of reads and check once at the end. An empty optional
 * means the data did not fit or was malformed, while a null text or invalid time inside a filled
 * optional means the field was read but holds no usable value.
 */
#include "UdpFieldReader.h"
#include <QDataStream>
#include <QTimeZone>
#include <QtEndian>
#include <cstring>

namespace {
constexpr quint32 kNullLength = 0xFFFFFFFFu;
constexpr quint32 kMsPerDay = 86'400'000u;
// Qt writes a time kind byte after the date and time (since data stream 5.2).
enum : quint8 { SpecLocal = 0, SpecUtc = 1, SpecOffset = 2, SpecZone = 3 };
// An offset outside ±57600 seconds yields an invalid date-time but does not fail the reader, so
// the fields after it can still be read.
constexpr qint32 kMaxOffsetSeconds = 16 * 3600;
} // namespace

// The reader keeps only a view, so the caller's bytes must outlive it. A start equal to the size
// is accepted: it simply leaves nothing to read.
UdpFieldReader::UdpFieldReader(QByteArrayView data, qsizetype start) : m_data(data), m_cursor(start)
{
    if (start < 0 || start > data.size()) {
        m_cursor = data.size();
        m_failed = true;
    }
}

bool UdpFieldReader::need(qsizetype n)
{
    if (m_failed)
        return false;
    const qsizetype left = m_data.size() - m_cursor;
    if (n <= left)
        return true;
    m_failed = true;
    // With 3 bytes left, a 4-byte read sets this; with none left it stays false. Later calls
    // return above, so the first failure decides it.
    m_truncated = left > 0;
    return false;
}

std::optional<quint32> UdpFieldReader::readudpuint()
{
    if (!need(4))
        return std::nullopt;
    const quint32 v = qFromBigEndian<quint32>(m_data.data() + m_cursor);
    m_cursor += 4;
    return v;
}

std::optional<qint32> UdpFieldReader::readudpint()
{
    const auto v = readudpuint();
    if (!v)
        return std::nullopt;
    return static_cast<qint32>(*v);
}

std::optional<quint64> UdpFieldReader::readudpfrequency()
{
    if (!need(8))
        return std::nullopt;
    const quint64 v = qFromBigEndian<quint64>(m_data.data() + m_cursor);
    m_cursor += 8;
    return v;
}

std::optional<quint8> UdpFieldReader::readudpbyte()
{
    if (!need(1))
        return std::nullopt;
    return static_cast<quint8>(m_data[m_cursor++]);
}

std::optional<bool> UdpFieldReader::readudpbool()
{
    const auto v = readudpbyte();
    if (!v)
        return std::nullopt;
    return *v != 0;
}

std::optional<double> UdpFieldReader::readudpdouble()
{
    const auto bits = readudpfrequency();
    if (!bits)
        return std::nullopt;
    double v;
    // The integer read has already put the bytes in host order, so only the bit pattern is carried
    // over; a cast would convert the number instead.
    std::memcpy(&v, &*bits, sizeof v);
    return v;
}

std::optional<QString> UdpFieldReader::readudpstring(qsizetype maxBytes)
{
    const auto length = readudpuint();
    if (!length)
        return std::nullopt;
    if (*length == kNullLength)
        return QString();
    // Compare before converting: a length near 4 GiB must not wrap.
    if (!need(qsizetype(*length)))
        return std::nullopt;
    const QByteArrayView field = m_data.sliced(m_cursor, qsizetype(*length));
    m_cursor += field.size();
    // An empty field gives an empty but non-null text, so callers can tell it from the null text
    // above.
    if (field.isEmpty())
        return QString(QLatin1StringView(""));
    if (field.size() <= maxBytes)
        return textFromBytes(field);
    // Cut, but never in the middle of a UTF-8 character.
    qsizetype keep = qMax<qsizetype>(maxBytes, 0);
    // field[keep] is the first byte dropped. While it is a continuation byte the cut lies inside a
    // character: with a limit of 300 and a three-byte character starting at 299, keep goes from
    // 300 to 299 and the character is left out whole. Three steps are enough, as UTF-8 characters
    // have at most four bytes.
    for (int back = 0; back < 3 && keep > 0 && (quint8(field[keep]) & 0xC0) == 0x80; ++back)
        --keep;
    const QByteArrayView head = field.first(keep);
    return head.isValidUtf8() ? QString::fromUtf8(head) : QString::fromLatin1(field.first(maxBytes));
}

std::optional<QString> UdpFieldReader::readQtString()
{
    const auto length = readudpuint();
    if (!length)
        return std::nullopt;
    if (*length == kNullLength)
        return QString();
    // The length counts bytes and each UTF-16 unit takes two, so an odd length is malformed and
    // fails the reader as a short field does.
    if (*length % 2 != 0 || !need(qsizetype(*length))) {
        m_failed = true;
        return std::nullopt;
    }
    // Only the copy is capped, here in units; the cursor below still moves by the full length, so
    // the next field starts in the right place.
    const qsizetype units = qMin<qsizetype>(qsizetype(*length) / 2, kMaxTextBytes);
    QString s(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        s[i] = QChar(qFromBigEndian<quint16>(m_data.data() + m_cursor + 2 * i));
    m_cursor += qsizetype(*length);
    return s;
}

std::optional<QTime> UdpFieldReader::readudptime()
{
    const auto ms = readudpuint();
    if (!ms)
        return std::nullopt;
    // Qt writes a null time as 0xFFFFFFFF, which lands here too. The largest value accepted is
    // 86,399,999, or 23:59:59.999, so the cast to int below cannot overflow.
    if (*ms >= kMsPerDay)
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(*ms));
}

std::optional<QDateTime> UdpFieldReader::readudpdatetime()
{
    const auto julianDay = readudpfrequency();
    // Each step runs only if the one before it succeeded, so the single check of the time kind
    // covers all three reads.
    const auto time = julianDay ? readudptime() : std::nullopt;
    const auto timeKind = time ? readudpbyte() : std::nullopt;
    if (!timeKind)
        return std::nullopt;
    const QDate date = QDate::fromJulianDay(qint64(*julianDay));
    switch (*timeKind) {
    case SpecOffset: {
        const auto offset = readudpint();
        if (!offset)
            return std::nullopt;
        if (*offset < -kMaxOffsetSeconds || *offset > kMaxOffsetSeconds)
            return QDateTime();
        // The stored time is local to the offset: 12:00 with an offset of 3600 becomes 11:00 UTC.
        return QDateTime(date, *time, Qt::OffsetFromUTC, *offset).toUTC();
    }
    case SpecZone: {
        // A zone is written as its IANA id, or as a block of fields for a
        // fixed offset; either way we only need to get past it.
        const auto zoneId = readQtString();
        if (!zoneId)
            return std::nullopt;
        if (*zoneId == QLatin1StringView("OffsetFromUtc")) {
            // Only the offset is used, but all six fields must be read in this order to leave the
            // cursor at the next field of the message.
            const auto id = readQtString();
            const auto offset = id ? readudpint() : std::nullopt;
            const auto name = offset ? readQtString() : std::nullopt;
            const auto abbreviation = name ? readQtString() : std::nullopt;
            const auto country = abbreviation ? readudpint() : std::nullopt;
            const auto comment = country ? readQtString() : std::nullopt;
            if (!comment)
                return std::nullopt;
            if (*offset < -kMaxOffsetSeconds || *offset > kMaxOffsetSeconds)
                return QDateTime();
            return QDateTime(date, *time, Qt::OffsetFromUTC, *offset).toUTC();
        }
        const QTimeZone zone(zoneId->toLatin1());
        // An id unknown to this system's zone data keeps the date and time as they stand, taken as
        // UTC.
        if (!zone.isValid())
            return QDateTime(date, *time, Qt::UTC);
        return QDateTime(date, *time, zone).toUTC();
    }
    default:
        // WSJT-X marks UTC; JTDX marks local time but writes the UTC value.
        return QDateTime(date, *time, Qt::UTC);
    }
}

QString UdpFieldReader::textFromBytes(QByteArrayView bytes)
{
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

std::optional<QColor> UdpFieldReader::readudpcolour()
{
    constexpr qsizetype kColourBytes = 1 + 5 * 2;
    if (!need(kColourBytes))
        return std::nullopt;
    // Read by Qt itself: the layout is the same in every data stream version
    // the station programs use.
    QDataStream in(QByteArray::fromRawData(m_data.data() + m_cursor, kColourBytes));
    in.setVersion(QDataStream::Qt_5_4);
    QColor colour;
    in >> colour;
    m_cursor += kColourBytes;
    return colour;
}
