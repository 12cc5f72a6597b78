#pragma once
#include "core/QsoRecord.h"

#include <QObject>
#include <QString>
#include <functional>

class DebugSink;
class Dialogs;
class LogBook;
class LogTable;
class Settings;

// Writing the log table back to disk: the whole-file rewrite, the "Save ..."
// commands of the main window and the comma-separated export.
class LogSaver : public QObject
{
    Q_OBJECT
public:
    LogSaver(LogBook &log, Settings &settings, Dialogs &dialogs, DebugSink &debug, QObject *parent = nullptr);

    // The log filter decides which records a rewrite keeps; none until the
    // filter window installs one.
    struct LogFilter
    {
        std::function<bool(const QsoRecord &)> accepts;
        QString fileName; // proposed by "Save log as (.adi)" while the filter is on
        bool active() const { return bool(accepts); }
    };
    LogFilter logFilter;

    struct WriteResult
    {
        bool ok = false;
        int written = 0;
        int dropped = 0; // rows marked "D"
        QString error;
    };
    // Rewrites `currentlogfile` (or `path`) from the log table. The file is
    // replaced only once everything was written; a failure leaves the old
    // file whole and says so. A whole table written to `currentlogfile`
    // clears the unsaved-changes flag.
    WriteResult writelogtofile();
    WriteResult writelogtofile(const QString &path);

    // Menu "Save log".
    bool saveLog();
    // Button "Save changes" (SpeedButton2).
    bool saveChanges();
    // Menu "Save log as (.adi)" and "Save log as (.csv)".
    bool saveLogAsAdi();
    bool saveLogAsCsv();

    // Rows of `grid` from the titles on, cells joined by ","; a cell holding
    // a comma, a double quote or a line break is quoted (RFC 4180).
    static bool savegridascsv(const LogTable &grid, const QString &path, QString *error = nullptr);

    QString logsFolder() const;

signals:
    void busyChanged(bool busy);
    // "Save changes" leaves edit mode.
    void editModeOff();

private:
    QColor errorColour() const;
    QColor windowColour() const;
    void reportWriteFailure(const QString &path, const QString &why);

    LogBook &m_log;
    Settings &m_settings;
    Dialogs &m_dialogs;
    DebugSink &m_debug;
};
