#pragma once
#include "SoundOutput.h"
#include "SoundTable.h"
#include "support/SoundPlayer.h"

#include <QObject>
#include <QPointer>

class Dialogs;
class Settings;

// Plays the numbered cues and sound files under the master switch
// [Sounds] " Active". A device failure switches sounds off with one message;
// a cue whose file is missing is told once, until its file is there again,
// while a file played by name is told every time it is missing.
class SoundModule : public QObject, public SoundPlayer
{
    Q_OBJECT
public:
    SoundModule(Settings &settings, Dialogs &dialogs, QObject *parent = nullptr);

    // The table back to its defaults in the program's "Sounds" folder, then the settings.
    void loadtable();
    const SoundTable &table() const { return m_table; }
    QString soundsFolder() const;

    // Null plays nothing (tools, tests without audio).
    void setOutput(SoundOutput *output);
    SoundOutput *output() const { return m_output; }

    bool soundsOn() const;
    void setSoundsOn(bool on);

    // Any entry of the table, by its number (the sounds window, a setting).
    void Playsound(int soundeffect);
    void Playsound(SoundCue cue) override { Playsound(int(cue)); }
    void PlaySoundFile(const QString &soundfile);
    void TrytoPlaySoundFile(const QString &soundfile);

signals:
    // A cue's file goes to the sound output.
    void playing(const QString &file);
    // [Sounds] " Active" changed, by any window or by a device failure.
    void soundsSwitched(bool on);

private:
    void deviceFailed();
    QColor errorColour() const;

    Settings &m_settings;
    Dialogs &m_dialogs;
    SoundTable m_table;
    QPointer<SoundOutput> m_output;
};
