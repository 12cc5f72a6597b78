#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class ActivityTableModel;

// "Extract and save data from" a call: every band activity row from the call
// appended to the capture file <data folder>/<call>.csv.
namespace capturefile {

struct Result
{
    bool ok = false;
    QString path;
    int rows = 0;
};

// The file's path for a call; the call cannot lead out of the folder.
QString pathFor(const QString &dataFolder, const QString &call);
// The lines for the rows of `call` (header lines only when `newFile`).
QStringList lines(const ActivityTableModel &activity, const QString &call, const QString &date, bool newFile);
// Appends the capture and flushes it before returning.
Result extract(const ActivityTableModel &activity, const QString &dataFolder, const QString &call,
               const QString &date);

} // namespace capturefile
