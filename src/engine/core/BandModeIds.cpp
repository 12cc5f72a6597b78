/*
 * Gives each new pair of band and mode texts the next free number and records the positions of its
 * two texts in the lists of distinct bands and modes. Ids index m_names and m_parts, which grow
 * together and never shrink, so an id stays valid.
 */
#include "BandModeIds.h"

#include <algorithm>

std::uint16_t BandModeIds::idOf(std::string_view band, std::string_view mode)
{
    // Rows of one pair come in runs: the last one found is tried first, then
    // a short walk finds the others without building strings.
    if (m_last < m_names.size() && m_names[m_last].first == band && m_names[m_last].second == mode)
        return std::uint16_t(m_last);
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i].first == band && m_names[i].second == mode) {
            m_last = i;
            return std::uint16_t(i);
        }
    auto key = std::make_pair(std::string(band), std::string(mode));
    // The walk above finds the pairs that have a name of their own, so a hit here is a pair that
    // shares the last id.
    const auto it = m_ids.find(key);
    if (it != m_ids.end())
        return it->second;
    // Ids 0 to 65535 get entries; from the 65537th pair on, id and size differ and only the map
    // grows.
    const auto id = std::uint16_t(std::min<std::size_t>(m_names.size(), 65535));
    if (id == m_names.size()) {
        const auto indexOf = [](std::vector<std::string> &texts, const std::string &text) {
            const auto at = std::find(texts.begin(), texts.end(), text);
            if (at != texts.end())
                return int(at - texts.begin());
            texts.push_back(text);
            return int(texts.size()) - 1;
        };
        m_parts.push_back(Parts{indexOf(m_bands, key.first), indexOf(m_modes, key.second)});
        m_names.push_back(key);
    }
    m_ids.emplace(std::move(key), id);
    return id;
}

BandModeIds::Parts BandModeIds::asked(std::string_view band, std::string_view mode) const
{
    Parts q;
    for (std::size_t i = 0; i < m_bands.size() && q.band < 0; ++i)
        if (m_bands[i] == band)
            q.band = int(i);
    for (std::size_t i = 0; i < m_modes.size() && q.mode < 0; ++i)
        if (m_modes[i] == mode)
            q.mode = int(i);
    return q;
}
