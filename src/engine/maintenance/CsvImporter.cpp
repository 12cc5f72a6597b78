/*
 * Replaces the log table with the records of a comma-separated file by turning each line into ADIF
 * text and running it through the ADIF parser. `importCsv` picks the file, `importFrom` settles
 * everything that can still cancel before `readInto` clears the table, and then points the log at
 * the `.adi` target and marks it changed. Each record passes through the shared `currentqso`,
 * which is left empty at the end.
 */
#include "CsvImporter.h"
#include "core/AdifReader.h"
#include "core/CsvText.h"
#include "core/Utf8.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/DebugSink.h"
#include "support/ProgramPaths.h"
#include "support/Dialogs.h"
#include "support/Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kCsvFilter = QStringLiteral("CSV files (*.csv);;All files (*.*)");

QString lineText(QByteArray line)
{
    // Takes off both characters of a Windows line end, so "a,b\r\n" becomes "a,b" and the last
    // column carries no stray carriage return.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const std::string text(line.constData(), std::size_t(line.size()));
    // Read as a load reads: text that is not UTF-8 is Latin-1.
    return utf8::isValid(text) ? QString::fromUtf8(line) : QString::fromLatin1(line);
}
} // namespace

int CsvImporter::importCsv(Format format)
{
    const QString chosen = m_context.dialogs.openFileName(QStringLiteral("Import file ?"), m_context.logsFolder(),
                                                          kCsvFilter);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return -1;
    return importFrom(chosen, format);
}

QString CsvImporter::targetFor(const QString &imported)
{
    const QFileInfo info(imported);
    // Only the last suffix is replaced: "log.2024.csv" gives "log.2024.adi" in the same folder.
    const QString target = QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".adi"));
    if (!QFileInfo::exists(target))
        return target;
    const QString chosen = m_context.dialogs.saveFileName(QStringLiteral("Save imported log as ?"),
                                                          freeAdiName(imported), QStringLiteral("ADIF log files (*.adi)"));
    if (chosen.isEmpty())
        return {};
    // A name picked in the dialog is tested again, because the import takes no name that is in
    // use; the empty result makes `importFrom` stop before the table is cleared.
    if (QFileInfo::exists(chosen)) {
        m_context.dialogs.userdialog(QStringLiteral("TAV Log error"), chosen + QStringLiteral(" already exists"), false,
                                     m_context.errorColour());
        return {};
    }
    return chosen;
}

int CsvImporter::importFrom(const QString &path, Format format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_context.dialogs.userdialog(QStringLiteral("TAV Log error"), path + QStringLiteral(": ") + file.errorString(),
                                     false, m_context.errorColour());
        return -1;
    }
    const QString target = targetFor(path);
    LogBook &log = m_context.log;
    // Last point of return with the old rows still in the table. The target comes first, so an
    // operator who cancels there is not asked about unsaved changes.
    if (target.isEmpty() || !log.mayDropChanges())
        return -1;

    m_context.busy(true);
    const int read = readInto(file, format);
    log.currentqso.clear();
    log.setCurrentlogfile(target);
    m_context.settings.setText(keys::filesCurrentLogfile, target);
    log.setLogchanged(true); // no file holds them until a save
    m_context.editModeOn();
    m_context.busy(false);
    m_context.dialogs.userdialog(QStringLiteral(TAV_CAPTION), QStringLiteral("Import completed"), false,
                                 m_context.windowColour());
    return read;
}

int CsvImporter::readInto(QIODevice &file, Format format)
{
    LogBook &log = m_context.log;
    QString headerLine;
    if (format == Format::Csv) {
        headerLine = lineText(file.readLine());
    } else {
        // No line is consumed here, so the file's first line is already a record.
        headerLine = csvtext::wsjtLogHeader().join(u',');
    }
    m_context.debug.Debugdisplay(DebugKind::ImportNote, QStringLiteral("CSVhdr"), headerLine.toLower());
    const QStringList header = csvtext::headerNames(headerLine);

    log.clearLog();
    const AdifReadOptions options{m_context.settings.flag(keys::logPageIgnoreSeconds)};
    bool toldTooMany = false;
    int read = 0;
    while (!file.atEnd()) {
        const QString line = lineText(file.readLine());
        // Blank lines add no row and are not counted: a header, three records and an empty line
        // return 3.
        if (line.trimmed().isEmpty())
            continue;
        const csvtext::Split split = csvtext::splitcsv(line);
        if (split.tooMany && !toldTooMany) {
            // Once per file: a file of long lines would ask at every line.
            toldTooMany = true;
            m_context.dialogs.userdialog(QStringLiteral("Error in File"), QStringLiteral("Too many data elements"),
                                         false, m_context.errorColour());
        }
        QStringList badFrequencies;
        const std::string adif = csvtext::csvtoadif(header, split.values, &badFrequencies);
        for (const QString &freq : badFrequencies)
            m_context.debug.Debugdisplay(DebugKind::ImportNote, QStringLiteral("Freq"),
                                         QStringLiteral("Bad freq in log ") + freq);
        // `currentqso` is reused for each line; without this, a field absent from the line could
        // keep the previous record's value.
        log.currentqso.clear();
        parseadifline(adif, log.currentqso, options);
        log.LoadArrayline();
        ++read;
    }
    log.currentqso.clear();
    return read;
}
