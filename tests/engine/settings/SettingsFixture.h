#pragma once
#include "LogFixture.h"

// A program folder of its own with Settings at their defaults, and its
// settings file.
struct SettingsFixture : SettingsFolder
{
    QString pd() const { return dir.path() + '/'; }

    void writeFile(const QByteArray &bytes) const { tavtest::writeFile(settings.settingsfile(), bytes); }
    QByteArray fileBytes() const { return tavtest::readFile(settings.settingsfile()); }
    // Loads the given file text into freshly defaulted settings.
    bool load(const QByteArray &bytes)
    {
        writeFile(bytes);
        return settings.loadsettings();
    }
};
