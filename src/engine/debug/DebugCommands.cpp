/*
 * Carries out the debugging window's commands: putting settings back to their defaults, searching
 * the memo text and saving it. The functions keep no state of their own; settings, dialogs and
 * clock come from the caller. saveMemo builds on saveFileName for the name it proposes and reports
 * failures in a dialog.
 */
#include "DebugCommands.h"
#include "core/TextHelpers.h"
#include "settings/Settings.h"
#include "settings/SettingsKeys.h"
#include "support/Colours.h"
#include "support/Dialogs.h"
#include "support/Version.h"

#include <QDir>
#include <QSaveFile>

namespace debugcommands {

namespace {
QColor errorColour(const Settings &settings)
{
    return colours::toQColor(settings.integer(keys::coloursErrorPrompt));
}
} // namespace

bool resetAllSettings(Settings &settings, Dialogs &dialogs)
{
    if (!dialogs.userdialog(QStringLiteral("TAV Cluster v " TAV_CAPTION), QStringLiteral("Are you sure?"),
                            false, QColor(Qt::white)))
        return false;
    settings.setdefaults();
    return true;
}

void resetColourSettings(Settings &settings)
{
    for (const SettingKey &k : settingskeys::all()) {
        if (k.type != SettingType::Colour)
            continue;
        bool ok = false;
        // A default that does not read as a whole number leaves that colour setting as it is.
        const int value = QString::fromLatin1(k.defaultValue).toInt(&ok);
        if (ok)
            settings.setInteger(QString::fromLatin1(k.section), QString::fromLatin1(k.key), value);
    }
}

qsizetype findText(const QString &text, const QString &needle, qsizetype from)
{
    // An empty needle would match at once at any position, so it counts as not found. from may
    // equal the length, which simply finds nothing.
    if (needle.isEmpty() || from < 0 || from > text.size())
        return -1;
    return text.indexOf(needle, from, Qt::CaseInsensitive);
}

QString saveFileName(const Settings &settings, const Clock &clock)
{
    QString call = settings.text(keys::stationMycall);
    // A "/" would be taken for a folder separator: PJ4/K1ABC becomes PJ4-K1ABC.
    call.replace(u'/', u'-');
    return call + u' ' + utcdate(clock, u'-') + QStringLiteral(" Debug.txt");
}

bool saveMemo(const QString &text, Settings &settings, Dialogs &dialogs, const Clock &clock)
{
    if (text.isEmpty()) {
        dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Nothing to save"), false,
                           errorColour(settings));
        return false;
    }
    const QString folder = settings.text(keys::directoryFiles);
    const QString chosen = dialogs.saveFileName(QStringLiteral("Save debug text"),
                                                QDir(folder).filePath(saveFileName(settings, clock)),
                                                QStringLiteral("Text files (*.txt);;All files (*)"));
    // An empty name means the user cancelled, so no message is shown.
    if (chosen.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the chosen one only in commit, so a failed
    // write leaves an existing file as it was. The steps are chained because each needs the one
    // before.
    QSaveFile file(chosen);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Cannot write ") + chosen, false,
                           errorColour(settings));
        return false;
    }
    return true;
}

} // namespace debugcommands
