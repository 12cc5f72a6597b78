#pragma once
#include "sounds/SoundOutput.h"

class QAudioOutput;
class QMediaPlayer;

// Cues played through Qt Multimedia on the system's default output device.
class QtSoundOutput : public SoundOutput
{
    Q_OBJECT
public:
    explicit QtSoundOutput(QObject *parent = nullptr);
    bool play(const QString &file) override;

    // True when the system offers an audio output at all.
    static bool hasDevice();

private:
    QMediaPlayer *m_player = nullptr; // made on the first cue: start-up stays quick
    QAudioOutput *m_audio = nullptr;
};
