#include "ActivityFiles.h"
#include "CaptureFile.h"
#include "GridCsv.h"
#include "Engine.h"
#include "core/TextHelpers.h"
#include "AlertCalls.h"
#include "support/Dialogs.h"

#include <QDir>
#include <QSaveFile>

namespace {
// A table's rows with its column titles in front, as the files hold them.
QList<QStringList> withTitles(const ActivityTableModel &table)
{
    QList<QStringList> rows;
    rows.reserve(table.rows() + 1);
    QStringList titles;
    for (int c = 0; c < table.columnCount(); ++c)
        titles << table.headerData(c, Qt::Horizontal).toString();
    rows << titles;
    for (int r = 0; r < table.rows(); ++r)
        rows << table.row(r);
    return rows;
}
} // namespace

ActivityFiles::ActivityFiles(Engine &engine) : m_engine(engine) {}

QString ActivityFiles::dataFolder() const
{
    return m_engine.resolvePath(m_engine.settings.text(keys::directoryFiles));
}

QString ActivityFiles::dateForFiles() const { return utcdate(m_engine.clock, u'-'); }

QString ActivityFiles::pathFor(const QString &name) const { return QDir(dataFolder()).filePath(name); }

void ActivityFiles::reportError(const QString &path, const QString &error)
{
    m_engine.dialogs.userdialog(QStringLiteral("TAV Log error"), path + QStringLiteral(" ") + error, false,
                                m_engine.errorColour());
}

void ActivityFiles::reportSaved(const QString &path)
{
    m_engine.dialogs.userdialog(path, QStringLiteral("Saved"), false, QColor(Qt::white));
}

bool ActivityFiles::askAndRead(const QString &caption, QList<QStringList> &rows)
{
    const QString path =
        m_engine.dialogs.openFileName(caption, dataFolder(), QStringLiteral("CSV files (*.csv)"));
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
        m_engine.dialogs.userdialog(QStringLiteral("Error"), QStringLiteral("No call selected"), false,
                                    m_engine.errorColour());
        return;
    }
    const capturefile::Result r =
        capturefile::extract(m_engine.band.activity, dataFolder(), call, utcdate(m_engine.clock, u'/'));
    if (!r.ok) {
        m_engine.debug.Debugdisplay(DebugKind::FileOpen, QStringLiteral("UDP"), QStringLiteral("opening") + r.path);
        return;
    }
    reportSaved(r.path);
}

void ActivityFiles::saveActivity()
{
    const QString path = m_engine.dialogs.saveFileName(
        QStringLiteral("Save to file"), pathFor(dateForFiles() + QStringLiteral(" UDP data.csv")),
        QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!gridcsv::savegridascommatext(path, withTitles(m_engine.band.activity), &error))
        reportError(path, error);
}

bool ActivityFiles::loadActivity()
{
    QList<QStringList> rows;
    if (!askAndRead(QStringLiteral("Load from file ?"), rows))
        return false;
    if (!rows.isEmpty() && rows.first().value(0) == u"UTC")
        rows.removeFirst();
    // The table keeps its own maximum: the newest rows of a longer file.
    if (rows.size() > BandActivity::kMaxActivityRows)
        rows = rows.mid(rows.size() - BandActivity::kMaxActivityRows);
    ActivityTableModel &a = m_engine.band.activity;
    a.clear();
    for (const QStringList &row : rows)
        a.appendRow(row);
    return true;
}

void ActivityFiles::saveRecentCalls()
{
    const QString path = pathFor(dateForFiles() + QStringLiteral(" recent calls.csv"));
    QString error;
    if (!gridcsv::savegridascommatext(path, withTitles(m_engine.band.callsHeard), &error))
        reportError(path, error);
    else
        reportSaved(path);
}

bool ActivityFiles::loadRecentCalls()
{
    QList<QStringList> rows;
    if (!askAndRead(QStringLiteral("Load list from file"), rows))
        return false;
    // Merged into the sorted table: calls already there stay as they are.
    ActivityTableModel &t = m_engine.band.callsHeard;
    for (const QStringList &row : rows) {
        const QString call = row.value(0);
        if (call.isEmpty() || call == u"Call" || t.rows() >= SortedListModel::kMaxItems)
            continue;
        int at = 0;
        if (t.findSorted(call, &at) < 0)
            t.insertRowAt(at, row);
    }
    emit m_engine.band.countsChanged();
    return true;
}

void ActivityFiles::saveList(const QStringList &items, const QString &suffix)
{
    const QString path = pathFor(dateForFiles() + suffix);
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
    AlertCalls list;
    if (list.load(pathFor(QStringLiteral("Ingnorecallslist.txt"))))
        m_engine.band.ignoreCalls = list.items();
}

void ActivityFiles::saveIgnoreList()
{
    AlertCalls list;
    list.setItems(m_engine.band.ignoreCalls);
    list.save(pathFor(QStringLiteral("Ingnorecallslist.txt")));
}
