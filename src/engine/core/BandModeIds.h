#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The band and mode pairs of a log's rows as small numbers. A log has a few
// dozen pairs, so an index keeps one number a row, and a question about a
// band and mode is found once and then judged by two number compares.
class BandModeIds
{
public:
    // Indexes of a band text and a mode text; -1 when no pair has it.
    struct Parts
    {
        int band = -1;
        int mode = -1;
    };

    // The pair's id, made when new. Should a damaged log hold more pairs
    // than the ids can number, the last id takes the rest.
    std::uint16_t idOf(std::string_view band, std::string_view mode);
    Parts parts(std::uint16_t id) const { return m_parts[id]; }
    Parts asked(std::string_view band, std::string_view mode) const;
    int bandCount() const { return int(m_bands.size()); }
    const std::string &band(int index) const { return m_bands[std::size_t(index)]; }

private:
    std::map<std::pair<std::string, std::string>, std::uint16_t> m_ids;
    std::vector<std::pair<std::string, std::string>> m_names; // by id
    std::vector<std::string> m_bands; // each band text once
    std::vector<std::string> m_modes;
    std::vector<Parts> m_parts; // by id
    std::size_t m_last = 0;
};
