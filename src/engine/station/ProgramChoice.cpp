/*
 * Switches the log settings between two station programs, on direct request or by heartbeat id.
 * Both routes end in chooseprogram, which alone writes the settings and emits the signal.
 */
#include "ProgramChoice.h"
#include "settings/Settings.h"

namespace {
constexpr int kStationKindWidth = 10;
constexpr int kIdCharsLookedAt = 10;
} // namespace

ProgramChoice::ProgramChoice(Settings &settings, QObject *parent) : QObject(parent), m_settings(settings) {}

void ProgramChoice::chooseprogram(Program program)
{
    const bool jtdx = program == Jtdx;
    const QString logfile = m_settings.text(jtdx ? keys::filesJTDXLogfile : keys::filesWSJTLogfile);
    m_settings.setText(keys::filesCurrentLogfile, logfile);
    m_stationkind = jtdx ? QStringLiteral("JTDX") : QStringLiteral("WSJT");
    m_settings.setInteger(keys::filesLogfile, int(program));
    m_chosen = int(program);
    m_settings.setText(keys::filesNonContestLogfile, logfile);
    // Emitted last, so slots that read the settings, stationkind() or chosen() find the new choice
    // complete.
    emit programChosen(program, m_stationkind, logfile);
}

void ProgramChoice::autoselectprogram(const QString &id)
{
    if (!m_settings.flag(keys::logbookAutoselect))
        return;
    m_stationkind = id.left(kIdCharsLookedAt).left(4).left(kStationKindWidth);
    // Compared with the stored setting, not m_chosen: if "JTDX - Rig2" arrives while the setting
    // is already 1, only the tag becomes "JTDX" and chosen() can stay -1.
    const int logfile = m_settings.integer(keys::filesLogfile);
    if (logfile == WsjtX && m_stationkind == u"JTDX")
        chooseprogram(Jtdx);
    else if (logfile == Jtdx && m_stationkind == u"WSJT")
        chooseprogram(WsjtX);
}

QString ProgramChoice::ownLogfile(const QString &id) const
{
    // Resolved against the program folder here, whereas chooseprogram passes the path on as the
    // setting spells it.
    if (isJtdxId(id))
        return m_settings.resolvePath(m_settings.text(keys::filesJTDXLogfile));
    if (id.startsWith(u"WSJT"))
        return m_settings.resolvePath(m_settings.text(keys::filesWSJTLogfile));
    return QString();
}
