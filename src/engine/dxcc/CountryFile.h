#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "core/FlatKeyMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A DXCC entity as the country file describes it. Longitude is east-positive
// (the file writes it west-positive).
struct Entity
{
    QString name;
    QString prefix; // the main prefix: "K", "3D2", "VP8/h"
    int cq = 0;
    int itu = 0;
    QString continent; // "NA", "EU", ...
    double latitude = 0;
    double longitude = 0;
};

// Where a call belongs: its entity with the zones, continent and place its
// own entry gives (an entry may override the entity's).
struct CallEntity
{
    int entity = -1; // index in CountryFile; -1: none (unknown, /MM, /AM)
    int cq = 0;
    int itu = 0;
    char continent[3] = {};
    double latitude = 0;
    double longitude = 0;
    bool valid() const { return entity >= 0; }
    QString continentText() const { return QString::fromLatin1(continent, continent[0] ? 2 : 0); }
};

// The country file in the "CTY" format: one header line per entity
// ("Name: cq: itu: cont: lat: lon: utc: prefix:") followed by its prefixes
// and exact calls ("=CALL"), separated by commas and ended by ";". An entry
// may carry overrides: "(cq)", "[itu]", "<lat/lon>", "{cont}", "~utc~".
class CountryFile
{
public:
    // The file of Debian's hamradio-files package.
    static constexpr const char *kPackagedPath = "/usr/share/hamradio-files/cty.dat";
    static constexpr const char *kFileName = "cty.dat";

    // Reads a file; false (and the reason) when it cannot be read or holds no entity.
    bool load(const QString &path, QString *error = nullptr);
    // Parses the text of a file; lines past the first error are ignored, the
    // entities before it kept. False when no entity was read.
    bool parse(QByteArrayView text, QString *error = nullptr);

    // The file to use: the program folder's when it is there and not older
    // than the packaged one (operators download a new one every month),
    // else the packaged file; empty when there is none.
    static QString chooseFile(const QString &programFolder, const QString &packagedPath = QString::fromLatin1(kPackagedPath));

    int entityCount() const { return int(m_data->entities.size()); }
    const Entity &entity(int id) const { return m_data->entities[std::size_t(id)]; }
    bool empty() const { return m_data->entities.empty(); }
    // The file read and the release date it names ("2023-05-02"; empty when it names none).
    QString path() const { return m_path; }
    QString version() const { return m_data->version; }
    // "cty.dat of 2023-05-02 (340 entities)", for the About box and the debug window.
    QString description() const;

    // The entity of a call as the station program or the log writes it. Exact
    // calls first, then the longest matching prefix; a prefix given before a
    // "/" (PJ4/K1ABC) or a call-area digit after it (K1ABC/4) moves the call,
    // "/P", "/M", "/A", "/QRP" leave it where it is, "/MM" and "/AM" have no entity.
    CallEntity lookup(std::string_view call) const;
    CallEntity lookup(QStringView call) const;

private:
    struct Entry
    {
        std::int16_t entity = -1;
        std::uint8_t cq = 0, itu = 0; // 0: the entity's
        char continent[2] = {};       // 0: the entity's
        bool hasPlace = false;
        float latitude = 0, longitude = 0;
    };
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;

    // What a file holds; never changed once read, so that every engine of a
    // process shares one copy of a file read before.
    // Prefixes of up to this many characters are keyed by their bytes packed
    // in one number: a look-up is a probe or two without hashing a string.
    static constexpr std::size_t kPackedPrefix = 7;
    static std::uint64_t packed(std::string_view prefix);
    struct Tables
    {
        std::vector<Entity> entities;
        Table exact;
        FlatKeyMap<Entry> prefixes;
        Table longPrefixes; // longer than kPackedPrefix
        std::size_t longestPrefix = 0;
        QString version;
    };
    static bool parseEntry(Tables &t, std::string_view text, int entity);
    CallEntity resolve(const Entry &entry) const;
    const Entry *exact(std::string_view call) const;
    const Entry *longestPrefix(std::string_view text) const;
    CallEntity lookupUpper(std::string_view call) const;

    std::shared_ptr<const Tables> m_data = std::make_shared<const Tables>();
    QString m_path;
};
