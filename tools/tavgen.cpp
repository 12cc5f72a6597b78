// tavgen: writes a deterministic ADIF log in the form WSJT-X gives its own log
// file, for demos, tests and benchmarks.
//
//   tavgen --count N --seed S --mycall Q7ABC --mygrid QF22 OUT.adi
//
// The same arguments always give the same bytes. Records are written one per
// line with lower-case tags in WSJT-X's field order. Calls come from a pool of
// stations of many countries, each with a home grid (and sometimes a name,
// state or IOTA reference); busy stations are worked more often. Dates ascend
// over a few years in operating sessions.
//
//   tavgen --count 100000 --alltxt ALL.TXT --alltxt-lines 1000000 OUT.adi
//
// also writes the station program's ALL.TXT for the last FT8/FT4 QSOs of the
// log, in WSJT-X 2.6's layout, among the decodes of a busy band; a share of
// those QSOs (--alltxt-missing percent) is left out of the log.
//
//   tavgen --count 5000 --cards DIR OUT.adi
//   tavgen --cards DIR --cards-from LOG.adi [--cards-count N]
//
// also writes a small received QSL card picture (PNG) for each QSO of the log
// (OUT, or LOG), named as the card library names received cards: "CALL OWNCALL
// YYYY-MM-DD HHMM.png", with "/" written "-".

#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---------------------------------------------------------------- random ---

// xoshiro256** seeded through splitmix64: fast and identical on every platform.
class Rng
{
public:
    // One seed is stretched into four state words with a splitmix64 step for each. The mixing is a
    // bijection and the four inputs differ, so at most one word can come out zero; an all-zero
    // state would make next() return zero for ever.
    explicit Rng(std::uint64_t seed)
    {
        for (auto &word : m_s) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    // One xoshiro256** step. The result and t are both taken from the old m_s[1] before the state
    // is mixed, so the order of these statements is part of the algorithm: moving one changes
    // every later number and with it the bytes written for a given seed.
    std::uint64_t next()
    {
        const std::uint64_t result = rotl(m_s[1] * 5, 7) * 9;
        const std::uint64_t t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = rotl(m_s[3], 45);
        return result;
    }

    // Uniform in [0, n).
    std::uint32_t below(std::uint32_t n)
    {
        // Scales a 64-bit draw to [0, n) by taking the high half of a 128-bit product, which
        // avoids a division and a retry loop, so each call uses exactly one draw. A draw of 2^63
        // with n = 10 gives 5. With n = 0 the result is 0, which is no valid index, so the pick()
        // functions need a non-empty container.
        return static_cast<std::uint32_t>((static_cast<unsigned __int128>(next()) * n) >> 64);
    }

    // Uniform in [lo, hi].
    int range(int lo, int hi) { return lo + static_cast<int>(below(static_cast<std::uint32_t>(hi - lo + 1))); }

    // True with the given chance in percent.
    bool percent(unsigned p) { return below(1000) < p * 10; }

    // Keeps the top 53 bits, as many as a double's mantissa holds, and scales them by 2^-53. The
    // result lies in [0, 1) and can't reach 1.0, which generate() relies on when it turns it into
    // a pool index.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // Returns a reference into the container, so the container must outlive the use of the result.
    template<typename T, std::size_t N>
    const T &pick(const std::array<T, N> &items) { return items[below(N)]; }

    template<typename T>
    const T &pick(const std::vector<T> &items) { return items[below(static_cast<std::uint32_t>(items.size()))]; }

private:
    // k must lie between 1 and 63, because a shift by 64 is undefined; the callers pass 7 and 45.
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<std::uint64_t, 4> m_s{};
};

// -------------------------------------------------------------- countries ---

// Call patterns: 'l' a letter, 'n' a digit, 'z' a digit 1..9; anything else
// is written as it stands.
struct Country
{
    // Share relative to the sum over the table, not a percentage: the weights add up to 95, so the
    // first row with 30 is drawn for about 32% of the stations.
    int weight;
    std::vector<std::string_view> patterns;
    std::vector<std::string_view> fields;   // Maidenhead fields of its grids
    std::vector<std::string_view> names;    // UTF-8
    std::string_view iota;                  // island reference, empty for none
    std::string_view wwff;                  // WWFF programme prefix, empty for none
    // Set for rows whose stations may be given an entry of kStates.
    bool usStates = false;
};

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. Its views point at string literals, which is why a Station can keep them without
// copying. Adding, removing or reordering rows or entries shifts what the random draws select and
// so changes the log produced by an existing seed.
const std::vector<Country> &countries()
{
    static const std::vector<Country> table = {
        {30, {"Kzll", "Kzlll", "Wzll", "Wzlll", "Nzlll", "KBzll", "KDzlll", "WAzlll", "AAzll", "Kzl", "Wzl"},
         {"CM", "CN", "DM", "DN", "EM", "EN", "EL", "FM", "FN"},
         {"John", "Mike", "Bob", "Dave", "Tom", "Jim", "Steve", "Gary"}, "", "KFF", true},
        {4, {"VEzll", "VEzlll", "VAzlll"}, {"FN", "FO", "EN", "DO", "CO"}, {"Pierre", "André", "Bill"}, "", "VEFF"},
        {6, {"Gzlll", "G0lll", "G4lll", "Mzlll", "M0lll", "2E0lll"}, {"IO"}, {"Nigel", "Ian", "Graham"}, "EU-005", "GFF"},
        {8, {"DLzll", "DLzlll", "DKzll", "DJzlll", "DOzlll"}, {"JO", "JN"}, {"Jürgen", "Günter", "Klaus", "Uwe"}, "", "DLFF"},
        {4, {"Fzlll", "F4lll", "F5lll"}, {"JN", "IN"}, {"François", "Jean", "Michel"}, "", "FFF"},
        {5, {"Izlll", "IKzlll", "IZzlll"}, {"JN", "JM"}, {"Giovanni", "Marco", "Luca"}, "", "IFF"},
        {5, {"EAzll", "EAzlll", "ECzlll"}, {"IN", "IM"}, {"José", "Javier", "Antonio"}, "", "EAFF"},
        {10, {"JAzlll", "JHzlll", "JRzlll", "JOzlll", "JFzlll"}, {"PM", "QM", "QN"}, {"Hiro", "Kenji", "Taka"}, "AS-007", ""},
        {6, {"VKzll", "VKzlll"}, {"QF", "QG", "PF", "OF"}, {"Bruce", "Wayne", "Shane"}, "OC-001", "VKFF"},
        {3, {"ZLzll", "ZLzlll"}, {"RE", "RF"}, {"Grant", "Kiri"}, "OC-036", "ZLFF"},
        {3, {"PYzll", "PYzlll", "PUzlll"}, {"GG", "GH", "GF"}, {"João", "Paulo"}, "", ""},
        {2, {"LUzll", "LUzlll"}, {"GF", "FF", "FG"}, {"Jorge", "Martín"}, "", ""},
        {2, {"ZSzll", "ZSzlll"}, {"KG", "KF"}, {"Pieter", "Johan"}, "", ""},
        {1, {"9V1ll", "9V1lll"}, {"OJ"}, {"Wei"}, "AS-019", ""},
        {1, {"4X4ll", "4X4lll"}, {"KM"}, {"Moshe"}, "", ""},
        {2, {"OZzll", "OZzlll"}, {"JO"}, {"Søren", "Jens"}, "", "OZFF"},
        {3, {"SPzll", "SPzlll", "SQzlll"}, {"JO", "KO"}, {"Łukasz", "Paweł", "Marek"}, "", "SPFF"},
    };
    return table;
}

// The size is written out and must match the list: too many entries don't compile, while too few
// would leave empty views at the end that pick() could return.
constexpr std::array<std::string_view, 50> kStates = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
    "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND",
    "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};

constexpr std::array<std::string_view, 9> kComments = {
    "tnx QSO", "73 GL", "new one", "weak sig", "LoTW", "tnx for the report",
    "vy 73 es Grüße", "first QSO on this band", "QSB"};

// A member of the pool that generate() draws its QSOs from. The views refer to literals, so
// copying a Station is cheap and leaves nothing dangling; an empty view means that the matching
// ADIF field is left out.
struct Station
{
    std::string call;
    std::string grid;
    std::string_view name;
    std::string_view state;
    std::string_view iota;
    std::string_view wwff;
};

// Walks the pattern a character at a time: "KBzll" keeps K and B, then adds one digit from 1 to 9
// and two letters, for example KB4XY. Since lower-case l, n and z are placeholders, literal
// letters in a pattern have to be upper case.
std::string makeCall(Rng &rng, std::string_view pattern)
{
    std::string call;
    for (char c : pattern) {
        switch (c) {
        case 'l': call += static_cast<char>('A' + rng.below(26)); break;
        case 'n': call += static_cast<char>('0' + rng.below(10)); break;
        case 'z': call += static_cast<char>('1' + rng.below(9)); break;
        default: call += c;
        }
    }
    return call;
}

// Adds two digits to a two-letter field to make a four-character locator, so "QF" may become
// "QF22".
std::string makeGrid(Rng &rng, std::string_view field)
{
    std::string grid(field);
    grid += static_cast<char>('0' + rng.below(10));
    grid += static_cast<char>('0' + rng.below(10));
    return grid;
}

// Weighted choice: r falls in [0, total) and each row takes its weight off until r lands inside
// one. With r = 32 the first row (30) leaves 2, which is below the second row's 4, so that one is
// chosen. The sum is computed once, since the table doesn't change.
const Country &pickCountry(Rng &rng)
{
    static const int total = [] {
        int sum = 0;
        for (const auto &c : countries())
            sum += c.weight;
        return sum;
    }();
    int r = rng.range(0, total - 1);
    for (const auto &c : countries()) {
        if (r < c.weight)
            return c;
        r -= c.weight;
    }
    // Not reached while total matches the weights; it gives every path a return value.
    return countries().front();
}

// Draws all that is fixed about a station once, so that each later QSO with it shows the same
// call, grid, name and references. The chance draws decide how common the optional fields are:
// about one station in five gets a name and one in four of the island countries an IOTA reference.
Station makeStation(Rng &rng)
{
    const Country &country = pickCountry(rng);
    Station s;
    s.call = makeCall(rng, rng.pick(country.patterns));
    s.grid = makeGrid(rng, rng.pick(country.fields));
    if (rng.percent(20))
        s.name = rng.pick(country.names);
    if (country.usStates && rng.percent(70))
        s.state = rng.pick(kStates);
    if (!country.iota.empty() && rng.percent(25))
        s.iota = country.iota;
    // Copied for every station; whether a QSO mentions it is decided for each record in
    // generate().
    s.wwff = country.wwff;

    // A few stations operate away from home.
    const unsigned away = rng.below(100);
    // One station in a hundred gets a VK5/ prefix. Its grid and references are replaced to match
    // the new place and the state is cleared, as the home values would contradict the prefix. The
    // next two in a hundred only get a suffix and keep their home data. Both kinds put a "/" in
    // the call, which inMessage() and dashed() then have to deal with.
    if (away < 1) {
        s.call = "VK5/" + s.call;
        s.grid = makeGrid(rng, "PF");
        s.state = {};
        s.iota = "OC-001";
        s.wwff = "VKFF";
    } else if (away < 3) {
        static constexpr std::array<std::string_view, 3> suffixes = {"/P", "/M", "/QRP"};
        s.call += rng.pick(suffixes);
    }
    return s;
}

// ------------------------------------------------------------ bands/modes ---

struct Band
{
    std::string_view name;
    int weight;
    std::int64_t ft8;    // dial frequencies in Hz, 0 when the mode is not used there
    std::int64_t ft4;
    std::int64_t ssb;    // start of a 100 kHz stretch of the phone segment
    std::int64_t cw;     // start of a 30 kHz stretch of the CW segment
    std::int64_t jt65;
    std::int64_t q65;
};

// One row a band, in the order of the Band members. A zero frequency keeps pickBand() from pairing
// the band with that mode, so a new column or mode needs a non-zero value in at least one row with
// a positive weight, or that function would loop for ever.
constexpr std::array<Band, 12> kBands = {{
    {"160m", 3, 1840000, 0, 1843000, 1810000, 0, 0},
    {"80m", 8, 3573000, 3575000, 3600000, 3500000, 3576000, 0},
    {"60m", 2, 5357000, 0, 0, 0, 0, 0},
    {"40m", 20, 7074000, 7047500, 7100000, 7000000, 7076000, 0},
    {"30m", 12, 10136000, 10140000, 0, 10100000, 10138000, 0},
    {"20m", 25, 14074000, 14080000, 14150000, 14000000, 14076000, 0},
    {"17m", 10, 18100000, 18104000, 18110000, 18068000, 0, 0},
    {"15m", 8, 21074000, 21140000, 21200000, 21000000, 0, 0},
    {"12m", 4, 24915000, 24919000, 24930000, 24890000, 0, 0},
    {"10m", 5, 28074000, 28180000, 28300000, 28000000, 0, 0},
    {"6m", 3, 50313000, 50318000, 50150000, 50080000, 50310000, 50275000},
    {"2m", 1, 144174000, 144170000, 144300000, 144050000, 0, 144116000},
}};

enum class Mode { FT8, FT4, SSB, CW, JT65, Q65 };

Mode pickMode(Rng &rng)
{
    const unsigned r = rng.below(1000);
    if (r < 830) return Mode::FT8;
    if (r < 930) return Mode::FT4;
    if (r < 950) return Mode::SSB;
    if (r < 970) return Mode::CW;
    if (r < 985) return Mode::JT65;
    return Mode::Q65;
}

// Maps a mode to its column of the band table. Zero means that the mode isn't used on that band,
// and pickBand() reads it that way.
std::int64_t dialFor(const Band &b, Mode m)
{
    switch (m) {
    case Mode::FT8: return b.ft8;
    case Mode::FT4: return b.ft4;
    case Mode::SSB: return b.ssb;
    case Mode::CW: return b.cw;
    case Mode::JT65: return b.jt65;
    case Mode::Q65: return b.q65;
    }
    return 0;
}

// Draws a band by weight and starts again with a fresh draw when the band has no frequency for the
// mode, so the remaining bands keep their relative weights. The weights add up to 101; for Q65
// only 6m (3) and 2m (1) qualify, so about 25 draws are needed on average. The number of random
// values used therefore varies from QSO to QSO.
const Band &pickBand(Rng &rng, Mode mode)
{
    static const int total = [] {
        int sum = 0;
        for (const auto &b : kBands)
            sum += b.weight;
        return sum;
    }();
    for (;;) {
        int r = rng.range(0, total - 1);
        for (const auto &b : kBands) {
            if (r < b.weight) {
                if (dialFor(b, mode) != 0)
                    return b;
                // Leaves the weight walk only; the outer loop then draws again.
                break;
            }
            r -= b.weight;
        }
    }
}

// ------------------------------------------------------------------ dates ---

// Days since 1970-01-01 of a civil date and back (proleptic Gregorian).
std::int64_t daysFromCivil(int y, unsigned m, unsigned d)
{
    // Counts the year from March, so that a leap day comes last and the month lengths follow one
    // formula. January and February belong to the year before.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Whole 400-year eras of 146097 days plus the day within the era, shifted so that 1970-01-01
    // is 0. For 2024-12-31 the era is 5, the year of era 24 and the day of year 305, so doe is
    // 9071 and the result 730485 + 9071 - 719468 = 20088.
    return static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil(). Day 20088 becomes 739556, which is era 5 and day 9071 of it,
// then year 24, day 305 counted from 1 March and month index 9, giving 2024-12-31. Callers pass
// seconds divided by 86400.
void civilFromDays(std::int64_t z, int &y, unsigned &m, unsigned &d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days off before dividing by 365, so that the last day of a leap year isn't
    // counted into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe) + static_cast<int>(era) * 400 + (m <= 2);
}

// ----------------------------------------------------------------- output ---

class Writer
{
public:
    // Reserves room beyond the flush limit, because endRecord() tests the size only after a record
    // is complete and the last one may run past it. The file must be open and outlive the writer.
    // Nothing is flushed on destruction, so the owner has to call flush() at the end.
    explicit Writer(QFile &file) : m_file(file) { m_buf.reserve(kFlushAt + 4096); }

    void raw(std::string_view s) { m_buf.append(s); }
    // Where the record being written starts; dropping it goes back there.
    std::size_t mark() const { return m_buf.size(); }
    // Works only with a mark() taken since the last flush, as a flush empties the buffer and makes
    // old offsets meaningless. That holds in generate(), where flushing happens in endRecord() or
    // after the loop and not in the middle of a record.
    void dropTo(std::size_t at) { m_buf.resize(at); }

    // 24 characters are enough for any 64-bit value with its sign, so the result of to_chars needs
    // no check.
    void number(std::int64_t v)
    {
        char tmp[24];
        auto res = std::to_chars(tmp, tmp + sizeof tmp, v);
        m_buf.append(tmp, res.ptr);
    }

    // Fills from the right with leading zeros, so 7 in width 2 gives "07". Digits that don't fit
    // the width are dropped, and the width may not exceed the 16 characters of the buffer.
    void digits(unsigned v, int width)
    {
        char tmp[16];
        for (int i = width - 1; i >= 0; --i) {
            tmp[i] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        m_buf.append(tmp, static_cast<std::size_t>(width));
    }

    // "<tag:N>value " with N counted in characters (UTF-8 code points).
    void field(std::string_view tag, std::string_view value)
    {
        std::size_t chars = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "Jürgen" takes seven
        // bytes but is announced as 6. Readers that count bytes see a shorter value;
        // readCardQsos() copes by searching for the next '<'.
        for (unsigned char c : value)
            chars += (c & 0xC0) != 0x80;
        m_buf += '<';
        m_buf.append(tag);
        m_buf += ':';
        number(static_cast<std::int64_t>(chars));
        m_buf += '>';
        m_buf.append(value);
        m_buf += ' ';
    }

    // Starts a field whose ASCII value of a known length follows.
    void open(std::string_view tag, int length)
    {
        m_buf += '<';
        m_buf.append(tag);
        m_buf += ':';
        number(length);
        m_buf += '>';
    }

    void date(int y, unsigned m, unsigned d)
    {
        digits(static_cast<unsigned>(y), 4);
        digits(m, 2);
        digits(d, 2);
    }

    // Gives a sign and two digits, such as "-07" or "+10", to match the length of 3 announced by
    // the callers. The value must stay within -99 to 99; zero gets a plus sign.
    void report(int db)
    {
        m_buf += db < 0 ? '-' : '+';
        digits(static_cast<unsigned>(db < 0 ? -db : db), 2);
    }

    // Ends the record and writes the buffer out once it has reached 1 MiB. False means that this
    // write failed; a record that is merely buffered reports success, so a failure may show only
    // at a later record or the final flush().
    bool endRecord()
    {
        m_buf.append("<eor>\n");
        return m_buf.size() < kFlushAt || flush();
    }

    // A short write counts as failure. The buffer is emptied either way, so a failed block isn't
    // tried again.
    bool flush()
    {
        const bool ok = m_file.write(m_buf.data(), static_cast<qint64>(m_buf.size()))
                        == static_cast<qint64>(m_buf.size());
        m_buf.clear();
        return ok;
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 20;
    QFile &m_file;
    std::string m_buf;
};

// Gives megahertz with exactly six decimals, using integers only so that no rounding can creep in:
// 14075500 Hz becomes "14.075500". The fraction is filled from the right to keep its leading
// zeros. Meant for frequencies of zero or more.
std::string frequencyText(std::int64_t hz)
{
    char tmp[32];
    const std::int64_t mhz = hz / 1000000;
    const std::int64_t frac = hz % 1000000;
    auto res = std::to_chars(tmp, tmp + sizeof tmp, mhz);
    std::string s(tmp, res.ptr);
    s += '.';
    char f[6];
    std::int64_t v = frac;
    for (int i = 5; i >= 0; --i) {
        f[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    s.append(f, 6);
    return s;
}

struct Options
{
    // main() overwrites every member from the command line, where the same defaults are given
    // again as text; a new default has to be changed in both places.
    std::int64_t count = 3000;
    std::uint64_t seed = 1;
    std::string mycall = "Q7ABC";
    std::string mygrid = "QF22";
    std::string power = "100";
    QString alltxt;                  // empty: no ALL.TXT
    std::int64_t alltxtLines = 1000000;
    unsigned alltxtMissing = 10;     // percent of its QSOs left out of the log
};

// An FT8 or FT4 QSO of the log, as the ALL.TXT writer needs it.
struct OwnQso
{
    std::int64_t on;
    // Points into the pool vector of generate(), which isn't resized once it is filled and lives
    // until writeAllTxt() has returned.
    const Station *station;
    // The dial frequency without the audio offset that the log's freq field includes.
    std::int64_t dialHz;
    bool ft4;
    int sent, rcvd;
};

bool writeAllTxt(const Options &opt, const std::vector<OwnQso> &qsos, const std::vector<Station> &pool);

// Writes the whole log in one pass, carrying the clock t from QSO to QSO. All choices for the log
// come from one generator in a fixed order, so an added, removed or moved draw changes everything
// after it. False means that the log or the ALL.TXT couldn't be written.
bool generate(const Options &opt, QFile &file)
{
    Rng rng(opt.seed);
    Writer out(file);
    // The QSOs of the ALL.TXT come from the end of the log: about 126 lines
    // each (six cycles of a busy band).
    const std::int64_t ownWindow = opt.alltxt.isEmpty() ? 0 : opt.alltxtLines / 117 + 1;
    std::vector<OwnQso> own;
    // A generator of its own decides which QSOs are left out, so the main sequence isn't
    // disturbed: with the same seed, the records that remain are the same whatever the share left
    // out.
    Rng missing(opt.seed ^ 0x5eed0a11ULL);

    // Station pool: a third as many stations as QSOs (bounded), busiest first.
    const std::int64_t poolSize = std::clamp<std::int64_t>(opt.count / 3, 1, 200000);
    std::vector<Station> pool;
    pool.reserve(static_cast<std::size_t>(poolSize));
    for (std::int64_t i = 0; i < poolSize; ++i)
        pool.push_back(makeStation(rng));

    // Sessions of QSOs a minute or two apart, separated by longer breaks, so
    // that a few thousand QSOs spread over about three years (larger logs over
    // more years).
    const double span = 3.0 * 365 * 86400;
    const double inSession = 0.92;
    // 107 s is the mean of the lengths drawn below: 96% at 97.5 s (45 to 150) and 4% SSB or CW at
    // 330 s (60 to 600). 60 s is the mean of the 15 to 105 s pause. Changing those ranges means
    // changing these numbers, or the log drifts from its planned end.
    const double perQso = 107 + 60;   // mean QSO length plus mean pause
    // Shares the time not spent in sessions among the 8% of QSOs followed by a break. For 3000
    // QSOs, sessions take 460920 s, which leaves 240 breaks of about 392000 s, or four and a half
    // days. From roughly 318000 QSOs on, the half-hour minimum takes over and the log outgrows
    // three years. The inner maximum avoids dividing by zero for an empty log.
    const double breakMean = std::max(1800.0, (span - static_cast<double>(opt.count) * inSession * perQso)
                                                  / std::max(1.0, static_cast<double>(opt.count) * (1 - inSession)));
    // Start so that the log ends around the close of 2024, whatever its size.
    const double expected = static_cast<double>(opt.count) * (inSession * perQso + (1 - inSession) * breakMean);
    const std::int64_t endDay = daysFromCivil(2024, 12, 31);
    // Counts back whole days from the end date and starts at 06:00. The default 3000 QSOs expect
    // about 1095 days, so the log begins around the start of 2022. The end is approximate, because
    // the actual pauses are random.
    std::int64_t t = (endDay - static_cast<std::int64_t>(expected / 86400)) * 86400 + 6 * 3600;

    out.raw("WSJT-X ADIF Export\n<adif_ver:5>3.1.0\n<programid:6>WSJT-X\n<EOH>\n");

    for (std::int64_t n = 0; n < opt.count; ++n) {
        const double u = rng.unit();
        // Squaring u favours low indexes: half of the draws have u below 0.5 and so fall in the
        // first quarter of the pool, which makes those stations the busy ones. As u is below 1,
        // the index stays below poolSize.
        const Station &st = pool[static_cast<std::size_t>(u * u * static_cast<double>(poolSize))];
        const Mode mode = pickMode(rng);
        const Band &band = pickBand(rng, mode);
        // Taken before the first field, so that the record can be removed whole if it turns out to
        // be one left out of the log.
        const std::size_t recordStart = out.mark();
        int sent = 0, rcvd = 0;

        out.field("call", st.call);
        out.field("gridsquare", st.grid);
        // FT4 and Q65 are written as submodes of MFSK, the others as modes of their own;
        // readCardQsos() turns the pair back into the submode's name.
        switch (mode) {
        case Mode::FT8: out.raw("<mode:3>FT8 "); break;
        case Mode::FT4: out.raw("<mode:4>MFSK <submode:3>FT4 "); break;
        case Mode::SSB: out.raw("<mode:3>SSB "); break;
        case Mode::CW: out.raw("<mode:2>CW "); break;
        case Mode::JT65: out.raw("<mode:4>JT65 "); break;
        case Mode::Q65: out.raw("<mode:4>MFSK <submode:3>Q65 "); break;
        }

        if (mode == Mode::SSB) {
            static constexpr std::array<std::string_view, 4> rs = {"59", "57", "55", "58"};
            out.field("rst_sent", rng.pick(rs));
            out.field("rst_rcvd", rng.pick(rs));
        } else if (mode == Mode::CW) {
            static constexpr std::array<std::string_view, 4> rst = {"599", "579", "559", "589"};
            out.field("rst_sent", rng.pick(rst));
            out.field("rst_rcvd", rng.pick(rst));
        } else {
            // Both ranges stay within two digits, which the fixed length of 3 below depends on.
            const int lo = mode == Mode::JT65 ? -28 : -24;
            const int hi = mode == Mode::JT65 ? -1 : 10;
            sent = rng.range(lo, hi);
            out.open("rst_sent", 3);
            out.report(sent);
            out.raw(" ");
            rcvd = rng.range(lo, hi);
            out.open("rst_rcvd", 3);
            out.report(rcvd);
            out.raw(" ");
        }

        const int length = mode == Mode::SSB || mode == Mode::CW ? rng.range(60, 600) : rng.range(45, 150);
        const std::int64_t on = t;
        const std::int64_t off = t + length;
        int y;
        unsigned m, d;
        civilFromDays(on / 86400, y, m, d);
        out.open("qso_date", 8);
        out.date(y, m, d);
        out.raw(" ");
        out.open("time_on", 6);
        // Packs the time of day into one decimal number: 34530 s is 9 h, 35 min and 30 s, so 90000
        // + 3500 + 30 = 93530, which digits() pads to "093530".
        out.digits(static_cast<unsigned>(on % 86400 / 3600 * 10000 + on % 3600 / 60 * 100 + on % 60), 6);
        out.raw(" ");
        // The end date is worked out separately because a QSO may run past midnight.
        civilFromDays(off / 86400, y, m, d);
        out.open("qso_date_off", 8);
        out.date(y, m, d);
        out.raw(" ");
        out.open("time_off", 6);
        out.digits(static_cast<unsigned>(off % 86400 / 3600 * 10000 + off % 3600 / 60 * 100 + off % 60), 6);
        out.raw(" ");

        out.field("band", band.name);
        // Not zero here, since pickBand() returns only bands that have a frequency for the mode.
        // SSB then moves up in 1 kHz steps to 99 kHz at most, CW in 100 Hz steps to 29.9 kHz.
        std::int64_t hz = dialFor(band, mode);
        switch (mode) {
        case Mode::SSB: hz += rng.range(0, 99) * 1000; break;
        case Mode::CW: hz += rng.range(0, 299) * 100; break;
        default: hz += rng.range(200, 2900);   // audio offset within the passband
        }
        out.field("freq", frequencyText(hz));
        out.field("station_callsign", opt.mycall);
        out.field("my_gridsquare", opt.mygrid);
        out.field("tx_pwr", opt.power);

        if (rng.percent(8))
            out.field("comment", rng.pick(kComments));
        if (!st.name.empty())
            out.field("name", st.name);
        if (rng.percent(5))
            out.field("operator", opt.mycall);
        if (rng.percent(15))
            out.raw("<qsl_rcvd:1>Y ");
        if (rng.percent(25))
            out.raw("<qsl_sent:1>Y ");
        if (!st.iota.empty())
            out.field("iota", st.iota);
        if (!st.state.empty())
            out.field("state", st.state);
        if (!st.wwff.empty() && rng.percent(3)) {
            std::string ref(st.wwff);
            ref += '-';
            // Numbers run from 1 to 2000 and are written with four digits, so 37 gives a reference
            // ending in "-0037".
            const unsigned num = rng.below(2000) + 1;
            ref += static_cast<char>('0' + num / 1000 % 10);
            ref += static_cast<char>('0' + num / 100 % 10);
            ref += static_cast<char>('0' + num / 10 % 10);
            ref += static_cast<char>('0' + num % 10);
            out.raw("<sig:4>WWFF ");
            out.field("sig_info", ref);
        }
        bool written = true;
        // Without an ALL.TXT the window is 0 and the test fails for every n. With a window larger
        // than the log the right-hand side is negative and every QSO counts as being inside.
        if (n >= opt.count - ownWindow && (mode == Mode::FT8 || mode == Mode::FT4)) {
            // Recorded before deciding whether it is left out, so the ALL.TXT holds the traffic of
            // missing QSOs too; that difference is what --alltxt-missing is for.
            own.push_back({t, &st, dialFor(band, mode), mode == Mode::FT4, sent, rcvd});
            written = !missing.percent(opt.alltxtMissing);
        }
        if (!written)
            out.dropTo(recordStart);
        else if (!out.endRecord())
            return false;

        // Next QSO: a short pause within the session, or a break.
        if (rng.unit() < inSession)
            t = off + rng.range(15, 105);
        else
            t = off + static_cast<std::int64_t>(breakMean * (0.2 + 1.6 * rng.unit()));
    }
    // Writes the last partly filled buffer; it must come before the log is read back for the
    // cards.
    if (!out.flush())
        return false;
    return opt.alltxt.isEmpty() || writeAllTxt(opt, own, pool);
}

// ---------------------------------------------------------------- ALL.TXT ---

class AllTxtWriter
{
public:
    // The limit counts lines, not bytes. Once it is reached line() ignores further calls, so the
    // callers may stop in the middle of an exchange without checking before each message.
    AllTxtWriter(QFile &file, std::int64_t limit) : m_file(file), m_limit(limit) {}

    bool full() const { return m_lines >= m_limit; }
    std::int64_t lines() const { return m_lines; }

    // 231015_094530    14.074 Rx FT8    -12  0.2 1234 Q7ABC K1XYZ FN42
    void line(std::int64_t t, std::int64_t dialHz, bool tx, bool ft4, int snr, double dt, int audio,
              std::string_view message)
    {
        if (full())
            return;
        int y;
        unsigned m, d;
        civilFromDays(t / 86400, y, m, d);
        const int s = int(t % 86400);
        char head[160];
        // The message is appended separately, so the fixed buffer only has to hold the columns
        // before it, whose widths are nearly constant whatever the message length. The dial
        // frequency is printed in MHz with three decimals.
        std::snprintf(head, sizeof head, "%02d%02u%02u_%02d%02d%02d%10.3f %s %s %6d %4.1f %4d ", y % 100, m, d,
                      s / 3600, s / 60 % 60, s % 60, double(dialHz) / 1e6, tx ? "Tx" : "Rx", ft4 ? "FT4" : "FT8",
                      snr, dt, audio);
        m_buf += head;
        m_buf.append(message);
        m_buf += '\n';
        ++m_lines;
        if (m_buf.size() > (1u << 20))
            flush();
    }

    bool flush()
    {
        const bool ok = m_file.write(m_buf.data(), qint64(m_buf.size())) == qint64(m_buf.size());
        m_buf.clear();
        return ok && m_ok;
    }

private:
    QFile &m_file;
    std::int64_t m_limit;
    std::int64_t m_lines = 0;
    std::string m_buf;
    bool m_ok = true;
};

// Like Writer::report(), but for message text: -7 gives "-07". Larger values are held at 99 so
// that two digits are enough.
std::string reportText(int db)
{
    const int v = std::min(db < 0 ? -db : db, 99);
    return {db < 0 ? '-' : '+', char('0' + v / 10), char('0' + v % 10)};
}

// A call as a message carries it: compound calls go as their hash, "<...>".
std::string inMessage(const std::string &call) { return call.find('/') == std::string::npos ? call : "<" + call + ">"; }

// One cycle's decodes of other stations: every message shape a busy band carries.
void bandTraffic(AllTxtWriter &w, Rng &rng, const std::vector<Station> &pool, const Options &opt, std::int64_t t,
                 std::int64_t dialHz, bool ft4)
{
    // 20 lines on average; with the station's own message that makes the 21 lines a cycle, or 126
    // for six, assumed when the window is sized. Changing this range calls for a new divisor
    // there.
    const int n = rng.range(12, 28);
    for (int i = 0; i < n && !w.full(); ++i) {
        const Station &a = rng.pick(pool);
        const Station &b = rng.pick(pool);
        std::string msg;
        // Repeated labels act as weights: a plain CQ takes three of the sixteen numbers, the other
        // shapes one each. A new shape needs the bound of below() raised with it.
        switch (rng.below(16)) {
        case 0: case 1: case 2: msg = "CQ " + inMessage(a.call) + " " + a.grid; break;
        case 3: msg = "CQ DX " + inMessage(a.call) + " " + a.grid; break;
        case 4: msg = "CQ POTA " + inMessage(a.call) + " " + a.grid; break;
        case 5: msg = inMessage(a.call) + " " + inMessage(b.call) + " " + b.grid; break;
        case 6: msg = inMessage(a.call) + " " + inMessage(b.call) + " " + reportText(rng.range(-24, 10)); break;
        case 7: msg = inMessage(a.call) + " " + inMessage(b.call) + " R" + reportText(rng.range(-24, 10)); break;
        case 8: msg = inMessage(a.call) + " " + inMessage(b.call) + " RR73"; break;
        case 9: msg = inMessage(a.call) + " " + inMessage(b.call) + " 73"; break;
        case 10: msg = inMessage(a.call) + " " + inMessage(b.call) + " RRR"; break;
        case 11: msg = a.call + " RR73; " + b.call + " <" + pool.front().call + "> " + reportText(rng.range(-20, 0)); break;
        case 12: msg = rng.percent(50) ? "TNX 73 GL" : "PSE QSY 7074"; break;
        case 13: msg = "<" + a.call + "/P> " + inMessage(b.call) + " " + reportText(rng.range(-24, 10)); break;
        case 14: msg = inMessage(a.call) + " " + inMessage(b.call); break;
        case 15: // now and then someone else calling the station, not answered
            // One time in five this case calls the own station; nothing in the log or in the
            // exchanges matches such a call, so a reader of the ALL.TXT sees attempts that didn't
            // become QSOs.
            msg = rng.percent(20) ? opt.mycall : inMessage(b.call);
            msg += " " + inMessage(a.call) + " " + a.grid;
            break;
        }
        w.line(t, dialHz, false, ft4, rng.range(-24, 12), double(rng.range(-5, 15)) / 10, rng.range(200, 2900), msg);
    }
}

// Plays the QSOs back in log order, six messages each, and wraps every message in a cycle of other
// stations' decodes. Its generator is separate from the log's. Stops at the line limit, or pads up
// to it if the QSOs run out first.
bool writeAllTxt(const Options &opt, const std::vector<OwnQso> &qsos, const std::vector<Station> &pool)
{
    QFile file(opt.alltxt);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    AllTxtWriter w(file, opt.alltxtLines);
    Rng rng(opt.seed ^ 0xa11700ULL);
    const std::string &me = opt.mycall;
    std::int64_t t = qsos.empty() ? 0 : qsos.front().on - 600;
    for (const OwnQso &q : qsos) {
        if (w.full())
            break;
        const int cycle = q.ft4 ? 7 : 15;
        // Goes back two cycles, so that the third message falls at or just before the logged
        // start: for an FT8 QSO starting at second 50, 20 is rounded down to 15 and the third
        // message comes at 45. If the previous exchange is still running t is already later and
        // wins, as six FT8 cycles take 90 s while logged QSOs can start 60 s apart.
        t = std::max(t, q.on - 2 * cycle);
        t -= t % cycle;
        const std::string call = inMessage(q.station->call);
        const int myAudio = rng.range(300, 2700), theirAudio = rng.range(300, 2700);
        // The station's exchange, each message with a cycle of band traffic.
        std::vector<std::pair<bool, std::string>> exchange;
        if (rng.percent(50)) { // they answer the station's CQ
            exchange = {{true, (rng.percent(80) ? "CQ " : "CQ DX ") + me + " " + opt.mygrid},
                        {false, me + " " + call + " " + q.station->grid},
                        {true, call + " " + me + " " + reportText(q.sent)},
                        {false, me + " " + call + " R" + reportText(q.rcvd)},
                        {true, call + " " + me + (rng.percent(80) ? " RR73" : " RRR")},
                        {false, me + " " + call + " 73"}};
        } else { // the station answers theirs
            exchange = {{false, (rng.percent(85) ? "CQ " : "CQ POTA ") + call + " " + q.station->grid},
                        {true, call + " " + me + " " + opt.mygrid},
                        {false, me + " " + call + " " + reportText(q.rcvd)},
                        {true, call + " " + me + " R" + reportText(q.sent)},
                        {false, me + " " + call + " RR73"},
                        {true, call + " " + me + " 73"}};
        }
        for (const auto &[tx, msg] : exchange) {
            bandTraffic(w, rng, pool, opt, t, q.dialHz, q.ft4);
            if (tx)
                w.line(t, q.dialHz, true, q.ft4, 0, 0.0, myAudio, msg);
            else
                w.line(t, q.dialHz, false, q.ft4, tx ? 0 : q.rcvd, double(rng.range(-5, 15)) / 10, theirAudio, msg);
            t += cycle;
        }
    }
    // The rest of the lines: the band while the station only listens.
    std::int64_t dial = qsos.empty() ? 14074000 : qsos.back().dialHz;
    // Ends because every pass writes at least 12 lines or reaches the limit.
    while (!w.full()) {
        bandTraffic(w, rng, pool, opt, t, dial, false);
        t += 15;
    }
    return w.flush() && file.flush();
}

// ------------------------------------------------------------- QSL cards ---

// 5 x 7 letters for the card's text, one row a byte, the high bit leftmost.
const std::uint8_t *glyph(char c)
{
    static constexpr std::uint8_t kDigits[10][7] = {
        {14, 17, 19, 21, 25, 17, 14}, {4, 12, 4, 4, 4, 4, 14},   {14, 17, 1, 2, 4, 8, 31},
        {31, 2, 4, 2, 1, 17, 14},     {2, 6, 10, 18, 31, 2, 2},  {31, 16, 30, 1, 1, 17, 14},
        {6, 8, 16, 30, 17, 17, 14},   {31, 1, 2, 4, 8, 8, 8},    {14, 17, 17, 14, 17, 17, 14},
        {14, 17, 17, 15, 1, 2, 12}};
    static constexpr std::uint8_t kLetters[26][7] = {
        {14, 17, 17, 31, 17, 17, 17}, {30, 17, 17, 30, 17, 17, 30}, {14, 17, 16, 16, 16, 17, 14},
        {28, 18, 17, 17, 17, 18, 28}, {31, 16, 16, 30, 16, 16, 31}, {31, 16, 16, 30, 16, 16, 16},
        {14, 17, 16, 23, 17, 17, 15}, {17, 17, 17, 31, 17, 17, 17}, {14, 4, 4, 4, 4, 4, 14},
        {7, 2, 2, 2, 2, 18, 12},      {17, 18, 20, 24, 20, 18, 17}, {16, 16, 16, 16, 16, 16, 31},
        {17, 27, 21, 21, 17, 17, 17}, {17, 17, 25, 21, 19, 17, 17}, {14, 17, 17, 17, 17, 17, 14},
        {30, 17, 17, 30, 16, 16, 16}, {14, 17, 17, 17, 21, 18, 13}, {30, 17, 17, 30, 20, 18, 17},
        {15, 16, 16, 14, 1, 1, 30},   {31, 4, 4, 4, 4, 4, 4},       {17, 17, 17, 17, 17, 17, 14},
        {17, 17, 17, 17, 17, 10, 4},  {17, 17, 17, 21, 21, 21, 10}, {17, 17, 10, 4, 10, 17, 17},
        {17, 17, 10, 4, 4, 4, 4},     {31, 1, 2, 4, 8, 16, 31}};
    static constexpr std::uint8_t kDash[7] = {0, 0, 0, 31, 0, 0, 0};
    static constexpr std::uint8_t kSlash[7] = {1, 1, 2, 4, 8, 16, 16};
    static constexpr std::uint8_t kColon[7] = {0, 12, 12, 0, 12, 12, 0};
    static constexpr std::uint8_t kBlank[7] = {};
    // Lower-case letters share the capitals' shapes. Any other character, each byte of a non-ASCII
    // one included, comes out as a blank cell.
    if (c >= '0' && c <= '9')
        return kDigits[c - '0'];
    if (c >= 'A' && c <= 'Z')
        return kLetters[c - 'A'];
    if (c >= 'a' && c <= 'z')
        return kLetters[c - 'a'];
    return c == '-' ? kDash : c == '/' ? kSlash : c == ':' ? kColon : kBlank;
}

// A 24-bit picture drawn by hand: no fonts or windowing needed.
class Picture
{
public:
    // Three bytes a pixel without row padding, all zero and so black until filled.
    Picture(int w, int h) : m_w(w), m_h(h), m_px(std::size_t(w) * std::size_t(h) * 3) {}
    // Clips the rectangle to the picture, so text or frames that stick out are cut off rather than
    // written outside the buffer. The colour is 0xRRGGBB.
    void fill(int x0, int y0, int w, int h, std::uint32_t rgb)
    {
        for (int y = std::max(0, y0); y < std::min(m_h, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(m_w, x0 + w); ++x) {
                std::uint8_t *p = &m_px[(std::size_t(y) * std::size_t(m_w) + std::size_t(x)) * 3];
                p[0] = std::uint8_t(rgb >> 16);
                p[1] = std::uint8_t(rgb >> 8);
                p[2] = std::uint8_t(rgb);
            }
    }
    void text(int x, int y, std::string_view s, int scale, std::uint32_t rgb)
    {
        for (char c : s) {
            const std::uint8_t *g = glyph(c);
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g[row] & (16 >> col))
                        fill(x + col * scale, y + row * scale, scale, scale, rgb);
            // Five columns and one of spacing, the same step that textWidth() assumes.
            x += 6 * scale;
        }
    }
    // Leaves out the gap after the last letter, so centred text isn't shifted: six letters at
    // scale 6 are 6 * 36 - 6 = 210 pixels wide.
    static int textWidth(std::string_view s, int scale) { return int(s.size()) * 6 * scale - scale; }
    // PNG: a card of flat colours packs into a few kilobytes.
    bool savePng(QIODevice &out) const
    {
        // QImage uses the pixel buffer in place without copying it, so the vector must not change
        // while the image exists. The row length is given because QImage would otherwise expect
        // rows aligned to four bytes.
        const QImage image(m_px.data(), m_w, m_h, m_w * 3, QImage::Format_RGB888);
        return image.save(&out, "PNG");
    }

private:
    int m_w, m_h;
    std::vector<std::uint8_t> m_px;
};

// Holds the text as found in the log: date as YYYYMMDD, time as HHMM or HHMMSS.
struct CardQso
{
    std::string call, ownCall, date, time, band, mode;
};

// The QSOs of an ADIF file, as far as a card needs them.
std::vector<CardQso> readCardQsos(const QByteArray &adif, const std::string &fallbackOwn)
{
    std::vector<CardQso> out;
    CardQso q;
    const std::string_view text(adif.constData(), std::size_t(adif.size()));
    // Skips the header when its end mark is found in either spelling; generate() writes the
    // upper-case one. Otherwise reading starts at the beginning, which does no harm as header
    // fields match none of the names below.
    std::size_t at = text.find("<eoh>") != std::string_view::npos ? text.find("<eoh>")
                     : text.find("<EOH>") != std::string_view::npos ? text.find("<EOH>") : 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::size_t close = text.find('>', at);
        if (close == std::string_view::npos)
            break;
        std::string tag(text.substr(at + 1, close - at - 1));
        for (char &c : tag)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        at = close + 1;
        const std::size_t colon = tag.find(':');
        if (colon == std::string::npos) {
            if (tag == "eor") {
                // writeCards() cuts the date and time at fixed positions, so records too short for
                // that, or without a call, are dropped here. The fields are reset either way, so
                // nothing leaks into the next record.
                if (!q.call.empty() && q.date.size() == 8 && q.time.size() >= 4)
                    out.push_back(q);
                q = CardQso();
            }
            continue;
        }
        const std::string name = tag.substr(0, colon);
        std::size_t length = 0;
        // Stops at the first character that isn't a digit, so a type after a second colon is
        // ignored. Without a number the length stays 0 and the value is empty.
        std::from_chars(tag.data() + colon + 1, tag.data() + tag.size(), length);
        const std::string value(text.substr(at, length));
        // Jumps over the value, so a '<' inside it isn't taken for a tag. If the length counts
        // characters and the value has non-ASCII ones, this lands a few bytes early, and the
        // search for the next '<' passes over the rest. A length beyond the end of the text makes
        // that search fail and ends the loop.
        at += length;
        if (name == "call")
            q.call = value;
        else if (name == "station_callsign")
            q.ownCall = value;
        else if (name == "qso_date")
            q.date = value;
        else if (name == "time_on")
            q.time = value;
        else if (name == "band")
            q.band = value;
        else if (name == "mode" && q.mode.empty())
            q.mode = value;
        else if (name == "submode")
            q.mode = value;
    }
    for (CardQso &c : out)
        if (c.ownCall.empty())
            c.ownCall = fallbackOwn;
    return out;
}

// Makes a call fit for a file name, where "/" would be read as a folder: "vk5/k1abc" becomes
// "VK5-K1ABC".
std::string dashed(std::string call)
{
    std::replace(call.begin(), call.end(), '/', '-');
    for (char &c : call)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return call;
}

// One picture a QSO; false when a file could not be written.
bool writeCards(const QString &folder, const std::vector<CardQso> &qsos, std::int64_t limit)
{
    // Creates missing parent folders too and succeeds if the folder is already there.
    if (!QDir().mkpath(folder))
        return false;
    std::int64_t n = 0;
    for (const CardQso &q : qsos) {
        // A negative limit means no limit, and the counter isn't touched then. With 0 the folder
        // is made but no card is written.
        if (limit >= 0 && n++ >= limit)
            break;
        const std::string date = q.date.substr(0, 4) + "-" + q.date.substr(4, 2) + "-" + q.date.substr(6, 2);
        const std::string time = q.time.substr(0, 4);
        // Names go down to the minute, so two QSOs with the same call and own call in one minute
        // share a file and the later one replaces the earlier.
        const std::string name = dashed(q.call) + " " + dashed(q.ownCall) + " " + date + " " + time + ".png";
        // A pale colour of its own for each call, a darker frame.
        std::uint32_t h = 2166136261u;
        for (char c : q.call)
            h = (h ^ std::uint8_t(c)) * 16777619u;
        // Setting the bits of 0xa0 keeps each channel between 160 and 255, while the ink's mask
        // holds its channels to 63 or less, so the text stands out whatever the hash.
        const std::uint32_t paper = 0xa0a0a0u | (h & 0x5f5f5fu);
        const std::uint32_t ink = (h >> 1) & 0x3f3f3fu;
        Picture card(360, 230);
        card.fill(0, 0, 360, 230, ink);
        card.fill(8, 8, 344, 214, paper);
        std::string call = q.call;
        for (char &c : call)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        // Nine characters at scale 6 are 318 pixels wide and just fit; ten would be 354, so longer
        // calls drop to scale 4.
        const int scale = Picture::textWidth(call, 6) <= 320 ? 6 : 4;
        card.text((360 - Picture::textWidth(call, scale)) / 2, 30, call, scale, ink);
        card.text(24, 110, "TO " + dashed(q.ownCall), 3, ink);
        card.text(24, 150, date + "  " + time.substr(0, 2) + ":" + time.substr(2, 2), 2, ink);
        card.text(24, 180, q.band + "  " + q.mode + "  TNX QSO 73", 2, ink);
        QFile file(QDir(folder).filePath(QString::fromStdString(name)));
        // Stops at the first failure; cards already written stay in the folder.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !card.savePng(file))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavgen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a deterministic ADIF log in the form WSJT-X writes its log file.\n"
        "The same options always give the same file. OUT may be '-' for standard output."));
    parser.addHelpOption();
    const QCommandLineOption countOpt(QStringLiteral("count"), QStringLiteral("Number of QSOs (default 3000)."),
                                      QStringLiteral("N"), QStringLiteral("3000"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"), QStringLiteral("Random seed (default 1)."),
                                     QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption callOpt(QStringLiteral("mycall"), QStringLiteral("Own call (default Q7ABC)."),
                                     QStringLiteral("CALL"), QStringLiteral("Q7ABC"));
    const QCommandLineOption gridOpt(QStringLiteral("mygrid"), QStringLiteral("Own grid (default QF22)."),
                                     QStringLiteral("GRID"), QStringLiteral("QF22"));
    const QCommandLineOption powerOpt(QStringLiteral("power"), QStringLiteral("Transmit power in W (default 100)."),
                                      QStringLiteral("W"), QStringLiteral("100"));
    const QCommandLineOption alltxtOpt(QStringLiteral("alltxt"),
                                       QStringLiteral("Also write an ALL.TXT of the log's last FT8/FT4 QSOs."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption alltxtLinesOpt(QStringLiteral("alltxt-lines"),
                                            QStringLiteral("Lines of the ALL.TXT (default 1000000)."),
                                            QStringLiteral("N"), QStringLiteral("1000000"));
    const QCommandLineOption alltxtMissingOpt(QStringLiteral("alltxt-missing"),
                                              QStringLiteral("Percent of its QSOs left out of the log (default 10)."),
                                              QStringLiteral("PCT"), QStringLiteral("10"));
    const QCommandLineOption cardsOpt(QStringLiteral("cards"),
                                      QStringLiteral("Also write a received QSL card picture for each QSO into DIR."),
                                      QStringLiteral("DIR"));
    const QCommandLineOption cardsFromOpt(QStringLiteral("cards-from"),
                                          QStringLiteral("Name the cards after the QSOs of this log (no log is written)."),
                                          QStringLiteral("LOG"));
    const QCommandLineOption cardsCountOpt(QStringLiteral("cards-count"),
                                           QStringLiteral("At most this many cards (default: one a QSO)."),
                                           QStringLiteral("N"), QStringLiteral("-1"));
    parser.addOptions({countOpt, seedOpt, callOpt, gridOpt, powerOpt, alltxtOpt, alltxtLinesOpt, alltxtMissingOpt,
                       cardsOpt, cardsFromOpt, cardsCountOpt});
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("ADIF file to write."));
    // Handles --help and unknown options itself by printing a message and ending the program, so
    // the code below sees only options that were parsed.
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    const QString cardsDir = parser.value(cardsOpt);
    const std::int64_t cardsCount = parser.value(cardsCountOpt).toLongLong();
    // Reads an existing log and returns without generating anything, so no output file is needed
    // here. --cards-from has an effect only together with --cards.
    if (!cardsDir.isEmpty() && parser.isSet(cardsFromOpt)) {
        QFile log(parser.value(cardsFromOpt));
        if (!log.open(QIODevice::ReadOnly)) {
            err << "tavgen: cannot read " << log.fileName() << "\n";
            return 1;
        }
        const std::string own = parser.value(callOpt).toUpper().toStdString();
        if (!writeCards(cardsDir, readCardQsos(log.readAll(), own), cardsCount)) {
            err << "tavgen: cannot write the cards into " << cardsDir << "\n";
            return 1;
        }
        return 0;
    }
    // Exit status 2 stands for a wrong command line, 1 for a file that couldn't be read or
    // written.
    if (args.size() != 1) {
        err << "tavgen: exactly one output file is needed (see --help)\n";
        return 2;
    }

    Options opt;
    bool ok = false;
    opt.count = parser.value(countOpt).toLongLong(&ok);
    if (!ok || opt.count < 0) {
        err << "tavgen: --count needs a number of 0 or more\n";
        return 2;
    }
    opt.seed = parser.value(seedOpt).toULongLong(&ok);
    if (!ok) {
        err << "tavgen: --seed needs a non-negative number\n";
        return 2;
    }
    opt.mycall = parser.value(callOpt).toUpper().toStdString();
    opt.mygrid = parser.value(gridOpt).toStdString();
    opt.power = parser.value(powerOpt).toStdString();
    opt.alltxt = parser.value(alltxtOpt);
    opt.alltxtLines = parser.value(alltxtLinesOpt).toLongLong(&ok);
    if (!ok || opt.alltxtLines < 0) {
        err << "tavgen: --alltxt-lines needs a number of 0 or more\n";
        return 2;
    }
    opt.alltxtMissing = parser.value(alltxtMissingOpt).toUInt(&ok);
    if (!ok || opt.alltxtMissing > 100) {
        err << "tavgen: --alltxt-missing needs a percentage\n";
        return 2;
    }
    if (opt.mycall.empty()) {
        err << "tavgen: --mycall must not be empty\n";
        return 2;
    }

    QFile file;
    const QString outName = args.first();
    // For standard output the QFile wraps the open stream; otherwise the comma expression sets the
    // name first and its value is the result of open(). An existing file is emptied.
    const bool opened = outName == QLatin1String("-")
                            ? file.open(stdout, QIODevice::WriteOnly)
                            : (file.setFileName(outName), file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (!opened) {
        err << "tavgen: cannot write " << outName << ": " << file.errorString() << "\n";
        return 1;
    }
    if (!generate(opt, file)) {
        err << "tavgen: write failed: " << file.errorString() << "\n";
        return 1;
    }
    // Must come before the log is read back below, so that nothing is left in the QFile's buffer.
    file.close();
    if (!cardsDir.isEmpty()) {
        QFile log(outName);
        // Cards are made from the finished log, so QSOs left out of it get none. Standard output
        // can't be read back, so "-" with --cards ends in an error after the log has been written.
        if (outName == QLatin1String("-") || !log.open(QIODevice::ReadOnly)
            || !writeCards(cardsDir, readCardQsos(log.readAll(), opt.mycall), cardsCount)) {
            err << "tavgen: cannot write the cards into " << cardsDir << "\n";
            return 1;
        }
    }
    return 0;
}
