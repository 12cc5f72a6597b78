#pragma once
#include <QColor>
#include <QString>

class Clock;
class Dialogs;
class Settings;

// The commands of the test and debugging window that act on settings, text
// and files; the window binds its menus to them.
namespace debugcommands {

// After the question, every setting back to its built-in default.
bool resetAllSettings(Settings &settings, Dialogs &dialogs);
// Every colour setting back to its built-in default.
void resetColourSettings(Settings &settings);

// Where `needle` next occurs in `text` at or after `from`, case-insensitive; -1 when nowhere.
qsizetype findText(const QString &text, const QString &needle, qsizetype from);

// own call ("/" as "-") + " " + date + " Debug.txt"
QString saveFileName(const Settings &settings, const Clock &clock);
// Asks where to save the memo's text and writes it whole; false when there
// was nothing to save, the user cancelled or the file could not be written.
bool saveMemo(const QString &text, Settings &settings, Dialogs &dialogs, const Clock &clock);

} // namespace debugcommands
