#pragma once
#include "CountryFile.h"
#include "core/BandModeIds.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LogTable;

// The DXCC entities of a log table, worked and confirmed, by band and mode,
// kept in step with every change of the table like the call index.
// A QSO is confirmed when its "R" holds one of the QSL route letters or its
// record keeps LOTW_QSL_RCVD "Y".
class EntityIndex : public QObject
{
    Q_OBJECT
public:
    // A big log is counted in slices between events. They are shorter than
    // the call index's, which is built at the same time: one slice of each
    // may run before the window gets its turn.
    static constexpr int kSliceMs = 5;
    EntityIndex(const LogTable &table, const CountryFile &countries, QObject *parent = nullptr,
                int sliceRows = std::numeric_limits<int>::max());

    struct Worked
    {
        bool any = false;
        bool onBand = false;
        bool inMode = false;
        bool confirmed = false; // some QSO with the entity is confirmed
    };
    Worked worked(int entity, std::string_view band, std::string_view mode) const;

    // Entities worked and confirmed: all bands first (band empty), then each band by wavelength.
    struct BandTotal
    {
        QString band;
        int worked = 0;
        int confirmed = 0;
    };
    std::vector<BandTotal> totals() const;

    // The entity of a table row (-1: none).
    int entityOfRow(int row) const;

    // Builds the whole index again (the table or the country file changed).
    void rebuild();
    bool building() const { return m_building; }

    // True for the route letters and "Y" in "R", or LOTW_QSL_RCVD "Y" in the extras.
    static bool confirmedRow(std::string_view qslReceived, std::string_view extras);

signals:
    void buildingChanged(bool building);
    // The counts changed (a row came, went or changed, a build ended).
    void changed();

private:
    struct RowKey
    {
        std::int16_t entity = -1;
        std::uint16_t bm = 0;
        bool confirmed = false;
    };
    struct Count
    {
        std::uint16_t bm = 0;
        int worked = 0;
        int confirmed = 0;
    };
    RowKey readRow(int row);
    void count(const RowKey &key, int sign);
    void addRows(int first, int last);
    void buildSlice(int rows, int ms);
    void continueBuild(int generation);
    void ensureBuilt() const;
    void onAboutToReset();
    void onAppended(int first, int last);
    void onRemoved(int first, int last);
    void onChanged(int first, int last);

    const LogTable &m_table;
    const CountryFile &m_countries;
    std::vector<RowKey> m_rows; // by table row; [0] the title row
    std::vector<std::vector<Count>> m_counts; // by entity
    BandModeIds m_bandModes;
    bool m_building = false;
    bool m_resetting = false;
    int m_generation = 0;
    int m_sliceRows;
};
