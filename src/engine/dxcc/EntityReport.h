#pragma once
#include <QString>
#include <QStringView>

class CountryFile;
class EntityIndex;

// One line about a call's DXCC entity for the call check:
// "France (F) · CQ 14 · ITU 27 · EU · 5,412 km · 48° · new DXCC".
// Distance and heading are from the station's grid to the entity's (or the
// call's own entry's) place, and left out when the grid is no locator.
// The verdict is left out while the index is still being built. Empty when
// the call has no entity.
QString entityReport(const CountryFile &countries, const EntityIndex *index, QStringView call, QStringView myGrid);
