/*
 * Builds a Cabrillo log as a list of text lines and writes it as a new file, and keeps the header
 * data between sessions. logLines puts the header first, turns each accepted log row into a
 * QsoRecord and then into a QSO line, and closes with the end tag. The small field functions each
 * return one blank-free token, because the columns of a QSO line are told apart by blanks.
 * HeaderStore is separate from this path: it fills a Header from an ini file and a soapbox text
 * file and stores it there again.
 */
#include "CabrilloLog.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "core/QsoRecord.h"
#include "core/RowCodec.h"
#include "core/TextHelpers.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

namespace cabrillo {
namespace {
const QString kStation = QStringLiteral("My Station");
const QString kContest = QStringLiteral("Contest");
const QString kEol = QStringLiteral("\r\n");

// A cell as one token of a QSO line: inner blanks would shift every
// column after it, and an empty cell would drop one.
QString token(const QString &text)
{
    QString t = text.simplified();
    t.replace(u' ', u'-');
    return t.isEmpty() ? QStringLiteral("-") : t;
}

// Used when a record has no usable frequency; `band` is matched in lower case, so entries such as
// "70c" must stay lower case.
struct BandEdge
{
    const char *band;
    const char *field;
};
// Lower band edges in kHz; from 6 m up Cabrillo names the band instead.
constexpr BandEdge kBandEdges[] = {
    {"160", "1800"}, {"80", "3500"},   {"60", "5351"},  {"40", "7000"}, {"30", "10100"},
    {"20", "14000"}, {"17", "18068"},  {"15", "21000"}, {"12", "24890"}, {"10", "28000"},
    {"6", "50"},     {"4", "70"},      {"2", "144"},    {"70c", "432"},
};

// Limits are in MHz and both ends belong to the band.
struct VhfBand
{
    double low, high;
    const char *field;
};
constexpr VhfBand kVhfBands[] = {
    {50, 54, "50"},         {70, 71, "70"},          {144, 148, "144"},      {222, 225, "222"},
    {420, 450, "432"},      {902, 928, "902"},       {1240, 1300, "1.2G"},   {2300, 2450, "2.3G"},
    {3300, 3500, "3.4G"},   {5650, 5925, "5.7G"},    {10000, 10500, "10G"},  {24000, 24250, "24G"},
    {47000, 47200, "47G"},  {75500, 81000, "75G"},   {119980, 123000, "119G"}, {134000, 149000, "142G"},
    {241000, 250000, "241G"},
};

// Takes the digits alone, so "20240315" and "2024/03/15" both give "2024-03-15". With other than
// eight digits the text goes out as a token, which keeps the column count.
QString cabrilloDate(const QString &date)
{
    QString digits;
    for (QChar c : date)
        if (c.isDigit())
            digits += c;
    if (digits.size() != 8)
        return token(date);
    return digits.left(4) + u'-' + digits.mid(4, 2) + u'-' + digits.mid(6, 2);
}

// Seconds and separators fall away: "12:34:56" gives "1234". With fewer than four digits the text
// itself becomes the token.
QString cabrilloTime(const QString &time)
{
    QString digits;
    for (QChar c : time)
        if (c.isDigit())
            digits += c;
    return digits.size() >= 4 ? digits.left(4) : token(time);
}
} // namespace

// Only the beginning is compared, in any case, so "arrl-dx-cw" gives 1 as well.
int logFormatFor(const QString &contest)
{
    const auto starts = [&contest](const char *text) {
        return contest.startsWith(QLatin1String(text), Qt::CaseInsensitive);
    };
    if (starts("ARRL-DX"))
        return 1;
    if (starts("CQ-WAZ"))
        return 2;
    if (starts("CQ-WPX"))
        return 3;
    if (starts("OCEA"))
        return 6;
    return 0;
}

// An empty box in the middle still leaves its blank: SINGLE-OP, no band and LOW give "SINGLE-OP",
// two blanks, "LOW". splitCategory needs that second blank to put LOW back into the power box.
QString categoryText(const Header &h)
{
    const QStringList parts{h.category.trimmed(), h.band.trimmed(), h.power.trimmed(), h.mode.trimmed(),
                            h.overlay.trimmed()};
    // Kept whole: cut to 20 characters, "SINGLE-OP ALL LOW MIXED" came back
    // with the mode "MI".
    return parts.join(u' ').trimmed();
}

// An empty text changes nothing. With up to three words mode and overlay keep what they held, so
// the caller's present values matter.
void splitCategory(const QString &stored, Header &h)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return;
    // Every blank counts: an empty band stored between two blanks stays empty.
    const QStringList w = text.split(u' ');
    // The number of words decides which boxes they belong to: a single word is the power, two are
    // category and power, and from three on the order is that of categoryText.
    switch (w.size()) {
    case 1:
        h.category.clear();
        h.band.clear();
        h.power = w[0];
        break;
    case 2:
        h.category = w[0];
        h.band.clear();
        h.power = w[1];
        break;
    case 3:
        h.category = w[0];
        h.band = w[1];
        h.power = w[2];
        break;
    default:
        h.category = w[0];
        h.band = w[1];
        h.power = w[2];
        h.mode = w[3];
        // The overlay may hold blanks itself, so everything from the fifth word on is joined
        // again.
        if (w.size() >= 5)
            h.overlay = w.mid(4).join(u' ');
        break;
    }
}

QStringList headerLines(const Header &h, const QString &version)
{
    QStringList out;
    const auto add = [&out](const char *tag, const QString &value) {
        out << QLatin1String(tag) + QStringLiteral(": ") + value;
    };
    // For tags that are left out when they have no value; the tags written with add appear even
    // when empty.
    const auto addIfAny = [&add](const char *tag, const QString &value) {
        if (!value.trimmed().isEmpty())
            add(tag, value);
    };
    add("START-OF-LOG", version);
    addIfAny("ARRL-SECTION", h.section);
    add("CONTEST", h.contest);
    add("CALLSIGN", h.mycall);
    // The overlay is missing here because it gets a line of its own below.
    const QStringList category{h.category.trimmed(), h.band.trimmed(), h.power.trimmed(), h.mode.trimmed()};
    add("CATEGORY", category.join(u' ').trimmed());
    addIfAny("CLAIMED-SCORE", h.score);
    add("OPERATORS", h.operators);
    addIfAny("CLUB", h.club);
    add("NAME", h.name);
    if (h.address.contains(u',')) {
        for (const QString &part : h.address.left(20).split(u','))
            add("ADDRESS", part.trimmed());
    } else {
        add("ADDRESS", h.address);
    }
    addIfAny("CATEGORY-OVERLAY", h.overlay.trimmed());
    add("CREATED-BY", QString::fromLatin1(kCreatedBy));
    if (!h.soapbox.isEmpty() && !h.soapbox.first().isEmpty()) {
        for (const QString &line : h.soapbox)
            add("SOAPBOX", line);
    } else {
        add("SOAPBOX", QString());
    }
    return out;
}

// "14.074" gives "14074", while "144.174" lies in the 144 to 148 row and gives "144". A frequency
// that is missing, not a number or not above zero falls through to the band.
QString frequencyField(const QString &freqMhz, const QString &band)
{
    bool ok = false;
    const double mhz = freqMhz.trimmed().toDouble(&ok);
    if (ok && mhz > 0) {
        if (mhz < 30)
            return QString::number(std::llround(mhz * 1000.0));
        for (const VhfBand &b : kVhfBands)
            if (mhz >= b.low && mhz <= b.high)
                return QString::fromLatin1(b.field);
        // From 30 MHz up but in none of the listed bands: kHz again rather than no value.
        return QString::number(std::llround(mhz * 1000.0));
    }
    const QString b = bandFromAdif(band.trimmed()).toLower();
    for (const BandEdge &e : kBandEdges)
        if (b == QLatin1String(e.band))
            return QString::fromLatin1(e.field);
    // An unknown band gives "-", so the column is still filled.
    return token(QString());
}

// Everything not named here, an empty mode included, counts as digital: "FT8" gives "DG".
QString modeField(const QString &adifMode)
{
    const QString m = adifMode.trimmed().toUpper();
    if (m == u"CW")
        return QStringLiteral("CW");
    if (m == u"SSB" || m == u"USB" || m == u"LSB" || m == u"AM")
        return QStringLiteral("PH");
    if (m == u"FM")
        return QStringLiteral("FM");
    if (m == u"RTTY")
        return QStringLiteral("RY");
    return QStringLiteral("DG");
}

// The call stored with the QSO goes before the header's call, and its own sent exchange before the
// common text. Justifying only pads and never cuts, so a longer value moves the columns after it
// but stays whole.
QString qsoLine(const QsoRecord &qso, const QString &mycall, const QString &sentExchange)
{
    const QString own = qso.get(QsoField::station_callsign).trimmed();
    const QString stx = qso.get(QsoField::stx).trimmed();
    const QStringList fields{
        frequencyField(qso.get(QsoField::freq), qso.get(QsoField::band)).rightJustified(5),
        modeField(qso.get(QsoField::mode)),
        cabrilloDate(qso.get(QsoField::qso_date)),
        cabrilloTime(qso.get(QsoField::time_on)),
        token(own.isEmpty() ? mycall : own).leftJustified(13),
        token(qso.get(QsoField::rst_sent)).leftJustified(3),
        token(stx.isEmpty() ? sentExchange : stx).leftJustified(6),
        token(qso.get(QsoField::call)).leftJustified(13),
        token(qso.get(QsoField::rst_rcvd)).leftJustified(3),
        token(qso.get(QsoField::srx)),
    };
    return QStringLiteral("QSO: ") + fields.join(u' ');
}

// Data rows start at 1, and the loop stops at the shorter of logcount and the table, so a count
// that runs ahead of the table reads no missing row. `qsos` counts written lines only, not skipped
// rows.
LogLines logLines(const Header &h, const LogTable &table, int logcount, const ModeList &modes,
                  const std::function<bool(const QsoRecord &)> &accepts)
{
    LogLines out;
    out.lines = headerLines(h, QStringLiteral("3.0"));
    QsoRecord qso;
    for (int row = 1; row <= logcount && row < table.rowCount(); ++row) {
        if (table.cellUtf8(row, logcols::coldb) == "D")
            continue;
        getqsofromrow(table, row, qso, modes);
        // An empty `accepts` lets every record through; calling it untested would throw.
        if (accepts && !accepts(qso))
            continue;
        // Trimmed before the cut so that leading blanks do not use up the 20 characters, and after
        // it in case the cut falls behind a blank.
        out.lines << qsoLine(qso, h.mycall, h.sentText.trimmed().left(kSentTextWidth).trimmed());
        ++out.qsos;
    }
    out.lines << QStringLiteral("END-OF-LOG:");
    return out;
}

bool hasNonAscii(const QStringList &lines)
{
    for (const QString &line : lines)
        for (QChar c : line)
            if (c.unicode() > 0x7f)
                return true;
    return false;
}

// QSaveFile replaces an existing file on commit, so the refusal has to come from the checks here.
// The first saves the work, the second narrows the gap before the commit. `existed` lets the
// caller tell this refusal from a disk error.
WriteResult writeNewFile(const QString &path, const QStringList &lines)
{
    WriteResult r;
    if (QFileInfo::exists(path)) {
        r.existed = true;
        r.error = QStringLiteral("File exists");
        return r;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        r.error = file.errorString();
        return r;
    }
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += (line + kEol).toUtf8();
    file.write(bytes);
    // Someone may have made the file while it was being written.
    if (QFileInfo::exists(path)) {
        // After cancelWriting, commit throws the temporary file away and leaves the target alone.
        file.cancelWriting();
        file.commit();
        r.existed = true;
        r.error = QStringLiteral("File exists");
        return r;
    }
    // A failed or short write above shows up here, since QSaveFile refuses to commit after a write
    // error.
    if (!file.commit()) {
        r.error = file.errorString();
        return r;
    }
    r.ok = true;
    return r;
}

QString withLogExtension(const QString &path)
{
    return path.contains(u'.') ? path : path + QStringLiteral(".log");
}

HeaderStore HeaderStore::forSettings(const Settings &settings)
{
    const QString files = settings.resolvePath(settings.text(keys::directoryFiles));
    return HeaderStore(QDir(settings.programdirectory()).filePath(QStringLiteral("Cabrillo.ini")),
                       QDir(files).filePath(QStringLiteral("soapbox.txt")));
}

// A missing key keeps the field as it came in, so the caller can fill in defaults first. The call
// and the log format are not stored and stay untouched.
void HeaderStore::LoadCabrilloheader(Header &h) const
{
    IniFile ini;
    ini.load(m_ini);
    h.section = ini.readString(kStation, u"ARRL-SECTION", h.section);
    // The boxes are joined to serve as the default and split again, because the file holds them as
    // one text.
    splitCategory(ini.readString(kStation, u"CATEGORY", categoryText(h)), h);
    h.score = ini.readString(kContest, u"CLAIMED-SCORE", h.score);
    h.contest = ini.readString(kContest, u"CONTEST", h.contest);
    h.operators = ini.readString(kContest, u"OPERATORS", h.operators);
    h.sentText = ini.readString(kContest, u"Sent text", h.sentText).left(kSentTextWidth);
    h.fileName = ini.readString(kContest, u"Cabrillo file", h.fileName);
    h.club = ini.readString(kStation, u"CLUB", h.club);
    h.name = ini.readString(kStation, u"NAME", h.name);
    h.address = ini.readString(kStation, u"ADDRESS", h.address);

    // When the soapbox file cannot be opened, h.soapbox keeps its lines; an empty file empties it.
    QFile soapbox(m_soapbox);
    if (soapbox.open(QIODevice::ReadOnly)) {
        QString text = QString::fromUtf8(soapbox.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Every stored line ends with a line break, so the last one is taken off; otherwise "a"
        // and "b" would come back as three lines.
        if (text.endsWith(u'\n'))
            text.chop(1);
        h.soapbox = text.isEmpty() ? QStringList() : text.split(u'\n');
    }
}

bool HeaderStore::store(const Header &h, QString *error) const
{
    IniFile ini;
    // Loaded before writing so that keys not listed below are kept.
    ini.load(m_ini);
    ini.writeString(kStation, u"ARRL-SECTION", h.section);
    ini.writeString(kStation, u"CATEGORY", categoryText(h));
    ini.writeString(kStation, u"CLUB", h.club);
    ini.writeString(kStation, u"CREATED-BY", QString::fromLatin1(kCreatedBy));
    ini.writeString(kStation, u"NAME", h.name);
    ini.writeString(kStation, u"ADDRESS", h.address);
    ini.writeString(kContest, u"CLAIMED-SCORE", h.score);
    ini.writeString(kContest, u"CONTEST", h.contest);
    ini.writeString(kContest, u"OPERATORS", h.operators);
    ini.writeString(kContest, u"Sent text", h.sentText.trimmed().left(kSentTextWidth).trimmed());
    ini.writeString(kContest, u"Cabrillo file", h.fileName);
    // The two files are stored one after the other: when the ini file fails the soapbox is not
    // touched, but when the soapbox fails the ini file is already saved.
    if (!ini.save(m_ini, error))
        return false;

    QDir().mkpath(QFileInfo(m_soapbox).absolutePath());
    QSaveFile soapbox(m_soapbox);
    QByteArray bytes;
    for (const QString &line : h.soapbox)
        bytes += (line + kEol).toUtf8();
    // The order counts: open before write, write before commit. A short write stops before the
    // commit, so the old soapbox stays.
    if (!soapbox.open(QIODevice::WriteOnly) || soapbox.write(bytes) != bytes.size() || !soapbox.commit()) {
        if (error)
            *error = m_soapbox + QStringLiteral(": ") + soapbox.errorString();
        return false;
    }
    return true;
}

} // namespace cabrillo
