/*
 * Reads a country file into tables and finds from them the entity, zones, continent and position
 * for a call. load takes the tables from a cache or has parse build them; parse adds each entity
 * before its entries, which parseEntry files as exact calls or prefixes. A lookup trims and
 * upper-cases the call, then lookupUpper tries it whole, then by its longest listed prefix, or for
 * a call with "/" by the part that names the place. resolve merges the entry found with its
 * entity. Finished tables are const and shared between CountryFile objects.
 */
#include "CountryFile.h"
#include "support/FileStamp.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {
// No call or prefix is longer; longer texts are no calls.
constexpr std::size_t kMaxCall = 32;
// The file is small; anything far larger is not a country file.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
// Entity ids are kept in 16 bits.
constexpr int kMaxEntities = 30000;

// The result is a view into the same text and lives only as long as that text; blanks alone give
// an empty view.
std::string_view trim(std::string_view s)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// from_chars takes no leading "+", so it is dropped first. The number must fill the whole trimmed
// text: " +14 " gives 14, while "14x" and an empty text fail.
bool toInt(std::string_view s, int &out)
{
    s = trim(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Same rules as toInt. The finite check is needed because from_chars also accepts "inf" and "nan",
// which are no coordinates.
bool toDouble(std::string_view s, double &out)
{
    s = trim(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool hasDigit(std::string_view s) { return std::any_of(s.begin(), s.end(), isDigit); }

// Counts the line breaks before the offset: with two of them in front the answer is 3.
int lineOf(std::string_view text, std::size_t at)
{
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(std::min(at, text.size())), '\n'));
}

// Suffixes that say how a station operates, not where.
bool isOperatingSuffix(std::string_view part)
{
    return part == "P" || part == "M" || part == "A" || part == "QRP" || part == "QRPP";
}
// Maritime and aeronautical mobile: no entity.
bool isNoEntitySuffix(std::string_view part) { return part == "MM" || part == "AM"; }

// "=VER20230502" names the file's release.
QString versionOf(std::string_view exactCall)
{
    // Eleven characters are "VER" and eight digits, which are cut 4-2-2 and joined with dashes.
    // Any other call gives an empty text, by which parseEntry knows that it is no release mark.
    if (exactCall.size() != 11 || exactCall.substr(0, 3) != "VER"
        || !std::all_of(exactCall.begin() + 3, exactCall.end(), isDigit))
        return {};
    const QString d = QString::fromLatin1(exactCall.data() + 3, 8);
    return d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2);
}

QString fileVersion(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileBytes)
        return {};
    // Finds the release mark without building tables. The digits stay bare, without the dashes
    // versionOf puts in.
    static const QRegularExpression re(QStringLiteral("=VER(\\d{8})[,;]"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

bool CountryFile::load(const QString &path, QString *error)
{
    // A file read before and unchanged since is not read again: every
    // engine reads the same file at its start.
    struct Cached
    {
        qint64 size = -1;
        std::int64_t modified = 0;
        std::shared_ptr<const Tables> data;
    };
    // One cache serves every CountryFile in the process, hence the lock. It is held for the
    // look-up and the insert but not while the file is read, so two threads may parse the same
    // file at once; the later insert then replaces the earlier.
    static QMutex cacheLock;
    static QHash<QString, Cached> cache;
    const QFileInfo info(path);
    {
        const QMutexLocker lock(&cacheLock);
        const auto it = cache.constFind(info.absoluteFilePath());
        // Size and modification time stand for the content; a difference in either leads to a
        // fresh read.
        if (it != cache.constEnd() && it->size == info.size() && it->modified == fileModifiedTicks(path)) {
            m_data = it->data;
            m_path = path;
            return true;
        }
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (f.size() > kMaxFileBytes) {
        if (error)
            *error = QStringLiteral("file too large");
        return false;
    }
    const QByteArray text = f.readAll();
    const bool whole = parse(text, error) && (!error || error->isEmpty());
    // One entity is enough for success, even when a fault stopped the parse later on. With none
    // the load fails, and the tables held before are gone by then, whereas a file that cannot be
    // opened leaves them in place.
    if (m_data->entities.empty())
        return false;
    // Set only after parse, which resets the whole object, path included.
    m_path = path;
    if (whole) {
        const QMutexLocker lock(&cacheLock);
        cache.insert(info.absoluteFilePath(), Cached{info.size(), fileModifiedTicks(path), m_data});
    }
    return true;
}

QString CountryFile::chooseFile(const QString &programFolder, const QString &packagedPath)
{
    const QString own = programFolder.isEmpty() ? QString() : programFolder + u'/' + QLatin1String(kFileName);
    const bool haveOwn = !own.isEmpty() && QFileInfo(own).isFile();
    const bool havePackaged = QFileInfo(packagedPath).isFile();
    if (!haveOwn)
        return havePackaged ? packagedPath : QString();
    if (!havePackaged)
        return own;
    const QString ownVersion = fileVersion(own), packagedVersion = fileVersion(packagedPath);
    // Eight digits compare as text in the same order as their numbers. On a tie the program
    // folder's file wins; if either file has no version, the modification times decide.
    if (!ownVersion.isEmpty() && !packagedVersion.isEmpty())
        return ownVersion >= packagedVersion ? own : packagedPath;
    return fileModifiedTicks(own) >= fileModifiedTicks(packagedPath) ? own : packagedPath;
}

QString CountryFile::description() const
{
    if (m_data->entities.empty())
        return QStringLiteral("no country file");
    QString text = m_path.isEmpty() ? QStringLiteral("country file") : m_path;
    if (!m_data->version.isEmpty())
        text += QStringLiteral(" of ") + m_data->version;
    return text + QStringLiteral(" (%1 entities)").arg(m_data->entities.size());
}

bool CountryFile::parse(QByteArrayView bytes, QString *error)
{
    *this = CountryFile();
    // Filled apart from m_data and handed over by the destructor of keep, so each return below
    // delivers the tables without code of its own.
    auto data = std::make_shared<Tables>();
    Tables &t = *data;
    // What was read up to a fault is kept.
    struct Keep
    {
        CountryFile &file;
        std::shared_ptr<Tables> &data;
        ~Keep() { file.m_data = data; }
    } keep{*this, data};
    if (error)
        error->clear();
    const std::string_view text(bytes.data(), std::size_t(bytes.size()));
    std::size_t at = 0;
    const auto fail = [&](std::size_t where, const QString &why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineOf(text, where)).arg(why);
        // Tells whether there is anything to use, not whether the text was whole: a fault after
        // the first entity still gives true, with the message in *error.
        return !t.entities.empty();
    };
    while (true) {
        while (at < text.size() && trim(text.substr(at, 1)).empty())
            ++at;
        if (at >= text.size())
            break;
        // The header: eight fields, each ended by ':'.
        std::array<std::string_view, 8> fields;
        const std::size_t headerAt = at;
        for (std::string_view &field : fields) {
            const std::size_t colon = text.find(':', at);
            const std::size_t newline = text.find('\n', at);
            // The colon must come before the next line break, or a line short of a field would
            // borrow one from the line below.
            if (colon == std::string_view::npos || (newline != std::string_view::npos && newline < colon))
                return fail(headerAt, QStringLiteral("an entity line needs eight fields"));
            field = trim(text.substr(at, colon - at));
            at = colon + 1;
        }
        // The entries may run over several lines, so only ';' ends them.
        const std::size_t end = text.find(';', at);
        if (end == std::string_view::npos)
            return fail(headerAt, QStringLiteral("the prefixes are not ended by ';'"));
        const std::string_view entries = text.substr(at, end - at);
        // Moved on already here, so that the continue for a "*" entity lands on the next header.
        at = end + 1;

        Entity e;
        double west = 0;
        if (!toInt(fields[1], e.cq) || !toInt(fields[2], e.itu) || !toDouble(fields[4], e.latitude)
            || !toDouble(fields[5], west) || fields[7].empty() || fields[0].empty())
            return fail(headerAt, QStringLiteral("bad entity line"));
        // Entities marked "*" count only for other awards: their calls fall
        // to the prefixes of the DXCC entity they belong to.
        if (fields[7].front() == '*')
            continue;
        // Tested before the entity is added, so the highest id is 29999, which fits the 16 bits of
        // an entry.
        if (int(t.entities.size()) >= kMaxEntities)
            return fail(headerAt, QStringLiteral("too many entities"));
        // The file counts west as positive, the tables east: 70.5 becomes -70.5.
        e.longitude = -west;
        e.name = QString::fromUtf8(fields[0].data(), qsizetype(fields[0].size()));
        e.prefix = QString::fromLatin1(fields[7].data(), qsizetype(fields[7].size()));
        e.continent = QString::fromLatin1(fields[3].data(), qsizetype(fields[3].size())).toUpper();
        // The id is the index into entities, which is how resolve finds the entity again; the
        // order must not change afterwards.
        const int id = int(t.entities.size());
        t.entities.push_back(std::move(e));

        std::size_t from = 0;
        while (from <= entries.size()) {
            std::size_t comma = entries.find(',', from);
            // The last entry runs to the end of the text; from then becomes size + 1 and the loop
            // stops.
            if (comma == std::string_view::npos)
                comma = entries.size();
            const std::string_view entry = trim(entries.substr(from, comma - from));
            // Empty pieces, as after a trailing comma, are passed over; parseEntry reads the first
            // character and must not be given one.
            if (!entry.empty() && !parseEntry(t, entry, id))
                return fail(headerAt, QStringLiteral("bad prefix \"%1\"").arg(QString::fromLatin1(entry.data(), qsizetype(std::min<std::size_t>(entry.size(), 40)))));
            from = comma + 1;
        }
    }
    if (t.entities.empty() && error)
        *error = QStringLiteral("no entity");
    return !t.entities.empty();
}

// Splits an entry into its name and overrides: "=K1ABC(4)[7]" is the exact call K1ABC with CQ zone
// 4 and ITU zone 7, "PJ4" a plain prefix. The tables are touched only after everything has been
// read, so a bad entry leaves no trace in them.
bool CountryFile::parseEntry(Tables &t, std::string_view text, int entity)
{
    const bool isExact = text.front() == '=';
    if (isExact)
        text.remove_prefix(1);
    // Without an override the search gives npos, which min turns into the length of the text.
    const std::size_t overrides = std::min(text.find_first_of("([<{~"), text.size());
    const std::string_view name = text.substr(0, overrides);
    if (name.empty() || name.size() > kMaxCall)
        return false;
    Entry entry;
    entry.entity = std::int16_t(entity);
    std::string_view rest = text.substr(overrides);
    while (!rest.empty()) {
        const char open = rest.front();
        const char close = open == '(' ? ')' : open == '[' ? ']' : open == '<' ? '>' : open == '{' ? '}' : '~';
        // Starts at 1 because "~" is its own closing sign and would otherwise find itself.
        const std::size_t shut = rest.find(close, 1);
        if (shut == std::string_view::npos)
            return false;
        const std::string_view inside = rest.substr(1, shut - 1);
        rest.remove_prefix(shut + 1);
        int number = 0;
        switch (open) {
        case '(':
            // Zones start at 1, which leaves 0 in an entry free to mean "no override"; resolve
            // depends on that.
            if (!toInt(inside, number) || number < 1 || number > 40)
                return false;
            entry.cq = std::uint8_t(number);
            break;
        case '[':
            if (!toInt(inside, number) || number < 1 || number > 90)
                return false;
            entry.itu = std::uint8_t(number);
            break;
        case '<': {
            const std::size_t slash = inside.find('/');
            double lat = 0, west = 0;
            // "<12.5/70>" is kept as latitude 12.5 and longitude -70, with the sign turned as for
            // the entity itself.
            if (slash == std::string_view::npos || !toDouble(inside.substr(0, slash), lat)
                || !toDouble(inside.substr(slash + 1), west))
                return false;
            entry.hasPlace = true;
            entry.latitude = float(lat);
            entry.longitude = float(-west);
            break;
        }
        case '{':
            if (inside.size() != 2)
                return false;
            entry.continent[0] = char(std::toupper(static_cast<unsigned char>(inside[0])));
            entry.continent[1] = char(std::toupper(static_cast<unsigned char>(inside[1])));
            break;
        default: // "~utc~": the time zone, not kept
            break;
        }
    }
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (isExact) {
        if (const QString v = versionOf(key); !v.isEmpty())
            t.version = v;
        // The release mark is stored like any other exact call. A name listed twice keeps its
        // later entry, here and among the prefixes.
        t.exact.insert_or_assign(std::move(key), entry);
    } else {
        // The search in longestPrefix starts at this length, so a longer prefix added without
        // raising it would not be found.
        t.longestPrefix = std::max(t.longestPrefix, key.size());
        // longestPrefix splits at the same length; the two must agree, or prefixes would be looked
        // for in the wrong table.
        if (key.size() <= kPackedPrefix)
            t.prefixes[packed(key)] = entry;
        else
            t.longPrefixes.insert_or_assign(std::move(key), entry);
    }
    return true;
}

CallEntity CountryFile::resolve(const Entry &entry) const
{
    // No range check is needed, since parse adds the entity before it files entries under its id.
    const Entity &e = m_data->entities[std::size_t(entry.entity)];
    CallEntity r;
    r.entity = entry.entity;
    // Each value is settled on its own: an entry may override the CQ zone and still take the ITU
    // zone from its entity.
    r.cq = entry.cq ? entry.cq : e.cq;
    r.itu = entry.itu ? entry.itu : e.itu;
    if (entry.continent[0]) {
        r.continent[0] = entry.continent[0];
        r.continent[1] = entry.continent[1];
    } else if (e.continent.size() == 2) {
        r.continent[0] = char(e.continent[0].toLatin1());
        r.continent[1] = char(e.continent[1].toLatin1());
    }
    r.latitude = entry.hasPlace ? entry.latitude : e.latitude;
    r.longitude = entry.hasPlace ? entry.longitude : e.longitude;
    return r;
}

// Packs a short prefix into one integer: "PJ4" gives 0x03504A34, the length 3 and then the three
// characters. Eight bytes hold the length and at most seven characters.
std::uint64_t CountryFile::packed(std::string_view prefix)
{
    // The length first, so that no two texts share a key and none is 0.
    std::uint64_t key = prefix.size();
    for (const char c : prefix)
        key = (key << 8) | static_cast<unsigned char>(c);
    return key;
}

const CountryFile::Entry *CountryFile::exact(std::string_view call) const
{
    const auto it = m_data->exact.find(call);
    return it == m_data->exact.end() ? nullptr : &it->second;
}

// Tries ever shorter beginnings, so a longer prefix beats a shorter one. If the longest listed
// prefix has four characters, "PJ4XYZ" is tried as PJ4X, PJ4, PJ and P. The pointer leads into the
// tables and is nullptr when nothing matches.
const CountryFile::Entry *CountryFile::longestPrefix(std::string_view text) const
{
    for (std::size_t n = std::min(text.size(), m_data->longestPrefix); n > 0; --n) {
        if (n <= kPackedPrefix) {
            if (const Entry *e = m_data->prefixes.find(packed(text.substr(0, n))))
                return e;
            continue;
        }
        const auto it = m_data->longPrefixes.find(text.substr(0, n));
        if (it != m_data->longPrefixes.end())
            return &it->second;
    }
    return nullptr;
}

CallEntity CountryFile::lookup(QStringView call) const
{
    std::array<char, kMaxCall> buffer{};
    // Must come before the loop, which writes to the buffer without a bound of its own.
    if (call.size() > qsizetype(kMaxCall))
        return {};
    std::size_t n = 0;
    for (QChar c : call) {
        // A character outside ASCII gives an empty result rather than being replaced.
        if (c.unicode() > 0x7F)
            return {};
        buffer[n++] = char(c.unicode());
    }
    return lookup(std::string_view(buffer.data(), n));
}

CallEntity CountryFile::lookup(std::string_view call) const
{
    call = trim(call);
    // One character cannot be both brackets, so there are at least two to remove. "<K1ABC>"
    // becomes K1ABC, and "<>" an empty call that the next test turns away.
    if (!call.empty() && call.front() == '<' && call.back() == '>') {
        call.remove_prefix(1);
        call.remove_suffix(1);
    }
    if (call.empty() || call.size() > kMaxCall || m_data->entities.empty())
        return {};
    // parseEntry stored its keys in upper case, so the call must match that. The length test above
    // keeps it within the buffer.
    std::array<char, kMaxCall> upper{};
    std::transform(call.begin(), call.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return lookupUpper(std::string_view(upper.data(), call.size()));
}

CallEntity CountryFile::lookupUpper(std::string_view call) const
{
    // The whole text comes first, "/" included, so that a listed portable call takes precedence
    // over the rules below.
    if (const Entry *e = exact(call))
        return resolve(*e);
    if (call.find('/') == std::string_view::npos) {
        const Entry *e = longestPrefix(call);
        return e ? resolve(*e) : CallEntity{};
    }

    // The parts around the "/"s, the ones that only say how the station works left out.
    std::array<std::string_view, 4> parts;
    std::size_t count = 0;
    for (std::size_t from = 0; from <= call.size();) {
        std::size_t slash = call.find('/', from);
        if (slash == std::string_view::npos)
            slash = call.size();
        const std::string_view part = call.substr(from, slash - from);
        from = slash + 1;
        // Tested on every part read, the first one too, and before any part is left out.
        if (isNoEntitySuffix(part))
            return {};
        // The first part stays even when it reads "M", as in M/K1ABC, where it stands in the
        // prefix's place. Empty parts come from a doubled, leading or closing "/".
        if (part.empty() || (count > 0 && isOperatingSuffix(part)))
            continue;
        if (count == parts.size())
            return {};
        parts[count++] = part;
    }
    if (count == 0)
        return {};
    const std::string_view base = parts[0];
    if (count == 1) {
        // K1ABC/P leaves only K1ABC, which may be listed as an exact call; the first attempt had
        // searched with the suffix still on.
        const Entry *e = exact(base);
        if (!e)
            e = longestPrefix(base);
        return e ? resolve(*e) : CallEntity{};
    }
    // From here on the first two parts kept decide; a third or fourth is not looked at.
    const std::string_view other = parts[1];
    if (other.size() == 1 && isDigit(other[0])) {
        // A call-area digit: the call's own prefix with that digit (UA1ABC/9 is UA9).
        const std::size_t lastDigit = base.find_last_of("0123456789");
        if (lastDigit == std::string_view::npos)
            return {};
        std::string moved(base.substr(0, lastDigit));
        moved += other[0];
        const Entry *e = longestPrefix(moved);
        return e ? resolve(*e) : CallEntity{};
    }
    // A prefix before the call (PJ4/K1ABC, F/K1ABC) or after it (K1ABC/VP9);
    // a suffix without a digit (K1ABC/LH) names no place.
    const bool prefixFirst = base.size() <= other.size() && base.size() <= 4;
    // PJ4/K1ABC has 3 characters against 5 and takes PJ4; in K1ABC/VP9 the second part is shorter
    // and has a digit, so VP9 is taken. With two parts of equal length the first one counts.
    const std::string_view where = !prefixFirst && hasDigit(other) && other.size() < base.size() ? other : base;
    const Entry *e = longestPrefix(where);
    return e ? resolve(*e) : CallEntity{};
}
