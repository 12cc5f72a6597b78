/*
 * Creates a log file holding only the ADIF header lines and makes it the current log. The dialog's
 * choice goes to createAt, which fixes the extension, refuses an existing file and writes the
 * header through to the disk. The log's path and the stored setting change only after all of that
 * has worked; on failure the earlier path is set again.
 */
#include "NewLogCreator.h"
#include "core/AdifWriter.h"
#include "logbook/LogBook.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "support/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
const QString kAdifFilter = QStringLiteral("ADIF log files (*.adi);;All files (*.*)");

QString withAdiExtension(const QString &path)
{
    const QFileInfo info(path);
    // Only the last suffix is replaced: "log" and "log.txt" both become "log.adi", and
    // "my.old.txt" becomes "my.old.adi". The dialog's answer may thus differ from the file
    // created, so the existence test has to use the result.
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return QDir(info.path()).filePath(base + QStringLiteral(".adi"));
}
} // namespace

bool NewLogCreator::createNewLog()
{
    const QString proposed = m_context.settings.text(keys::stationMycall) + QStringLiteral(".adi");
    const QString chosen = m_context.dialogs.saveFileName(QStringLiteral("Create new log ?"),
                                                          QDir(m_context.logsFolder()).filePath(proposed), kAdifFilter);
    if (chosen.isEmpty())
        return false;
    return createAt(chosen);
}

bool NewLogCreator::createAt(const QString &path)
{
    LogBook &log = m_context.log;
    const QString remembered = log.currentlogfile();
    const QString target = withAdiExtension(path);
    // NewOnly: a file that appears between a check and the creation is not overwritten either.
    QFile file(target);
    if (QFileInfo::exists(target) || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // Asked again because the open may have failed on a file that appeared after the first
        // test; this picks the right message.
        const bool exists = QFileInfo::exists(target);
        m_context.dialogs.userdialog(QStringLiteral("TAV Log error"),
                                     exists ? QStringLiteral("That file exists")
                                            : target + QStringLiteral(": ") + file.errorString(),
                                     false, m_context.errorColour());
        log.setCurrentlogfile(remembered);
        return false;
    }
    std::string text;
    for (const std::string &header : adifwriter::headerLines(utcdate(m_context.clock, u'/').toStdString()))
        text.append(header).append(adifwriter::kLineEnd);
    // Each step runs only if the one before succeeded: all bytes accepted, then Qt's buffer handed
    // to the system.
    bool ok = file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.flush();
#ifdef Q_OS_UNIX
    // Asks the system to put the data on the disk; it needs the handle, so it must come before the
    // close.
    ok = ok && ::fsync(file.handle()) == 0;
#endif
    file.close();
    if (!ok) {
        m_context.dialogs.userdialog(QStringLiteral("TAV Log error"),
                                     target + QStringLiteral(": ") + file.errorString(), false,
                                     m_context.errorColour());
        log.setCurrentlogfile(remembered);
        return false;
    }
    log.setCurrentlogfile(target);
    m_context.settings.setText(keys::filesCurrentLogfile, target);
    return true;
}
