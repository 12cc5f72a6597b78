/*
 * Builds the line from the country file's lookup, the geo functions and the entity index, adding
 * the distance, heading and verdict only when their data is at hand.
 */
#include "EntityReport.h"
#include "CountryFile.h"
#include "EntityIndex.h"
#include "Geo.h"

#include <QLocale>
#include <cmath>

QString entityReport(const CountryFile &countries, const EntityIndex *index, QStringView call, QStringView myGrid)
{
    const CallEntity e = countries.lookup(call.trimmed());
    if (!e.valid())
        return {};
    const Entity &entity = countries.entity(e.entity);
    QStringList parts;
    // Name and prefix come from the entity, but zones, continent and place from the looked-up
    // result, which carries the entry's overrides.
    parts << entity.name + QStringLiteral(" (") + entity.prefix + u')' << QStringLiteral("CQ %1").arg(e.cq)
          << QStringLiteral("ITU %1").arg(e.itu) << e.continentText();
    if (const std::optional<geo::LatLon> here = geo::gridCentre(myGrid)) {
        const geo::LatLon there{e.latitude, e.longitude};
        // The English locale groups digits, as in "5,412". A heading of 359.6 rounds to 360, which
        // the remainder turns into 0.
        parts << QLocale(QLocale::English).toString(qlonglong(std::lround(geo::distanceKm(*here, there))))
                     + QStringLiteral(" km")
              << QString::number(std::lround(geo::headingDegrees(*here, there)) % 360) + u'°';
    }
    // While the log's entities are still being counted the line goes without
    // the verdict rather than hold the window up until the count is done.
    if (index && !index->building()) {
        // Band and mode stay empty because only the any and confirmed flags are used.
        const EntityIndex::Worked w = index->worked(e.entity, {}, {});
        parts << (!w.any ? QStringLiteral("new DXCC") : w.confirmed ? QStringLiteral("confirmed") : QStringLiteral("worked"));
    }
    return parts.join(QStringLiteral(" · "));
}
