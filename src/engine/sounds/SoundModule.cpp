#include "SoundModule.h"
#include "SoundOutput.h"
#include "settings/Settings.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

SoundModule::SoundModule(Settings &settings, Dialogs &dialogs, QObject *parent)
    : QObject(parent), m_settings(settings), m_dialogs(dialogs)
{
    connect(&m_settings, &Settings::changed, this, [this](const QString &section, const QString &key) {
        if (section.compare(QLatin1String("Sounds"), Qt::CaseInsensitive) != 0)
            return;
        if (key.compare(QLatin1String("Active"), Qt::CaseInsensitive) == 0) {
            // Back on: a device that fails again is reported again.
            if (soundsOn())
                m_dialogs.clearNotice(QStringLiteral("sound card"));
            emit soundsSwitched(soundsOn());
        }
    });
}

QString SoundModule::soundsFolder() const
{
    // The operator's own folder first; an installed program's sounds else.
    const QString own = QDir(m_settings.programdirectory()).filePath(QStringLiteral("Sounds"));
    if (!QFileInfo(own).isDir())
        if (const QString installed = programfolder::installedFile(QStringLiteral("Sounds")); QFileInfo(installed).isDir())
            return installed;
    return own;
}

void SoundModule::loadtable()
{
    m_table.setdefaults(soundsFolder());
    m_table.applySettings(m_settings);
}

void SoundModule::setOutput(SoundOutput *output)
{
    if (m_output)
        disconnect(m_output, nullptr, this, nullptr);
    m_output = output;
    if (m_output)
        connect(m_output, &SoundOutput::failed, this, &SoundModule::deviceFailed);
}

bool SoundModule::soundsOn() const { return m_settings.flag(keys::soundsActive); }

void SoundModule::setSoundsOn(bool on) { m_settings.setFlag(keys::soundsActive, on); }

QColor SoundModule::errorColour() const
{
    return colours::toQColor(m_settings.integer(keys::coloursErrorPrompt));
}

void SoundModule::Playsound(int soundeffect)
{
    if (!soundsOn())
        return;
    // The settings window may have changed a cue's file since the last one.
    m_table.applySettings(m_settings);
    // A number outside the table names no file: reported like a missing one.
    // Cues play while datagrams are handled: a missing file is told once, without waiting.
    const QString file = m_table.file(soundeffect);
    const QString cause = QStringLiteral("sound file %1").arg(soundeffect);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        m_dialogs.notice(cause, QStringLiteral("TAV Log error"),
                         QStringLiteral("Sound File %1 does not exist").arg(soundeffect), errorColour());
        return;
    }
    m_dialogs.clearNotice(cause);
    PlaySoundFile(file);
}

void SoundModule::PlaySoundFile(const QString &soundfile)
{
    if (!soundsOn())
        return;
    if (soundfile.isEmpty() || !QFileInfo::exists(soundfile)) {
        m_dialogs.userdialog(QStringLiteral("Sorry"), QStringLiteral("Sound file does not exits"), false,
                             errorColour());
        return;
    }
    if (!m_output)
        return;
    emit playing(soundfile);
    if (!m_output->play(soundfile))
        deviceFailed();
}

void SoundModule::TrytoPlaySoundFile(const QString &soundfile)
{
    if (!soundsOn()) {
        m_dialogs.userdialog(QStringLiteral("Sorry"), QStringLiteral("Sounds are Inhibited"), false, errorColour());
        return;
    }
    PlaySoundFile(soundfile);
}

void SoundModule::deviceFailed()
{
    // Failures of cues already under way arrive after the first: sounds are
    // off by then, so they stay silent.
    if (!soundsOn())
        return;
    // Off before the notice: later cues must not play or report.
    setSoundsOn(false);
    m_dialogs.notice(QStringLiteral("sound card"), QStringLiteral("Sound card problem"), QString(), errorColour());
}
