#pragma once
#include "ScriptedDialogs.h"
#include "settings/Settings.h"
#include <QFile>
#include <QTemporaryDir>

// A program folder of its own with Settings at their defaults.
struct SettingsFixture
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Settings settings{dialogs};

    SettingsFixture()
    {
        settings.setProgramDirectory(dir.path());
        settings.setdefaults();
    }
    QString pd() const { return dir.path() + '/'; }

    void writeFile(const QByteArray &bytes) const
    {
        QFile f(settings.settingsfile());
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QByteArray fileBytes() const
    {
        QFile f(settings.settingsfile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Loads the given file text into freshly defaulted settings.
    bool load(const QByteArray &bytes)
    {
        writeFile(bytes);
        return settings.loadsettings();
    }
};
