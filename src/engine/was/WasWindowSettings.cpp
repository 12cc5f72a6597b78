/*
 * Reads and writes the WAS window's settings in one section of an INI file. The constructor sets
 * the colours, and load() passes each field's present value as the fallback, so a key that is
 * absent leaves its field as it was. load() and save() must use the same key names.
 */
#include "WasWindowSettings.h"
#include "settings/IniFile.h"
#include "support/Colours.h"
#include "support/ProgramPaths.h"

namespace {
const QString kSection = QStringLiteral("WAS");
} // namespace

WasWindowSettings::WasWindowSettings()
    : needed(colours::toQColor(colours::kWindowBackground)), heard(Qt::yellow), worked(Qt::green), qsled(Qt::cyan),
      bandColour(Qt::yellow)
{
}

QString WasWindowSettings::pathFor(const QString &programSettingsFile)
{
    return companionSettingsFile(programSettingsFile, QStringLiteral("-WAS.ini"));
}

bool WasWindowSettings::load(const QString &path)
{
    IniFile ini;
    if (!ini.load(path))
        return false;
    // The present colour, turned into the file's integer form, is the fallback for an absent key.
    auto colour = [&ini](const char *key, QColor &c) {
        c = colours::toQColor(ini.readInteger(kSection, QString::fromLatin1(key), colours::fromQColor(c)));
    };
    // The width key alone tells whether a place was stored. No height is kept, so the rectangle is
    // empty to QRect::isEmpty() even with a width; test width() > 0 as save() does.
    if (ini.contains(kSection, u"width"))
        geometry = QRect(ini.readInteger(kSection, u"left", 0), ini.readInteger(kSection, u"Top", 0),
                         ini.readInteger(kSection, u"width", 0), 0);
    band = ini.readString(kSection, u"Band", band).left(10);
    gridFile = ini.readString(kSection, u"State grid data", gridFile);
    cardsFile = ini.readString(kSection, u"State Cards data", cardsFile);
    colour("Default colour", needed);
    colour("Heard colour", heard);
    colour("Worked colour", worked);
    colour("QSLed colour", qsled);
    colour("Band colour", bandColour);
    stayOnTop = ini.readBool(kSection, u"Stay on top", stayOnTop);
    showGrid = ini.readBool(kSection, u"Show grid", showGrid);
    gridWidth = ini.readInteger(kSection, u"Grid width", gridWidth);
    return true;
}

bool WasWindowSettings::save(const QString &path) const
{
    // A first save may find nothing to read, so the result of this load is not looked at.
    IniFile ini;
    ini.load(path); // keys written by others stay
    // With no width known the three geometry keys are left out, and those already in the file keep
    // their values.
    if (geometry.width() > 0) {
        ini.writeInteger(kSection, u"Top", geometry.y());
        ini.writeInteger(kSection, u"left", geometry.x());
        ini.writeInteger(kSection, u"width", geometry.width());
    }
    ini.writeString(kSection, u"Band", band);
    ini.writeString(kSection, u"State grid data", gridFile);
    ini.writeString(kSection, u"State Cards data", cardsFile);
    ini.writeInteger(kSection, u"Default colour", colours::fromQColor(needed));
    ini.writeInteger(kSection, u"Heard colour", colours::fromQColor(heard));
    ini.writeInteger(kSection, u"Worked colour", colours::fromQColor(worked));
    ini.writeInteger(kSection, u"QSLed colour", colours::fromQColor(qsled));
    ini.writeInteger(kSection, u"Band colour", colours::fromQColor(bandColour));
    ini.writeBool(kSection, u"Stay on top", stayOnTop);
    ini.writeBool(kSection, u"Show grid", showGrid);
    ini.writeInteger(kSection, u"Grid width", gridWidth);
    return ini.save(path);
}
