/*
 * Carries out the operator's actions on the entry panel and on selected rows of the log. The panel
 * lives in the link processor and entry() returns a reference to it, so the window's actions and
 * link messages work on the same texts. Actions on a row first check that the selection lies
 * between 1 and logcount(), then change the log and tell the window by signal. Changes of band,
 * mode and power are handed to the link commands.
 */
#include "ManualEntry.h"
#include "QsoLogger.h"
#include "link/LinkCommands.h"
#include "link/LinkProcessor.h"
#include "logbook/LogBook.h"
#include "maintenance/LogMaintenance.h"
#include "station/StationInterface.h"
#include "support/DebugSink.h"
#include "core/LogColumns.h"
#include "core/TextHelpers.h"
#include "maintenance/LogSorter.h"
#include "support/Colours.h"
#include "support/Dialogs.h"

#include <QLocale>

using namespace logcols;

ManualEntry::ManualEntry(const Deps &deps, QObject *parent) : QObject(parent), m(deps)
{
    connect(&m.logger, &QsoLogger::resetManualEntryRequested, this, &ManualEntry::resetmanualentry);
    // Working defaults for two replaceable hooks. The code that calls them tests them first, so an
    // empty one is tolerated.
    sortcolumn = [this] { return m.maintenance.sortcolumn(); };
    sortBy = [this](int column) { logsort::sortgrid(m.log.table(), column, m.log.logcount()); };
}

EntryPanel &ManualEntry::entry()
{
    return m.link.entry;
}

int ManualEntry::currentSortColumn() const
{
    // Without the hook the log is taken to be in date order, so a new entry causes no sorting.
    return sortcolumn ? sortcolumn() : coldate;
}

QColor ManualEntry::windowColour() const
{
    return colours::toQColor(colours::kWindowBackground);
}

bool ManualEntry::SpeedButton6logitClick()
{
    const EntryPanel &e = entry();
    const bool complete = !missingForLog(e).any();
    // Remembered before the table is put in date order, so that the operator's order can be
    // restored after logging. An incomplete entry adds no row and does not need that first sort.
    const int sorted = currentSortColumn();
    // The new row must land at the end in time order.
    if (complete && sorted != coldate && sortBy)
        sortBy(coldate);

    EntryExtras extras;
    if (operatorField)
        extras.operatorName = operatorField();
    // The operator asked: what is wrong with the entry is told every time.
    m.dialogs.clearNotice(QStringLiteral("entry incomplete"));
    m.dialogs.clearNotice(QStringLiteral("frequency entry"));
    const bool logged = m.link.logEntry(extras);

    // Also after "Entry incomplete".
    m.log.currentqso.set(QsoField::freq, QString());
    // Only the orders by call, grid and mode are restored; after a complete entry, any other order
    // gives way to date order.
    if ((sorted == colcall || sorted == colgrid || sorted == colmode) && sortBy) {
        sortBy(sorted);
        emit findFirstRequested();
        emit editModeRequested(true);
    }
    emit rowsChanged();
    return logged;
}

QString ManualEntry::defaultreports(const QString &mode)
{
    // Modes not named in this method, an empty one included, fall through to 599. FT8 and JT65
    // give an empty report, which clears both boxes in applyDefaultReports.
    if (mode == u"SSB" || mode == u"FM" || mode == u"AM")
        return QStringLiteral("59");
    if (mode == u"FT8" || mode == u"JT65")
        return QString();
    if (mode == u"SSTV")
        return QStringLiteral("595");
    return QStringLiteral("599");
}

void ManualEntry::applyDefaultReports()
{
    EntryPanel &e = entry();
    e.rx = e.tx = defaultreports(e.mode);
}

void ManualEntry::resetmanualentry()
{
    EntryPanel &e = entry();
    e.call.clear();
    e.grid.clear();
    e.name.clear();
    e.comments.clear();
    e.iota.clear();
    e.qslR.clear();
    e.qslS.clear();
    // An empty log has no last row to take them from (row 0 holds the titles).
    const int last = m.log.logcount();
    // With no record in the log, band, power and mode keep the texts they had.
    if (last >= 1) {
        const LogTable &table = m.log.table();
        e.band = table.cell(last, colband);
        e.power = table.cell(last, colpower);
        e.mode = table.cell(last, colmode);
    }
    // Has to follow the copy from the last row, since the reports are chosen by the mode set
    // there.
    applyDefaultReports();
    emit entryChanged();
    emit searchBoxesReset(e.band, e.mode);
}

void ManualEntry::clearEntry()
{
    // Empties band, power, mode and reports too, unlike resetmanualentry, which fills them again.
    entry() = EntryPanel{};
    emit entryChanged();
}

void ManualEntry::changeBand(const QString &band)
{
    // Choosing the present value again does nothing; mode and power below follow the same rule.
    if (band != entry().band)
        m.linkCommands.sendBandChange(band);
}

void ManualEntry::changeMode(const QString &mode)
{
    if (mode != entry().mode)
        m.linkCommands.sendModeChange(mode);
}

void ManualEntry::changePower(const QString &power)
{
    if (power != entry().power)
        m.linkCommands.sendPowerChange(power);
}

void ManualEntry::sendDxAlert()
{
    const double mhz = m.station.state().udpfrequency;
    // A frequency of 0 or less gives an empty text; 14.25 gives "14250".
    const QString khz = mhz > 0 ? QString::number(mhz * 1000.0, 'f', QLocale::FloatingPointShortest) : QString();
    m.linkCommands.sendDxAlertFromEntry(khz);
}

bool ManualEntry::deleterecord(int selectedrow)
{
    LogBook &log = m.log;
    // No record selected: the title row is never deleted.
    if (selectedrow < 1 || selectedrow > log.logcount())
        return false;
    m.debug.setlabelcaption(QStringLiteral("LabelDel"), QStringLiteral("D: ") + QString::number(selectedrow));
    // Stays true while the dialog serves events. No return lies between here and the reset, so
    // both answers clear it.
    m_deleting = true;
    // A copy of the raw row, since the table may change while the dialog is open.
    const std::string record(log.table().rawRow(selectedrow));
    const QString call = log.table().cell(selectedrow, colcall);
    bool deleted = false;
    if (m.dialogs.userdialog(QStringLiteral("Delete ") + call, QStringLiteral("Are you sure ?"), false,
                                    windowColour())) {
        // The dialog serves events: a QSO may have been logged or the log
        // reloaded meanwhile, so the record is found again before it goes.
        int row = selectedrow;
        // Usually the record is still in its place. If a new row above moved it from 3 to 4, the
        // search from row 1 finds it at 4; if it is gone, row stays 0 and nothing is deleted. Of
        // identical rows the first one goes.
        if (row > log.logcount() || log.table().rawRow(row) != record) {
            row = 0;
            for (int r = 1; r <= log.logcount() && !row; ++r)
                if (log.table().rawRow(r) == record)
                    row = r;
        }
        deleted = row > 0 && log.deleterow(row);
        if (deleted)
            emit editModeRequested(true);
    }
    m.debug.setlabelcaption(QStringLiteral("LabelDel"), QStringLiteral("D: "));
    m_deleting = false;
    // Sent after a refusal as well, because rows may have changed during the dialog.
    emit rowsChanged();
    return deleted;
}

bool ManualEntry::enterEndTime(int selectedrow)
{
    LogBook &log = m.log;
    if (selectedrow < 1 || selectedrow > log.logcount())
        return false;
    log.table().setCell(selectedrow, coldateoff, utcdate(m.clock, u'/'));
    log.table().setCell(selectedrow, coltimeoff, utchhmm(m.clock));
    // Only a save writes the change: closing must warn until then.
    log.setLogchanged(true);
    emit editModeRequested(true);
    return true;
}

bool ManualEntry::copyGridToQso(int selectedrow, const QString &grid)
{
    LogBook &log = m.log;
    if (selectedrow < 1 || selectedrow > log.logcount())
        return false;
    // The cell takes at most 10 characters of the grid.
    log.table().setCell(selectedrow, colgrid, grid.left(10));
    log.setLogchanged(true);
    emit rowsChanged();
    return true;
}

void ManualEntry::copyCallToEntry(const QString &call)
{
    // The cut at 20 characters matches the room that alertText leaves for a call.
    entry().call = call.left(20).toUpper();
    emit entryChanged();
}

void ManualEntry::copyCommentsToEntry(const QString &comments)
{
    // Taken over whole: EntryLogger::logComplete trims the text and looks for shortcuts in it.
    entry().comments = comments;
    emit entryChanged();
}
