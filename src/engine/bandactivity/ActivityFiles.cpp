/*
 * Moves the band activity tables, the plain lists and the ignore list between memory and files in
 * the data folder. A table load asks for a file and reads it into rows before any table is
 * changed; a table save puts a title line in front of the rows and hands them to gridcsv. Offered
 * names are built from the current date and pathFor(). Cancelling a dialog ends a command without
 * a message, while a failed read or write of a table goes to reportError().
 */
#include "ActivityFiles.h"
#include "CaptureFile.h"
#include "GridCsv.h"
#include "BandActivity.h"
#include "core/TextHelpers.h"
#include "AlertCalls.h"
#include "settings/Settings.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "support/ProgramPaths.h"

#include <QDir>
#include <QSaveFile>

namespace {
// A table's first `columns` columns with their titles in front, as the files hold them.
QList<QStringList> withTitles(const ActivityTableModel &table, int columns)
{
    QList<QStringList> rows;
    rows.reserve(table.rows() + 1);
    QStringList titles;
    for (int c = 0; c < columns; ++c)
        titles << table.headerData(c, Qt::Horizontal).toString();
    rows << titles;
    // row() works out Min and Sec as of now, so a saved heard table holds the ages at the moment
    // of saving.
    for (int r = 0; r < table.rows(); ++r)
        rows << table.row(r).mid(0, columns);
    return rows;
}

// The program column only when a row names its program: with one station
// program the file stays as it always was. The entity columns belong to the
// session that judged the decodes: they are never saved.
int activityColumns(const ActivityTableModel &activity)
{
    for (int r = 0; r < activity.rows(); ++r)
        if (!activity.cell(r, actcols::rig).isEmpty())
            return actcols::rig + 1;
    return actcols::rig;
}
} // namespace

ActivityFiles::ActivityFiles(const Deps &deps) : m(deps) {}

QColor ActivityFiles::errorColour() const
{
    return m.settings.colour(keys::coloursErrorPrompt);
}

QString ActivityFiles::dataFolder() const
{
    return resolveProgramPath(m.settings.programdirectory(), m.settings.text(keys::directoryFiles));
}

QString ActivityFiles::dateForFiles() const { return utcdate(m.clock, u'-'); }

QString ActivityFiles::pathFor(const QString &name) const { return QDir(dataFolder()).filePath(name); }

void ActivityFiles::reportError(const QString &path, const QString &error)
{
    m.dialogs.userdialog(QStringLiteral("TAV Log error"), path + QStringLiteral(" ") + error, false,
                                errorColour());
}

void ActivityFiles::reportSaved(const QString &path)
{
    m.dialogs.userdialog(path, QStringLiteral("Saved"), false, QColor(Qt::white));
}

// False covers both cancelling and a failed read, so callers simply stop; reportError() has
// already told the second case.
bool ActivityFiles::askAndRead(const QString &caption, QList<QStringList> &rows)
{
    const QString path =
        m.dialogs.openFileName(caption, dataFolder(), QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return false;
    QString error;
    if (!gridcsv::loadgridfromcsv(path, rows, &error)) {
        reportError(path, error);
        return false;
    }
    return true;
}

void ActivityFiles::extractAndSave(const QString &call)
{
    if (call.isEmpty()) {
        m.dialogs.userdialog(QStringLiteral("Error"), QStringLiteral("No call selected"), false,
                                    errorColour());
        return;
    }
    const capturefile::Result r =
        capturefile::extract(m.band.activity, dataFolder(), call, utcdate(m.clock, u'/'));
    // This failure goes to the debug sink instead of a dialog.
    if (!r.ok) {
        m.debug.Debugdisplay(DebugKind::FileOpen, QStringLiteral("UDP"), QStringLiteral("opening") + r.path);
        return;
    }
    reportSaved(r.path);
}

void ActivityFiles::saveActivity()
{
    const QString path = m.dialogs.saveFileName(
        QStringLiteral("Save to file"), pathFor(dateForFiles() + QStringLiteral(" UDP data.csv")),
        QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!gridcsv::savegridascommatext(path, withTitles(m.band.activity, activityColumns(m.band.activity)), &error))
        reportError(path, error);
}

bool ActivityFiles::loadActivity()
{
    QList<QStringList> rows;
    if (!askAndRead(QStringLiteral("Load from file ?"), rows))
        return false;
    // A file from saveActivity() starts with the titles, recognised by "UTC" in the first cell.
    // Left in, that line would be loaded as a decode.
    if (!rows.isEmpty() && rows.first().value(0) == u"UTC")
        rows.removeFirst();
    // The table keeps its own maximum: the newest rows of a longer file.
    if (rows.size() > BandActivity::kMaxActivityRows)
        rows = rows.mid(rows.size() - BandActivity::kMaxActivityRows);
    ActivityTableModel &a = m.band.activity;
    // Clearing waits until the file has been read, so a cancelled or failed load keeps the present
    // rows. appendRow() pads shorter rows, so files without the program column fit too.
    a.clear();
    for (const QStringList &row : rows)
        a.appendRow(row);
    return true;
}

void ActivityFiles::saveRecentCalls()
{
    const QString path = pathFor(dateForFiles() + QStringLiteral(" recent calls.csv"));
    QString error;
    if (!gridcsv::savegridascommatext(path, withTitles(m.band.callsHeard, callcols::entity), &error))
        reportError(path, error);
    else
        reportSaved(path);
}

bool ActivityFiles::loadRecentCalls()
{
    QList<QStringList> rows;
    if (!askAndRead(QStringLiteral("Load list from file"), rows))
        return false;
    // Merged rather than replaced: a call already in the table keeps its row, and the title line
    // is skipped there by its "Call" cell.
    m.band.mergeCallsHeard(rows);
    return true;
}

void ActivityFiles::saveList(const QStringList &items, const QString &suffix)
{
    const QString path = pathFor(dateForFiles() + suffix);
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failure leaves
    // an earlier list of the same name intact. A write that fails makes commit() return false,
    // which is why the loop needs no checks.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (ok) {
        for (const QString &item : items)
            file.write(item.toUtf8() + '\n');
        ok = file.commit();
    }
    if (ok)
        reportSaved(path);
    else
        reportError(path, file.errorString());
}

void ActivityFiles::loadIgnoreList()
{
    // AlertCalls is borrowed for its file format: trimmed, upper-case entries of at most 20
    // characters. Without a readable file the current ignore list stays.
    AlertCalls list;
    if (list.load(pathFor(QStringLiteral("Ingnorecallslist.txt"))))
        m.band.ignoreCalls = list.items();
}

void ActivityFiles::saveIgnoreList()
{
    AlertCalls list;
    list.setItems(m.band.ignoreCalls);
    // An empty ignore list removes the file.
    list.save(pathFor(QStringLiteral("Ingnorecallslist.txt")));
}
