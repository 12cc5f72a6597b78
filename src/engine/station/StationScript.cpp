/*
 * Turns script text into an ordered list of datagrams and pauses. parse() cuts a line into a
 * keyword and the rest, reads the rest through Fields where it is a "|" list, fills a message
 * struct and appends what StationEncoder makes of it as one step; text and raw lines become bytes
 * without the encoder. The current Id is the only thing carried from one line to the next. Nothing
 * is sent or waited for here, and the first bad line ends the parse through fail().
 */
#include "StationScript.h"
#include "StationEncoder.h"
#include <QStringList>

namespace {

const QString kDefaultId = QStringLiteral("WSJT-X");

// Field i of a "|" list, or its default when the list is shorter.
class Fields
{
public:
    // A keyword with nothing after it gives no fields at all, so each default applies. Without the
    // check, split() would return one empty field and field 0 would count as present.
    explicit Fields(const QString &rest)
    {
        if (!rest.trimmed().isEmpty())
            for (const QString &f : rest.split(u'|'))
                m_fields << f.trimmed();
    }
    QString text(int i, const QString &fallback = QString()) const
    {
        // Three cases are kept apart: a field past the end takes the fallback, "<null>" becomes a
        // null string, and a field left empty becomes an empty string that is not null.
        if (i >= m_fields.size())
            return fallback;
        if (m_fields[i] == u"<null>")
            return QString();
        return m_fields[i].isEmpty() ? QString(QLatin1StringView("")) : m_fields[i];
    }
    // Unlike text(), an empty field counts as missing here: in "status |FT4" the frequency is
    // still 14074000. False means the field holds something that is not a number, "<null>"
    // included.
    bool number(int i, qint64 fallback, qint64 &out) const
    {
        if (i >= m_fields.size() || m_fields[i].isEmpty()) {
            out = fallback;
            return true;
        }
        bool ok = false;
        out = m_fields[i].toLongLong(&ok);
        return ok;
    }
    bool unsignedNumber(int i, quint64 fallback, quint64 &out) const
    {
        if (i >= m_fields.size() || m_fields[i].isEmpty()) {
            out = fallback;
            return true;
        }
        bool ok = false;
        out = m_fields[i].toULongLong(&ok);
        return ok;
    }
    bool real(int i, double fallback, double &out) const
    {
        if (i >= m_fields.size() || m_fields[i].isEmpty()) {
            out = fallback;
            return true;
        }
        bool ok = false;
        out = m_fields[i].toDouble(&ok);
        return ok;
    }

private:
    QStringList m_fields;
};

// Returns false in every case so that a caller can report and leave in one statement. The reason
// is inserted last, so a "%1" inside a quoted keyword is not taken for a placeholder.
bool fail(QString *error, int line, const QString &why)
{
    if (error)
        *error = QStringLiteral("line %1: %2").arg(line).arg(why);
    return false;
}

} // namespace

// The defaults in this text are written by hand, as they are in the comment in StationScript.h; a
// default changed in parse() has to be changed in both.
QString StationScript::help()
{
    return QStringLiteral(
        "Script: one message a line, KEYWORD followed by fields separated by \"|\".\n"
        "Missing fields take the default in brackets; \"<null>\" sends a null text.\n"
        "Blank lines and lines starting with # are skipped.\n"
        "  id ID                 Id of the messages that follow (WSJT-X)\n"
        "  heartbeat version|revision|maximum schema            (2.6.1||3)\n"
        "  status freq Hz|mode|DX call|DX grid|DE call|DE grid|report|Tx mode|Tx enabled|transmitting\n"
        "                        (14074000|FT8|<null>|<null>|W9XYZ|EN61||FT8|0|0)\n"
        "  decode time|snr|dt|df|mode|message                   (00:00:00|0|0|1500|~|)\n"
        "  clear\n"
        "  qsologged time off|DX call|DX grid|Tx freq Hz|mode|sent|received|power|comments|name\n"
        "                        (time as 2024-03-15T09:05:00Z)\n"
        "  adif RECORD           Logged ADIF, rest of the line, UTF-8 (as JTDX)\n"
        "  adif-latin1 RECORD    the same in Latin-1 (as WSJT-X 2.6)\n"
        "  close\n"
        "  text TEXT             a LAN link text, rest of the line as it is\n"
        "  raw HEX               any bytes, in hexadecimal\n"
        "  wait MS               pause before the next datagram\n"
        "Example:\n"
        "  heartbeat\n"
        "  status 14074000|FT8|K1ABC|FN42\n"
        "  decode 06:54:30|-15|0.2|1200|~|CQ K1ABC FN42\n"
        "  adif <call:5>K1ABC <gridsquare:4>FN42 <mode:3>FT8 <band:3>20m <eor>\n");
}

// Steps are appended to what the list already holds, and those of the lines before a bad one stay
// in it when the result is false.
bool StationScript::parse(const QString &text, QList<Step> &steps, QString *error)
{
    QString id = kDefaultId;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const int lineNo = n + 1;
        QString line = lines[n];
        // The text keyword reads the untrimmed line, so a carriage return left from a CRLF file
        // would end up in its datagram.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const qsizetype blank = trimmed.indexOf(u' ');
        const QString keyword = (blank < 0 ? trimmed : trimmed.left(blank)).toLower();
        const QString rest = blank < 0 ? QString() : trimmed.mid(blank + 1);
        const Fields f(rest);

        // Adds no step; it only changes the Id put into the messages of later lines.
        if (keyword == u"id") {
            id = rest.trimmed();
        } else if (keyword == u"wait") {
            bool ok = false;
            const int ms = rest.trimmed().toInt(&ok);
            if (!ok || ms < 0)
                return fail(error, lineNo, QStringLiteral("wait needs milliseconds"));
            // The empty datagram is what marks a step as a pause.
            steps.append({QByteArray(), ms});
        } else if (keyword == u"heartbeat") {
            HeartbeatMessage m;
            qint64 schema = 0;
            if (!f.number(2, 3, schema))
                return fail(error, lineNo, QStringLiteral("bad maximum schema"));
            m.id = id;
            m.version = f.text(0, QStringLiteral("2.6.1"));
            m.revision = f.text(1, QString(QLatin1StringView("")));
            m.maximumSchema = quint32(schema);
            steps.append({StationEncoder::encode(m), 0});
        } else if (keyword == u"status") {
            StatusMessage m;
            quint64 freq = 0;
            qint64 txEnabled = 0, transmitting = 0;
            // The numbers are checked before the message is filled, so a bad line adds no step.
            if (!f.unsignedNumber(0, 14074000, freq) || !f.number(8, 0, txEnabled) || !f.number(9, 0, transmitting))
                return fail(error, lineNo, QStringLiteral("bad number in status"));
            m.id = id;
            m.dialFrequency = freq;
            m.mode = f.text(1, QStringLiteral("FT8"));
            m.dxCall = f.text(2);
            m.dxGrid = f.text(3);
            m.deCall = f.text(4, QStringLiteral("W9XYZ"));
            m.deGrid = f.text(5, QStringLiteral("EN61"));
            m.report = f.text(6, QString(QLatin1StringView("")));
            // Follows the mode when not given: "status 7074000|FT4" has FT4 in both.
            m.txMode = f.text(7, m.mode);
            m.txEnabled = txEnabled != 0;
            m.transmitting = transmitting != 0;
            // From here on the values are fixed, and a script cannot set them.
            m.decoding = true;
            m.rxDF = m.txDF = 1500;
            m.configurationName = QStringLiteral("Default");
            m.trPeriod = 15;
            steps.append({StationEncoder::encode(m), 0});
        } else if (keyword == u"decode") {
            DecodeMessage m;
            qint64 snr = 0, df = 0;
            double dt = 0;
            // The default time holds only when the line has no fields. A time left empty before a
            // "|" is not a valid time and fails the line.
            const QTime time = QTime::fromString(f.text(0, QStringLiteral("00:00:00")), QStringLiteral("HH:mm:ss"));
            if (!time.isValid() || !f.number(1, 0, snr) || !f.real(2, 0, dt) || !f.number(3, 1500, df))
                return fail(error, lineNo, QStringLiteral("bad time or number in decode"));
            m.id = id;
            m.isNew = true;
            m.time = time;
            m.snr = qint32(snr);
            m.deltaTime = dt;
            m.deltaFrequency = quint32(df);
            m.mode = f.text(4, QStringLiteral("~"));
            // The message is the last field and may itself hold "|".
            const QStringList parts = rest.split(u'|');
            // With "~|CQ|TEST" as the last fields, parts 5 and 6 are joined again to "CQ|TEST".
            // Since text() is bypassed, "<null>" is sent here as those very characters.
            m.message = parts.size() > 5 ? parts.mid(5).join(u'|').trimmed() : QString(QLatin1StringView(""));
            steps.append({StationEncoder::encode(m), 0});
        } else if (keyword == u"clear") {
            steps.append({StationEncoder::encode(ClearMessage{id, 0}), 0});
        } else if (keyword == u"close") {
            steps.append({StationEncoder::encode(CloseMessage{id, 0}), 0});
        } else if (keyword == u"qsologged") {
            QsoLoggedMessage m;
            quint64 freq = 0;
            // There is no default, so the time must be given. One without "Z" or an offset is read
            // as local time and then converted to UTC.
            m.dateTimeOff = QDateTime::fromString(f.text(0), Qt::ISODate).toUTC();
            if (!m.dateTimeOff.isValid() || !f.unsignedNumber(3, 14074000, freq))
                return fail(error, lineNo, QStringLiteral("bad time or frequency in qsologged"));
            m.id = id;
            m.dateTimeOn = m.dateTimeOff;
            m.dxCall = f.text(1);
            m.dxGrid = f.text(2);
            m.txFrequency = freq;
            m.mode = f.text(4, QStringLiteral("FT8"));
            m.reportSent = f.text(5);
            m.reportReceived = f.text(6);
            m.txPower = f.text(7);
            m.comments = f.text(8);
            m.name = f.text(9);
            m.myCall = QStringLiteral("W9XYZ");
            m.myGrid = QStringLiteral("EN61");
            steps.append({StationEncoder::encode(m), 0});
        } else if (keyword == u"adif" || keyword == u"adif-latin1") {
            // The record is taken from the rest of the line without Fields, so a "|" in it stays.
            const auto encoding = keyword == u"adif" ? StationEncoder::AdifEncoding::Utf8
                                                      : StationEncoder::AdifEncoding::Latin1;
            steps.append({StationEncoder::encode(LoggedAdifMessage{id, rest, 0}, encoding), 0});
        } else if (keyword == u"text") {
            // Skips the four letters and the one blank after them; further blanks, also at the end
            // of the line, belong to the text.
            const QByteArray bytes = line.mid(line.indexOf(u"text", 0, Qt::CaseInsensitive) + 5).toUtf8();
            if (bytes.isEmpty())
                return fail(error, lineNo, QStringLiteral("text needs a text"));
            steps.append({bytes, 0});
        } else if (keyword == u"raw") {
            QString hex = rest;
            // Lets bytes be written in groups; the size comparison below would otherwise count the
            // blanks.
            hex.remove(u' ');
            const auto decoded = QByteArray::fromHex(hex.toLatin1());
            // An odd number of digits is refused: "ABC" decodes to two bytes, and 4 is not 3.
            // Empty input is refused too, as an empty datagram would read as a pause.
            if (hex.isEmpty() || decoded.size() * 2 != hex.size())
                return fail(error, lineNo, QStringLiteral("raw needs hexadecimal bytes"));
            steps.append({decoded, 0});
        } else {
            return fail(error, lineNo, QStringLiteral("unknown keyword \"%1\"").arg(keyword));
        }
    }
    return true;
}
