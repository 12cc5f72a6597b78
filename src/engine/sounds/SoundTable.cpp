/*
 * Maps cue numbers to sound file paths. setdefaults() fills the table from the built-in names,
 * then applySettings() lays the configured paths over the entries listed with a [Sounds] key, so
 * they must run in that order. A lookup outside the table gives an empty string, which
 * SoundModule::Playsound reports as a missing file.
 */
#include "SoundTable.h"
#include "settings/Settings.h"

#include <QDir>

namespace {
// The position is the cue number, so a name inserted in the middle would shift those after it:
// ding.mp3 is 11 and alarmcall.mp3 is 45.
constexpr const char *kNames[SoundTable::kEntries] = {
    "connected.mp3", "disconnected.mp3", "busy.mp3", "qtc.mp3", "digipeat.mp3", "sarex.mp3", "page.mp3",
    "dx.mp3", "dupe.mp3", "filesent.mp3", "lan-link.mp3", "ding.mp3", "dx.mp3", "dxqsl.mp3", "worked.mp3",
    "newone.mp3", "bbszappcomplete.mp3", "bbszapp.mp3", "replycq.mp3", "cq.mp3", "callsign.mp3",
    "qsltnx.mp3", "qsl5930.mp3", "cqcontest.mp3", "aprs.mp3", nullptr /* 25: the system's ding */,
    "alert.mp3", "digitalmode.mp3", "spotted.mp3", "70cM.mp3", "2M.mp3", "4M.mp3", "6M.mp3", "10M.mp3",
    "12M.mp3", "15M.mp3", "17M.mp3", "20M.mp3", "30M.mp3", "40M.mp3", "60M.mp3", "80M.mp3", "160M.mp3",
    "band1.mp3", "band2.mp3", "alarmcall.mp3",
};

struct Keyed
{
    SoundCue cue;
    TextKey key;
};
constexpr Keyed kKeys[] = {
    {SoundCue::NewPrefix, keys::soundsNewPx},
    {SoundCue::NewDxcc, keys::soundsNewDxcc},
    {SoundCue::AlertGrid, keys::soundsAlertGrid},
    {SoundCue::CommentNotFound, keys::soundsCommentNotFound},
    {SoundCue::NewGrid, keys::soundsNewGridAlert},
    {SoundCue::CqReply, keys::soundsCQReply},
    {SoundCue::AlertCallCq, keys::soundsLookForCQ},
    {SoundCue::AlertCall, keys::soundsLookFor},
    {SoundCue::AnyDecode, keys::soundsAnyFT8Signal},
};

bool inTable(int n) { return n >= 0 && n < SoundTable::kEntries; }
} // namespace

void SoundTable::setdefaults(const QString &soundsFolder)
{
    const QDir folder(soundsFolder);
    for (int n = 0; n < kEntries; ++n)
        m_files[n] = folder.filePath(defaultName(n));
#ifdef Q_OS_WIN
    // Must come after the loop, which has just put the ding.mp3 fallback in this entry.
    m_files[25] = QStringLiteral("c:\\Windows\\Media\\Ding.wav");
#endif
}

void SoundTable::applySettings(const Settings &settings)
{
    // An empty setting replaces the default too. Playsound() repeats this before looking up a cue,
    // so a path given to setFile() for one of these entries lasts only until then.
    for (const Keyed &k : kKeys)
        m_files[int(k.cue)] = settings.text(k.key);
}

QString SoundTable::file(int soundeffect) const
{
    return inTable(soundeffect) ? m_files[soundeffect] : QString();
}

void SoundTable::setFile(int soundeffect, const QString &path)
{
    if (inTable(soundeffect))
        m_files[soundeffect] = path;
}

QString SoundTable::defaultName(int soundeffect)
{
    if (!inTable(soundeffect))
        return {};
    // Entry 25 is the system's own ding where there is one; elsewhere our ding.
    return QString::fromLatin1(kNames[soundeffect] ? kNames[soundeffect] : "ding.mp3");
}

TextKey SoundTable::settingKey(SoundCue cue)
{
    for (const Keyed &k : kKeys)
        if (k.cue == cue)
            return k.key;
    // Where assertions are compiled out, the caller gets a key with an empty section and name.
    Q_ASSERT_X(false, "SoundTable::settingKey", "a cue without its [Sounds] key");
    return {};
}
