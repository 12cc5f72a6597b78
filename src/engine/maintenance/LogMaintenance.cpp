/*
 * Carries out the menu commands that act on the log as a whole. The helper objects share one
 * context, through which they reach the log, the saver, the dialogs and the two hooks that become
 * Qt signals here. Commands that replace the table first ask the log whether unsaved changes may
 * go, and those that alter rows work directly on the log's table and then ask for edit mode.
 */
#include "LogMaintenance.h"
#include "LogSorter.h"
#include "SubmodeChoice.h"
#include "logbook/LogBook.h"
#include "logbook/LogSaver.h"
#include "support/Dialogs.h"
#include "support/Version.h"

#include <QDir>
#include <QFileInfo>

using namespace logcols;

namespace {
const QString kVersionCaption = QStringLiteral(TAV_CAPTION);
} // namespace

LogMaintenance::LogMaintenance(LogBook &log, LogSaver &saver, LogSearch &search, Settings &settings,
                               Dialogs &dialogs, DebugSink &debug, const Clock &clock, QObject *parent)
    : QObject(parent),
      context{log, saver, settings, dialogs, debug, clock},
      qsl(context),
      appender(context),
      creator(context),
      filter(saver),
      combined(log, search, settings, dialogs),
      csv(context)
{
    // The hooks can be set after the helpers are built because these keep a reference to the
    // context, not a copy. The context must therefore stay declared before them, so that it is
    // built first and destroyed last.
    context.editModeOn = [this] { emit editModeRequested(); };
    context.busy = [this](bool on) { emit busyChanged(on); };
}

bool LogMaintenance::loadALog()
{
    if (!context.log.mayDropChanges())
        return false;
    const QString proposed = QFileInfo(context.log.currentlogfile()).fileName();
    const QString chosen = context.dialogs.openFileName(
        QStringLiteral("Logfile ?"), QDir(context.logsFolder()).filePath(proposed),
        QStringLiteral("ADIF log files (*.adi);;All files (*.*)"));
    if (chosen.isEmpty())
        return false;
    // LoadArray takes no path, so the chosen file has to become the current one before the call.
    context.log.setCurrentlogfile(chosen);
    return context.log.LoadArray() == LogBook::LoadOutcome::Loaded;
}

bool LogMaintenance::reloadLog()
{
    if (!context.log.mayDropChanges())
        return false;
    if (!context.dialogs.userdialog(kVersionCaption, QStringLiteral("Are you sure ?"), false, context.windowColour()))
        return false;
    return context.log.LoadArray() == LogBook::LoadOutcome::Loaded;
}

void LogMaintenance::sortBy(int column, bool fromTitleClick)
{
    if (column < 0 || column >= kColumnCount)
        return;
    m_sortcolumn = column;
    // Passing the record count keeps a spare row below the last record out of the sort.
    logsort::sortgrid(context.log.table(), column, context.log.logcount());
    context.editModeOn();
    // A sort from the menu reorders the table but does not itself mark the log as changed.
    if (fromTitleClick)
        context.log.setLogchanged(true);
}

int LogMaintenance::applySubmode(const SubmodeChoice &choice)
{
    // An incomplete choice ends here, before the operator is asked anything; refusing the question
    // gives the same -1. A result of 0 means the command ran and found no record of that mode.
    if (!choice.submodeaccepted || choice.selectedmode.isEmpty() || choice.selectedsubmode.isEmpty())
        return -1;
    if (!context.dialogs.userdialog(kVersionCaption, QStringLiteral("Are you sure ?"), false, context.windowColour()))
        return -1;
    LogTable &table = context.log.table();
    const std::string mode = choice.selectedmode.toStdString();
    const std::string submode = choice.selectedsubmode.toStdString();
    int adjusted = 0;
    table.beginBulk();
    for (int row = 1; row <= context.log.logcount(); ++row) {
        // The match is exact, including letter case, and a submode already in the row is replaced.
        if (table.cellUtf8(row, colmode) == mode) {
            table.setCellUtf8(row, colsubmode, submode);
            ++adjusted;
        }
    }
    table.endBulk();
    // The log is written at once, after the bulk change is closed and even when no row matched.
    context.saver.writelogtofile();
    context.editModeOn();
    context.dialogs.userdialog(kVersionCaption, QString::number(adjusted) + QStringLiteral(" Records adjusted"), false,
                               context.windowColour());
    return adjusted;
}

bool LogMaintenance::acceptFilter(const LogFilter::Criteria &criteria)
{
    if (filter.accept(criteria, context.clock))
        return true;
    context.dialogs.userdialog(QStringLiteral("Error"), QStringLiteral("No criteria selected"), false,
                               context.errorColour());
    return false;
}

bool LogMaintenance::extractPartOfLog(const std::function<void()> &showFilterModally)
{
    // The call must return only once the window is closed, since the filter's state is read right
    // after it. A filter that was active before and is left untouched by the window still counts,
    // and it is not switched off here after the save.
    showFilterModally();
    if (!filter.active())
        return false;
    return context.saver.saveLogAsAdi();
}

void LogMaintenance::adjustDataElements()
{
    context.editModeOn();
    emit dataElementsRequested();
}
