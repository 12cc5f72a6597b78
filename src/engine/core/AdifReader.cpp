/*
 * Turns ADIF text into a QsoRecord. Both parse functions clear the record and run readFields,
 * which looks up each tag in one shared TagTable, stores known fields and keeps other text in
 * extras. finishRecord then tidies dates, times, band and comment, but is skipped when a known
 * field had an unusable length. parseadifline reads the whole text, parseadifrecord stops after
 * the first "<EOR>", and getadiffield looks up a single field without a record.
 */
#include "AdifReader.h"
#include "AdifScanner.h"
#include "Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Known tags filed by name length and first letter, so a field name is
// matched with one or two short comparisons and no copying.
struct TagTable
{
    // Two 64-bit words hold 16 bytes, so each tag in the field table must have 1 to 16 characters,
    // in upper case because find upper-cases only the name it looks up.
    static constexpr std::size_t kMaxLength = 16;
    struct TagEntry
    {
        std::string_view name;
        QsoField field;
        std::uint64_t words[2]; // the name in two words, zero after its end
    };
    // Room for three tags of the same length and first letter. The constructor adds without a
    // check, so a field that brings a fourth into one slot needs a larger array here.
    struct Slot
    {
        std::array<TagEntry, 3> entries{};
        int count = 0;
    };
    std::array<std::array<Slot, 32>, kMaxLength + 1> bySize{};
    TagTable()
    {
        for (int f = 0; f < kQsoFieldCount; ++f) {
            const std::string_view name = fieldInfo(QsoField(f)).adifTag;
            // The low five bits of a letter are the same in both cases: "B" (0x42) and "b" (0x62)
            // both give 2.
            Slot &slot = bySize[name.size()][std::size_t(name[0] & 0x1F)];
            TagEntry &e = slot.entries[std::size_t(slot.count++)];
            e = {name, QsoField(f), {0, 0}};
            std::memcpy(e.words, name.data(), name.size());
        }
    }
    // Tag names are letters and "_": clearing bit 5 upper-cases a letter and
    // leaves "_" as it is; any other byte cannot match.
    static bool sameName(std::string_view tag, std::string_view name)
    {
        for (std::size_t i = 0; i < tag.size(); ++i) {
            const auto c = static_cast<unsigned char>(name[i]);
            if (c >= 0x7F || char(c & 0xDF) != tag[i])
                return false;
        }
        return true;
    }
    // `readable` is how many bytes may be read from name.data() on: with 16
    // of them the name is compared a word at a time.
    int find(std::string_view name, std::size_t readable) const
    {
        const std::size_t len = name.size();
        if (len == 0 || len > kMaxLength)
            return -1;
        const Slot &slot = bySize[len][std::size_t(name[0] & 0x1F)];
        if (slot.count == 0)
            return -1;
        if (readable >= 16) {
            std::uint64_t w[2];
            std::memcpy(w, name.data(), 16);
            // Clears the bytes after the name. For length 10, w[0] stays whole and w[1] keeps its
            // low 16 bits, the last two characters, given little-endian byte order. Lengths 8 and
            // 16 are handled apart because shifting by 64 bits is undefined.
            w[0] &= len >= 8 ? ~0ull : (1ull << (8 * len)) - 1;
            w[1] &= len <= 8 ? 0 : len >= 16 ? ~0ull : (1ull << (8 * (len - 8))) - 1;
            // 0x7F would pass for "_" once bit 5 is cleared.
            if (!hasByte(w[0], 0x7F) && !hasByte(w[1], 0x7F)) {
                constexpr std::uint64_t caseBits = 0xDFDFDFDFDFDFDFDFull;
                w[0] &= caseBits;
                w[1] &= caseBits;
                for (int i = 0; i < slot.count; ++i) {
                    const TagEntry &e = slot.entries[std::size_t(i)];
                    if (e.words[0] == w[0] && e.words[1] == w[1])
                        return int(e.field);
                }
                return -1;
            }
        }
        for (int i = 0; i < slot.count; ++i)
            if (sameName(slot.entries[std::size_t(i)].name, name))
                return int(slot.entries[std::size_t(i)].field);
        return -1;
    }
    // The XOR turns a byte equal to b into zero, and the subtraction then sets the high bit of the
    // lowest such byte; ~x drops bytes that had that bit already.
    static bool hasByte(std::uint64_t w, unsigned char b)
    {
        constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        const std::uint64_t x = w ^ (ones * b);
        return ((x - ones) & ~x & highs) != 0;
    }
};

const TagTable &tags()
{
    static const TagTable table;
    return table;
}

bool isRecordMarker(std::string_view name)
{
    return utf8::equalsIgnoreCase(name, "EOR") || utf8::equalsIgnoreCase(name, "EOH");
}

// pos1 counts from 1 and must not be 0. When the text is too short for the position, the slash
// goes at the end.
void insertSlash(std::string &s, std::size_t pos1)
{
    if (pos1 - 1 >= s.size())
        s.push_back('/');
    else
        s.insert(pos1 - 1, 1, '/');
}

void removeFirst(std::string &s, char c)
{
    const std::size_t p = s.find(c);
    if (p != std::string::npos)
        s.erase(p, 1);
}

// Some loggers put "IOTA OC-001", "FREQ 14.074" or "STATE CA" at the start of
// the comment; those values are moved to their own fields.
bool moveValuesOutOfComment(QsoRecord &qso)
{
    struct Key
    {
        QLatin1StringView key;
        QsoField field;
        int from;     // first character of the value (1-based)
        int count;    // characters of the value
        bool upper;
        bool trim;
    };
    static const Key keys[] = {
        {QLatin1StringView("IOTA "), QsoField::iota, 6, 6, true, true},
        {QLatin1StringView("IOTA="), QsoField::iota, 6, 6, true, true},
        {QLatin1StringView("FREQ "), QsoField::freq, 6, 6, false, false},
        {QLatin1StringView("FREQ="), QsoField::freq, 6, 6, false, false},
        {QLatin1StringView("STATE="), QsoField::state, 7, 3, false, true},
        {QLatin1StringView("STATE "), QsoField::state, 7, 3, false, true},
    };
    // Five is the length of the shortest key. Together with the first letter this rules out many
    // comments before any conversion to QString.
    const std::string &raw = qso[QsoField::comment];
    if (raw.size() < 5)
        return false;
    const char c0 = utf8::upper(raw[0]);
    if (c0 != 'I' && c0 != 'F' && c0 != 'S')
        return false;

    QString comment = qso.get(QsoField::comment);
    bool moved = false;
    // Keys are tried in table order on what is left of the comment. "IOTA OC-001 FREQ 14.074"
    // first gives iota "OC-001" and leaves "FREQ 14.074", which then gives freq "14.074" and an
    // empty comment.
    for (const Key &k : keys) {
        if (!comment.toUpper().startsWith(k.key))
            continue;
        QString value = comment.mid(k.from - 1, k.count);
        if (k.upper)
            value = value.toUpper();
        if (k.trim)
            value = value.trimmed();
        qso.set(k.field, value);
        const QString rest = comment.mid(k.from + k.count - 1);
        comment = rest.contains(u' ') ? rest.mid(1) : QString();
        moved = true;
    }
    if (moved)
        qso.set(QsoField::comment, comment);
    return moved;
}

} // namespace

std::string adifDateToLog(std::string_view date)
{
    std::string s(date);
    if (!s.empty()) {
        // The later slash goes in first, so the other position is not shifted: "20240517" becomes
        // "202405/17", then "2024/05/17".
        insertSlash(s, 7);
        insertSlash(s, 5);
    }
    return s;
}

namespace {
// Reads fields into `qso` until the end of the text, or just past the first
// "<EOR>" when `stopAtEor`; returns the bytes consumed.
std::size_t readFields(std::string_view adifline, QsoRecord &qso, AdifParseResult &result, bool stopAtEor)
{
    std::array<bool, kQsoFieldCount> seen{};
    adif::Scanner scanner(adifline);
    adif::Field field;
    for (;;) {
        const adif::Scan s = scanner.next(field);
        if (s == adif::Scan::End)
            break;
        // The second argument counts the bytes to the end of the text, not just of the name, so
        // find knows whether it may load 16 at once.
        const int f = tags().find(field.name, std::size_t(adifline.data() + adifline.size() - field.name.data()));
        if (s == adif::Scan::BadLength) {
            if (f >= 0) {
                result.ok = false;
                result.badTag = std::string(field.raw);
                return scanner.position();
            }
            // An unknown field we cannot measure: keep its text up to the next tag.
            const std::size_t start = std::size_t(field.raw.data() - adifline.data());
            std::size_t next = adifline.find('<', scanner.position());
            if (next == std::string_view::npos)
                next = adifline.size();
            qso.extras.append(adifline.substr(start, next - start));
            scanner.setPosition(next);
            continue;
        }
        // Only a tag without a length is a marker. parseadifline reads on past "<EOR>", so later
        // fields go into the same record, and "<EOH>" is skipped.
        if (!field.hasLength && isRecordMarker(field.name)) {
            if (utf8::equalsIgnoreCase(field.name, "EOR")) {
                result.endOfRecord = true;
                if (stopAtEor)
                    break;
            }
            continue;
        }
        // The first occurrence of a field wins; repeats and unknown tags are kept as raw text.
        if (f < 0 || seen[std::size_t(f)]) {
            qso.extras.append(field.raw);
            continue;
        }
        seen[std::size_t(f)] = true;
        qso.setUtf8(QsoField(f), field.data);
    }
    return scanner.position();
}

// The clean-up of values read from a file.
void finishRecord(QsoRecord &qso, AdifParseResult &result, const AdifReadOptions &options)
{
    for (char &c : qso.edit(QsoField::gridsquare))
        c = utf8::upper(c);
    for (QsoField f : {QsoField::qso_date, QsoField::qso_date_off}) {
        // An empty date must stay empty, or it would turn into "//".
        if (!qso[f].empty()) {
            insertSlash(qso.edit(f), 7);
            insertSlash(qso.edit(f), 5);
            qso.setUtf8(f, std::string(qso[f])); // back within the width
        }
    }
    if (options.ignoreSeconds) {
        for (QsoField f : {QsoField::time_on, QsoField::time_off}) {
            // The full time is saved before the cut: "123456" is kept in timeOnRead and the field
            // becomes "1234".
            if (qso[f].size() > 4) {
                (f == QsoField::time_on ? qso.timeOnRead : qso.timeOffRead) = qso[f];
                qso.edit(f).resize(4);
            }
        }
    }
    // Takes out at most one "M" and one "m": "20m" becomes "20" and "70cm" becomes "70c".
    removeFirst(qso.edit(QsoField::band), 'M');
    removeFirst(qso.edit(QsoField::band), 'm');
    result.movedFromComment = moveValuesOutOfComment(qso);
}
} // namespace

AdifParseResult parseadifline(std::string_view adifline, QsoRecord &qso, const AdifReadOptions &options)
{
    AdifParseResult result;
    qso.clear();
    readFields(adifline, qso, result, false);
    if (result.ok)
        finishRecord(qso, result, options);
    return result;
}

// Reads one record and sets consumed to the bytes used, counted from the start of text, so a
// caller can go on from there.
AdifParseResult parseadifrecord(std::string_view text, std::size_t &consumed, QsoRecord &qso,
                                const AdifReadOptions &options)
{
    AdifParseResult result;
    qso.clear();
    consumed = readFields(text, qso, result, true);
    if (result.ok)
        finishRecord(qso, result, options);
    return result;
}

// Returns a copy of the data of the first field named tag that has a length; tag may be given as
// "CALL" or "<CALL:". A bad length in a matching field ends the search. bad is only ever set to
// true, so the caller must clear it beforehand.
std::optional<std::string> getadiffield(std::string_view adifline, std::string_view tag, bool *bad)
{
    if (!tag.empty() && tag.front() == '<')
        tag.remove_prefix(1);
    if (!tag.empty() && tag.back() == ':')
        tag.remove_suffix(1);
    adif::Scanner scanner(adifline);
    adif::Field field;
    for (;;) {
        const adif::Scan s = scanner.next(field);
        if (s == adif::Scan::End)
            return std::nullopt;
        if (!utf8::equalsIgnoreCase(field.name, tag))
            continue;
        if (s == adif::Scan::BadLength) {
            if (bad)
                *bad = true;
            return std::nullopt;
        }
        if (field.hasLength)
            return std::string(field.data);
    }
}
