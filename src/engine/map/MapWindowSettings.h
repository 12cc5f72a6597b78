#pragma once
#include <QRect>
#include <QString>

// The map window's own settings file: the program's settings file with
// "-map.ini" in place of ".ini", section [Maps].
struct MapWindowSettings
{
    // The map file before one is chosen.
    static inline const QString kNoMap = QStringLiteral("Default.jpg");
    // Shown while no map is chosen: the equirectangular world map of Debian's
    // xplanet-images package.
    static inline const QString kWorldMap = QStringLiteral("/usr/share/xplanet/images/earth.jpg");

    QRect geometry; // an empty rect keeps the window's own
    QString mapFile = kNoMap;
    bool equirectangular = false; // the chosen map spans the world edge to edge
    bool showWorked = true;
    bool showHeard = false;

    static QString pathFor(const QString &programSettingsFile);
    // A missing file keeps the values as they are; false only when it cannot be read.
    bool load(const QString &path);
    // The whole file is replaced or left as it was.
    bool save(const QString &path) const;
};

// The picture a map window shows for a map file, and whether grids can be
// drawn on it: the world map while none is chosen (empty when that is not
// installed), else the chosen file, equirectangular as marked.
struct MapSource
{
    QString picture;
    bool equirectangular = false;

    static MapSource resolve(const MapWindowSettings &s, const QString &worldMap = MapWindowSettings::kWorldMap);
};
