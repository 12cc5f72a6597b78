#pragma once

// Plays the numbered sound cues (a new prefix 3, an alert grid 7, a new grid
// 17, a reply to my CQ 18, a CQ from the alert call 19, the alert call 26,
// any decode 27). The sounds window installs the real player; until then, and
// in tests, cues go to a recorder or nowhere.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void Playsound(int soundNumber) = 0;
};

class NullSoundPlayer final : public SoundPlayer
{
public:
    void Playsound(int) override {}
};
