/*
 * Appends one station's rows from the band activity table to a CSV file named after its call.
 * extract picks the path and opens the file, lines builds the text, and the whole block is written
 * at once. Minutes count from the first matching row with a readable time, so each capture starts
 * its own count.
 */
#include "CaptureFile.h"
#include "SafeFileName.h"
#include "BandActivity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace capturefile {
namespace {
int secondsOfDay(const QString &utc)
{
    const QTime t = QTime::fromString(utc.trimmed(), QStringLiteral("HH:mm:ss"));
    // -1 marks an unreadable time, since 0 is midnight.
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1;
}
} // namespace

QString pathFor(const QString &dataFolder, const QString &call)
{
    return QDir(dataFolder).filePath(safeFileStem(call) + QStringLiteral(".csv"));
}

QStringList lines(const ActivityTableModel &activity, const QString &call, const QString &date, bool newFile)
{
    QStringList out;
    int first = -1;
    for (int r = 0; r < activity.rows(); ++r) {
        if (activity.cell(r, actcols::from) != call)
            continue;
        const QString utc = activity.cell(r, actcols::utc);
        const int now = secondsOfDay(utc);
        // The heading waits for the first matching row; without one, only the end line is
        // returned.
        if (out.isEmpty() && newFile) {
            out << QStringLiteral("*** Capture started at ") + date + u' ' + utc;
            out << QStringLiteral("Minutes,dB,UTC,From,To");
        }
        if (first < 0)
            first = now;
        int elapsed = now >= 0 && first >= 0 ? now - first : 0;
        // From 23:59:00 to 00:01:00 is 60 - 86340 = -86280, plus 86400 gives 120 seconds, written
        // as 2.00.
        if (elapsed < 0)
            elapsed += 24 * 3600; // the capture ran past midnight
        out << QString::number(elapsed / 60.0, 'f', 2) + u',' + activity.cell(r, actcols::db).trimmed() + u',' + utc
                   + u',' + call + u',' + activity.cell(r, actcols::to);
    }
    out << QStringLiteral("*** Capture ended");
    return out;
}

Result extract(const ActivityTableModel &activity, const QString &dataFolder, const QString &call,
               const QString &date)
{
    Result r;
    r.path = pathFor(dataFolder, call);
    // Asked before open(), which creates a missing file and would make every file look old.
    const bool newFile = !QFileInfo::exists(r.path);
    QFile file(r.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return r;
    const QStringList text = lines(activity, call, date, newFile);
    // Takes off the end line and, in a new file, the two heading lines: 6 lines are 3 rows.
    r.rows = int(text.size()) - 1 - (newFile && text.size() > 1 ? 2 : 0);
    QByteArray bytes;
    for (const QString &line : text)
        bytes += line.toUtf8() + "\r\n";
    r.ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return r;
}

} // namespace capturefile
