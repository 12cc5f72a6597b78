#pragma once
#include <QString>

class Clock;
class LogBook;
class Settings;

// The line written to "Session stats.txt" at exit and at each session reset.
namespace sessionstats {
QString fileName(const QString &programDirectory);
// The statistics line: date, clock, QSO, grid and prefix counts, session QSOs.
QString line(const Clock &clock, const LogBook &log);
// Appends the line (creating the file with a "created" line); false on a write error.
bool savesessionstats(const Clock &clock, const Settings &settings, const LogBook &log, QString *error = nullptr);
} // namespace sessionstats
