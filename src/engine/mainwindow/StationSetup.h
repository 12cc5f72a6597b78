#pragma once
#include "station/ProgramChoice.h"

#include <QList>
#include <QString>

class LogBook;
class Settings;

// What the first start asks of the operator: the station's call, grid and
// power, and which of the station programs' logs to show.
namespace stationsetup {

// A log file that WSJT-X or JTDX keeps in one of its data folders.
struct FoundLog
{
    QString path;                   // absolute
    ProgramChoice::Program program; // whose folder it is in
    QString folder;                 // the data folder's name: "WSJT-X", "JTDX - Rig2"
};

// The `wsjtx_log.adi` files below `home`: in the data folders of WSJT-X and
// JTDX and of their further instances ("WSJT-X - Rig2"), where Linux, Windows
// and macOS keep them. WSJT-X first, each program's default folder before its
// instances.
QList<FoundLog> findStationLogs(const QString &home);

// The program whose log a file chosen by hand is taken to be: JTDX when a
// folder on its path is named after it, else WSJT-X.
ProgramChoice::Program programOfLog(const QString &path);

// The answers as stored (trimmed, upper case), or empty with `error` saying
// what is wrong. An empty grid or power is no error: it leaves the setting.
QString normaliseCall(const QString &text, QString *error);
QString normaliseGrid(const QString &text, QString *error);
QString normalisePower(const QString &text, QString *error);

struct Answers
{
    QString call;
    QString grid;    // empty: unchanged
    QString power;   // empty: unchanged
    QString logFile; // empty: no log chosen
    ProgramChoice::Program program = ProgramChoice::WsjtX;
};

// Normalises the answers in place; false with `error` when one is refused.
bool check(Answers &answers, QString *error);

// Stores checked answers in the settings window's keys. A chosen log becomes
// its program's log and the current log, and is loaded (after the
// unsaved-changes question); true when it was loaded.
bool store(const Answers &answers, Settings &settings, ProgramChoice &program, LogBook &log);

} // namespace stationsetup
