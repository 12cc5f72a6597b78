/*
 * Lets the operator choose the log file of WSJT-X or JTDX and, where possible, opens it as the
 * current log. The choice goes through three stages: it is stored under the program's own setting,
 * then checked, then made current and loaded. The outcome tells the caller how far it got.
 */
#include "ProgramLogPicker.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"
#include "support/Dialogs.h"

#include <QFileInfo>

namespace {
constexpr const char *kFilters[] = {
    "Log files [Log] (*.log)", "Log files [ADIF ] (*.adi)", "Text files (*.txt)",  "All files (*.*)",
    "INI files (*.ini)",       "Sys files (*.sys)",         "Sound files (*.mp3)", "Sound files (*.wav)",
    "Bitmap images (*.bmp)",   "QSL jpg files (*.jpg)",
};
} // namespace

QString ProgramLogPicker::filters(const QString &preselected)
{
    // The dialog opens on the first filter, so the one wanted leads.
    QStringList list;
    for (const char *f : kFilters)
        list << QString::fromLatin1(f);
    // The text must match an entry exactly, including the space in "[ADIF ]". An unknown or empty
    // text gives -1 and leaves the order as it is.
    const qsizetype at = list.indexOf(preselected);
    if (at > 0)
        list.move(at, 0);
    return list.join(QStringLiteral(";;"));
}

ProgramLogPicker::Outcome ProgramLogPicker::pick(ProgramChoice::Program program)
{
    const bool jtdx = program == ProgramChoice::Jtdx;
    const TextKey key = jtdx ? keys::filesJTDXLogfile : keys::filesWSJTLogfile;
    const QString present = m_settings.resolvePath(m_settings.text(key));
    const QString chosen = m_dialogs.openFileName(jtdx ? QStringLiteral("Select JTDX log file ?")
                                                       : QStringLiteral("Select WSJT log file ?"),
                                                  present, filters(QStringLiteral("Log files [ADIF ] (*.adi)")));
    if (chosen.isEmpty())
        return Outcome::Cancelled;
    m_settings.setText(key, chosen);
    // The setting is already stored at this point, so it stays even when the operator keeps
    // unsaved changes. The question is asked only for a file that exists.
    if (!QFileInfo::exists(chosen) || !m_log.mayDropChanges())
        return Outcome::Stored;
    m_settings.setText(keys::filesCurrentLogfile, chosen);
    m_log.setCurrentlogfile(chosen);
    m_log.LoadArray();
    return Outcome::Loaded;
}
