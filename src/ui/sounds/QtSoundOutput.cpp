#include "QtSoundOutput.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

QtSoundOutput::QtSoundOutput(QObject *parent) : SoundOutput(parent) {}

bool QtSoundOutput::hasDevice()
{
    // TAVLOG_NO_AUDIO lets a test run as on a machine without a sound card.
    if (qEnvironmentVariableIsSet("TAVLOG_NO_AUDIO"))
        return false;
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool QtSoundOutput::play(const QString &file)
{
    // Without a device the player would run through the file without a word:
    // that is a failure here.
    if (!hasDevice())
        return false;
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_audio = new QAudioOutput(this);
        m_player->setAudioOutput(m_audio);
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString &text) { emit failed(text); });
    }
    // Automatic device selection: whatever the system's default is now.
    m_audio->setDevice(QMediaDevices::defaultAudioOutput());
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play();
    return true;
}
