#pragma once
#include <QObject>
#include <QString>

class Settings;

// Which station program's log is in use (WSJT-X or JTDX), chosen by the
// operator in the settings window or automatically from the heartbeat id of
// the program that is running.
class ProgramChoice : public QObject
{
    Q_OBJECT
public:
    enum Program { WsjtX = 0, Jtdx = 1 };
    Q_ENUM(Program)

    explicit ProgramChoice(Settings &settings, QObject *parent = nullptr);

    // "WSJT", "JTDX" or the first characters of the last heartbeat id; the
    // station message debug lines are tagged with it.
    QString stationkind() const { return m_stationkind; }
    // -1 until a program has been chosen in this run.
    int chosen() const { return m_chosen; }

    // The settings window's program choice: the program's log becomes the
    // current log and [Files] "Logfile" remembers the choice. The log itself
    // is not loaded here.
    void chooseprogram(Program program);
    // With [Logbook] " Autoselect" on: follow the program that sends the
    // heartbeat, switching the choice when the other program's log is selected.
    void autoselectprogram(const QString &id);
    // A heartbeat id of JTDX ("JTDX", "JTDX - Rig2").
    static bool isJtdxId(const QString &id) { return id.startsWith(u"JTDX"); }
    // The log file that the program sending with heartbeat id `id` writes
    // itself: [Files] "JTDX logfile" for "JTDX...", "WSJT logfile" for
    // "WSJT..."; empty for any other program.
    QString ownLogfile(const QString &id) const;

signals:
    // The main window shows `stationkind` as its program caption and
    // refreshes its log label; the settings window moves its radio buttons.
    void programChosen(ProgramChoice::Program program, const QString &stationkind, const QString &logfile);

private:
    Settings &m_settings;
    QString m_stationkind;
    int m_chosen = -1;
};
