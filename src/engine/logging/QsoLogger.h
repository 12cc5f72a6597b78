#pragma once
#include <QObject>

class LogBook;
class Settings;

// The last step of every way a QSO is logged (by hand, by the station
// program, over the link): `LogBook::currentqso` becomes the new last row and,
// when it is to be logged for good, is appended to the log file.
class QsoLogger : public QObject
{
    Q_OBJECT
public:
    QsoLogger(LogBook &log, Settings &settings, QObject *parent = nullptr);

    // What logging does to the log table's edit mode: a QSO logged by hand
    // ends editing; one that arrives on its own (the station program, a
    // sibling) leaves the operator editing as before.
    enum class EditMode { End, Keep };
    // A QSO written to the file empties the entry panel, except one the
    // station program logged: the operator may be typing another QSO there.
    enum class Panel { Reset, Leave };
    // false when the append to the log file failed (the row is in the table all the same).
    bool LogFT8QSO(bool logit, EditMode editMode = EditMode::End, Panel panel = Panel::Reset);

signals:
    void resetManualEntryRequested();
    void editModeOff();
    // Run the call search with the call search box, then show the last page.
    void callSearchRequested();
    void lastPageRequested();
    void backupRequested();

private:
    LogBook &m_log;
    Settings &m_settings;
};
