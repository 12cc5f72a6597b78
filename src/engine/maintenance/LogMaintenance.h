#pragma once
#include "CombinedSearch.h"
#include "CsvImporter.h"
#include "LogAppender.h"
#include "LogFilter.h"
#include "MaintenanceContext.h"
#include "NewLogCreator.h"
#include "QslMarker.h"
#include "core/LogColumns.h"

#include <QObject>
#include <QString>

class LogSearch;
class SubmodeChoice;

// The commands of the "Logs" and "Tools" menus that work on the log as a
// whole: loading, reloading, creating and appending logs, sorting, QSL marks,
// the log filter, the combined search and adding submodes in bulk.
class LogMaintenance : public QObject
{
    Q_OBJECT
public:
    LogMaintenance(LogBook &log, LogSaver &saver, LogSearch &search, Settings &settings, Dialogs &dialogs,
                   DebugSink &debug, const Clock &clock, QObject *parent = nullptr);

    MaintenanceContext context;
    QslMarker qsl;
    LogAppender appender;
    NewLogCreator creator;
    LogFilter filter;
    CombinedSearch combined;
    CsvImporter csv;

    // "Load a log": asks for the file, which becomes `currentlogfile`, and loads it.
    bool loadALog();
    // "Reload log": loads `currentlogfile` again after a question.
    bool reloadLog();

    // The column of the last sort (Date at start).
    int sortcolumn() const { return m_sortcolumn; }
    // The "Sort by" items and a click on a column title; a title click also
    // marks the log changed.
    void sortBy(int column, bool fromTitleClick);

    // "Add submode" once the mode and submode window closed: after a question,
    // every record of the chosen mode gets the chosen submode and the log is
    // written. The number of records adjusted; -1 when nothing was done.
    int applySubmode(const SubmodeChoice &choice);

    // The filter window's OK: false (the operator told) when nothing was chosen.
    bool acceptFilter(const LogFilter::Criteria &criteria);
    // "Extract part of a log": the filter window is shown modally; with a
    // filter set, "Save log as (.adi)" writes only the passing records.
    bool extractPartOfLog(const std::function<void()> &showFilterModally);

    // "Adjust data elements": edit mode on; the data element window takes the table.
    void adjustDataElements();

signals:
    void editModeRequested();
    void busyChanged(bool busy);
    void dataElementsRequested();

private:
    int m_sortcolumn = logcols::coldate;
};
