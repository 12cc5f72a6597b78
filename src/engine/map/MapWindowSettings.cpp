/*
 * Loads and saves the map window's settings and decides which picture the window shows. Loading
 * lays the stored keys over the values already in the object, so a key that is missing leaves its
 * default or earlier value. Saving reads the file first and then sets only its own keys.
 */
#include "MapWindowSettings.h"
#include "settings/IniFile.h"
#include "support/ProgramPaths.h"

#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("Maps");
} // namespace

QString MapWindowSettings::pathFor(const QString &programSettingsFile)
{
    return companionSettingsFile(programSettingsFile, QStringLiteral("-map.ini"));
}

bool MapWindowSettings::load(const QString &path)
{
    IniFile ini;
    if (!ini.load(path))
        return false;
    // A size is needed before a stored position counts; a missing left or top falls back to the
    // present geometry.
    if (ini.contains(kSection, u"width") && ini.contains(kSection, u"height")) {
        const QRect r(ini.readInteger(kSection, u"left", geometry.x()), ini.readInteger(kSection, u"Top", geometry.y()),
                      ini.readInteger(kSection, u"width", geometry.width()),
                      ini.readInteger(kSection, u"height", geometry.height()));
        if (r.width() > 0 && r.height() > 0)
            geometry = r;
    }
    mapFile = ini.readString(kSection, u"Map file", mapFile);
    if (mapFile.isEmpty())
        mapFile = kNoMap;
    equirectangular = ini.readBool(kSection, u"Equirectangular", equirectangular);
    showWorked = ini.readBool(kSection, u"Show worked grids", showWorked);
    showHeard = ini.readBool(kSection, u"Show heard grids", showHeard);
    return true;
}

bool MapWindowSettings::save(const QString &path) const
{
    IniFile ini;
    ini.load(path); // keys written by others stay
    // An empty rect means no geometry is known, so whatever the file already holds is left alone.
    if (geometry.width() > 0 && geometry.height() > 0) {
        ini.writeInteger(kSection, u"Top", geometry.y());
        ini.writeInteger(kSection, u"left", geometry.x());
        ini.writeInteger(kSection, u"width", geometry.width());
        ini.writeInteger(kSection, u"height", geometry.height());
    }
    ini.writeString(kSection, u"Map file", mapFile);
    ini.writeBool(kSection, u"Equirectangular", equirectangular);
    ini.writeBool(kSection, u"Show worked grids", showWorked);
    ini.writeBool(kSection, u"Show heard grids", showHeard);
    return ini.save(path);
}

MapSource MapSource::resolve(const MapWindowSettings &s, const QString &worldMap)
{
    // With no map chosen the world map counts as equirectangular whatever the setting says. A
    // chosen file is passed on without a look at whether it exists.
    if (s.mapFile.compare(MapWindowSettings::kNoMap, Qt::CaseInsensitive) == 0) {
        if (QFileInfo(worldMap).isFile())
            return {worldMap, true};
        return {};
    }
    return {s.mapFile, s.equirectangular};
}
