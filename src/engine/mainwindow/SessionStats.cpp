/*
 * Builds one line of session statistics and adds it to a text file below the program folder.
 * Adding means reading the whole file, appending in memory and writing everything back through
 * QSaveFile, so a failed write leaves the old file in place.
 */
#include "SessionStats.h"
#include "logbook/LogBook.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "support/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace sessionstats {

QString fileName(const QString &programDirectory)
{
    return QDir(programDirectory).filePath(QStringLiteral("Files/Session stats.txt"));
}

QString line(const Clock &clock, const LogBook &log)
{
    return utcdate(clock, u'-') + QStringLiteral(", UTC:") + utctime(clock) + QStringLiteral(", ") + log.qsoCountText() +
           QStringLiteral(", ") + log.gridCountText() + QStringLiteral(", ") + log.prefixCountText() +
           QStringLiteral(", Session Qsos: ") + QString::number(log.sessioncount());
}

bool savesessionstats(const Clock &clock, const Settings &settings, const LogBook &log, QString *error)
{
    // With the setting off nothing is written, and that counts as success.
    if (!settings.flag(keys::controlsSaveSessionStats))
        return true;
    const QString path = fileName(settings.programdirectory());
    QByteArray text;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            if (error)
                *error = existing.errorString();
            // Ends here when the old text cannot be read; going on would replace the earlier lines
            // with just the new one.
            return false;
        }
        text = existing.readAll();
        existing.close();
        // A last line without its newline would otherwise run into the new one.
        if (!text.isEmpty() && !text.endsWith('\n'))
            text.append('\n');
    } else {
        text = (utcdate(clock, u'-') + QStringLiteral(", created\n")).toUtf8();
    }
    text.append((line(clock, log) + u'\n').toUtf8());

    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    // The target is replaced only by commit, so its result counts as much as that of the write.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace sessionstats
