/*
 * Sets QSL marks in the log table: by hand for a selected row, in bulk for eQSL uploads, or by
 * matching the details of a received card. A received card is looked up by call and date, and the
 * time then decides between marking the row and offering to rename the card. Changes go straight
 * into the table with the log flagged as changed; saving is left to others.
 */
#include "QslMarker.h"
#include "logbook/LogBook.h"
#include "core/Utf8.h"
#include "settings/Settings.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"

using namespace logcols;

namespace {
const QColor kYellow(Qt::yellow);
const QString kQsl = QStringLiteral("QSL");

QString hhmm(const QString &time)
{
    // Seconds are dropped: "1234" and "123456" both give "12:34".
    return time.left(2) + u':' + time.mid(2, 2);
}
} // namespace

QslMarker::QslMarker(MaintenanceContext &context, QObject *parent) : QObject(parent), m_context(context) {}

const QList<QslMarker::Item> &QslMarker::items()
{
    static const QList<Item> list = {
        {QStringLiteral("Bureau (B)"), QStringLiteral("Bureau (B)"), QStringLiteral("B")},
        {QStringLiteral("Direct (D)"), QStringLiteral("Direct )D)"), QStringLiteral("D")},
        {QStringLiteral("eQSL (E)"), QStringLiteral("eQSL (E)"), QStringLiteral("E")},
        {QStringLiteral("Manager (M)"), QStringLiteral("Manager (M)"), QStringLiteral("M")},
        {QStringLiteral("Picture (P)"), QStringLiteral("Picture (P)"), QStringLiteral("P")},
        {QStringLiteral("Received (Y)"), QStringLiteral("Sent (Y)"), QStringLiteral("Y")},
    };
    return list;
}

bool QslMarker::markqslcell(int selectedrow, int column, const QString &letter)
{
    // Row 0 holds the titles and rows past the record count hold no record, so neither may be
    // marked.
    if (selectedrow <= 0 || selectedrow > m_context.log.logcount()) {
        m_context.dialogs.userdialog(QStringLiteral("TAV Log"), QStringLiteral("No call selected"), false,
                                     m_context.errorColour());
        return false;
    }
    m_context.editModeOn();
    m_context.log.table().setCell(selectedrow, column, letter);
    m_context.log.setLogchanged(true);
    return true;
}

int QslMarker::markAllAsEqslUploaded()
{
    m_context.editModeOn();
    LogTable &table = m_context.log.table();
    int marked = 0;
    table.beginBulk();
    for (int row = 1; row <= m_context.log.logcount(); ++row) {
        // Only empty cells are filled, so a mark set earlier by another route is kept and a second
        // run changes nothing.
        if (table.cellUtf8(row, colqsltx).empty()) {
            table.setCellUtf8(row, colqsltx, "E");
            ++marked;
        }
    }
    table.endBulk();
    // Edit mode is already on by now, but the log counts as changed only if some cell was filled.
    if (marked > 0)
        m_context.log.setLogchanged(true);
    return marked;
}

bool QslMarker::markqslrx(const QString &qslcall, const QString &qsldate, const QString &qsltime,
                          const QString &qsltype)
{
    m_context.busy(true);
    m_callSeen = false;
    bool result = false;
    const LogTable &table = m_context.log.table();
    const std::string call = utf8::fromQString(qslcall);
    const std::string date = utf8::fromQString(qsldate);
    for (int row = 1; row <= m_context.log.logcount(); ++row) {
        if (table.cellUtf8(row, colcall) != call)
            continue;
        // Lets a false result be told apart: the call may be missing from the log altogether, or
        // be there but not on the card's date.
        m_callSeen = true;
        if (table.cellUtf8(row, coldate) != date)
            continue;
        // True from here on means that call and date were found, even if the operator then
        // declines and nothing is marked.
        result = true;
        const QString logTime = table.cell(row, coltime);
        // The times must be equal as text. "1234" against "123400" counts as a difference,
        // although both show as 12:34 in the question.
        if (logTime != qsltime) {
            if (m_context.dialogs.userdialog(QStringLiteral("Difference in QSO times"),
                                             QStringLiteral("Card is ") + hhmm(qsltime) + QStringLiteral(", Log is ") +
                                                 hhmm(logTime),
                                             false, kYellow)) {
                // Turns 2024/03/05 into 2024-03-05, as a slash would separate folders in a file
                // name. The signal carries the log's time, not the card's, and the row gets no
                // mark in this branch.
                QString dashed = qsldate;
                dashed.replace(u'/', u'-');
                emit cardRenameRequested(qslcall, m_context.settings.text(keys::stationMycall), dashed, logTime);
            }
        } else {
            const QString marked = table.cell(row, colqslrx);
            if (marked.isEmpty()) {
                mark(row, qslcall, qsldate, qsltime, qsltype);
            } else if (m_context.dialogs.userdialog(QStringLiteral("QSO marked as ") + marked,
                                                    QStringLiteral("Overwrite entry?"), false, kYellow)) {
                // Logged before the change; mark then adds its own line, so an overwrite leaves
                // two lines in the debug output.
                m_context.debug.Debugdisplay(DebugKind::QslMarked, kQsl,
                                             QStringLiteral("QSO marked as ") + qslcall + u' ' + qsldate + u' ' +
                                                 qsltime + QStringLiteral(" overwritten to ") + qsltype);
                mark(row, qslcall, qsldate, qsltime, qsltype);
            }
        }
        // The first row with this call and date settles the matter, whatever the answer; a later
        // contact on the same day is not tried. Leaving by break rather than return makes sure the
        // busy state is ended below.
        break;
    }
    m_context.busy(false);
    return result;
}

void QslMarker::mark(int row, const QString &call, const QString &date, const QString &time, const QString &qsltype)
{
    // Shared by the first marking and the overwrite. Callers have already checked the row and
    // obtained any consent, so the cell is replaced without a question.
    m_context.editModeOn();
    m_context.log.table().setCell(row, colqslrx, qsltype);
    m_context.log.setLogchanged(true);
    m_context.dialogs.showconfirm(QStringLiteral("Record updated"), 2, kYellow);
    m_context.debug.Debugdisplay(DebugKind::QslMarked, kQsl, call + u' ' + date + u' ' + time + QStringLiteral(" marked as ") + qsltype);
}
