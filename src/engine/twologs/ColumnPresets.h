#pragma once
#include "settings/SettingsKeyNames.h"

#include <QList>

// The sets of optional columns the two-log window shows after an import.
// Columns are named by the [Columns] key of their column-menu entry, as the
// main window's and the two-log window's column menus name them. Applying a
// preset also resets the remembered column widths and lays the Second log
// out again; that is the window's part.
enum class ColumnPreset { Eqsl, Wwff, ZuzUrur };

enum class PresetColumnState {
    Shown,
    Hidden,
    AsItWas, // the preset leaves the column as the user had it
};

// Every optional column of the column menus, in menu order.
const QList<FlagKey> &optionalColumns();

// What `preset` does with the optional column `column`; Hidden for every
// optional column it does not name.
PresetColumnState presetColumnState(ColumnPreset preset, FlagKey column);

// The optional columns `preset` shows.
QList<FlagKey> presetShownColumns(ColumnPreset preset);
