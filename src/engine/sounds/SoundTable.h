#pragma once
#include "settings/SettingsKeyNames.h"
#include "support/SoundCue.h"

#include <QString>
#include <array>

class Settings;

// The numbered sound files that cues play. Every entry starts as a default
// file in the sounds folder; the eight entries that have settings follow them.
class SoundTable
{
public:
    static constexpr int kEntries = 46;

    // Empties every entry and sets the defaults below `soundsFolder`.
    void setdefaults(const QString &soundsFolder);
    // The cues' entries from their [Sounds] settings.
    void applySettings(const Settings &settings);

    // Empty for a number outside the table.
    QString file(int soundeffect) const;
    void setFile(int soundeffect, const QString &path);

    static QString defaultName(int soundeffect);
    // The [Sounds] key that holds a cue's file.
    static TextKey settingKey(SoundCue cue);

private:
    std::array<QString, kEntries> m_files;
};
