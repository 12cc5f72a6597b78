/*
 * Copies the records of another ADIF file into the open log as new rows. The file dialog's choice
 * goes to appendFrom, which skips the header, strips line ends, brings the text to UTF-8 and
 * parses it through the log's shared currentqso. The set of lines already taken belongs to the
 * object, so it also holds back repeats across several files.
 */
#include "LogAppender.h"
#include "core/AdifReader.h"
#include "core/Utf8.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kAdifFilter = QStringLiteral("ADIF log files (*.adi);;All files (*.*)");

bool holdsEndOfHeader(const QByteArray &line)
{
    return line.toUpper().contains("<EOH>");
}

bool blank(const QByteArray &line)
{
    return line.trimmed().isEmpty();
}
} // namespace

int LogAppender::appendALog()
{
    const QString chosen = m_context.dialogs.openFileName(QStringLiteral("Append from which Logfile ?"),
                                                          m_context.logsFolder(), kAdifFilter);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return -1;
    return appendFrom(chosen);
}

int LogAppender::appendFrom(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_context.dialogs.userdialog(QStringLiteral("TAV Log error"), path + QStringLiteral(": ") + file.errorString(),
                                     false, m_context.errorColour());
        return -1;
    }
    m_context.busy(true);
    LogBook &log = m_context.log;
    const AdifReadOptions options{m_context.settings.flag(keys::logPageIgnoreSeconds)};
    int added = 0;
    bool inHeader = true;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (inHeader) {
            // The line with the marker still counts as header, so records are read from the next
            // line on. A file without the marker adds no rows and returns 0.
            inHeader = !holdsEndOfHeader(line);
            continue;
        }
        if (blank(line))
            continue;
        std::string text(line.constData(), std::size_t(line.size()));
        // Read as a load reads: text that is not UTF-8 is Latin-1.
        if (!utf8::isValid(text))
            text = utf8::fromLatin1(text);
        // The comparison is on the whole converted text. Since line ends are already gone, the
        // same record from a CRLF and an LF file counts once, but one differing space makes it a
        // new record.
        if (!m_seen.insert(text).second)
            continue;
        // One line is one whole record; lines are not joined.
        log.currentqso.clear();
        parseadifline(text, log.currentqso, options);
        log.LoadArrayline();
        ++added;
    }
    if (added > 0)
        log.setLogchanged(true); // the file does not hold them until a save
    m_context.editModeOn();
    m_context.busy(false);
    return added;
}
