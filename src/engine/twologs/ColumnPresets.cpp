/*
 * Decides, for an import preset, whether an optional column is shown, hidden or left alone. One
 * list per preset names the shown columns; the state lookup asks that list first, then applies a
 * single exception, and otherwise answers Hidden. Nothing here touches a table or the settings.
 */
#include "ColumnPresets.h"

namespace {
// Both parts have to match, so the same key name in another section is a different column.
bool sameKey(FlagKey a, FlagKey b)
{
    return a.section == b.section && a.key == b.key;
}

bool listed(const QList<FlagKey> &keys, FlagKey column)
{
    for (FlagKey k : keys)
        if (sameKey(k, column))
            return true;
    return false;
}
} // namespace

const QList<FlagKey> &optionalColumns()
{
    static const QList<FlagKey> kColumns{
        keys::columnsPower,      keys::columnsGrid,      keys::columnsIOTA,   keys::columnsName,   keys::columnsQTH,
        keys::columnsComments,   keys::columnsFrequency, keys::columnsMycall, keys::columnsMyGrid, keys::columnsSubmode,
        keys::columnsSatName,    keys::columnsContest,   keys::columnsState,  keys::columnsSig,    keys::columnsSigInfo,
        keys::columnsQSOEndInfo, keys::columnsDebug,
    };
    return kColumns;
}

QList<FlagKey> presetShownColumns(ColumnPreset preset)
{
    switch (preset) {
    case ColumnPreset::Eqsl:
        return {keys::columnsPower, keys::columnsComments, keys::columnsMycall, keys::columnsSig, keys::columnsSigInfo};
    case ColumnPreset::Wwff: return {keys::columnsMycall, keys::columnsSig, keys::columnsSigInfo};
    case ColumnPreset::ZuzUrur: return {keys::columnsPower, keys::columnsComments, keys::columnsMycall};
    }
    // Reached only by a value outside the enum, for which each column comes out Hidden.
    return {};
}

// With Eqsl, columnsPower gives Shown, columnsQTH gives AsItWas and columnsName gives Hidden.
PresetColumnState presetColumnState(ColumnPreset preset, FlagKey column)
{
    if (listed(presetShownColumns(preset), column))
        return PresetColumnState::Shown;
    // An eQSL record's QTH is the sender's own entry: the user decides.
    if (preset == ColumnPreset::Eqsl && sameKey(column, keys::columnsQTH))
        return PresetColumnState::AsItWas;
    return PresetColumnState::Hidden;
}
