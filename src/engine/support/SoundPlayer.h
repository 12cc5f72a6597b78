#pragma once
#include "SoundCue.h"

// Plays the sound cues. The sounds window installs the real player; until
// then, and in tests, cues go to a recorder or nowhere.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void Playsound(SoundCue cue) = 0;
};

class NullSoundPlayer final : public SoundPlayer
{
public:
    void Playsound(SoundCue) override {}
};
