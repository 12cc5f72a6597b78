/*
 * Answers the commands' questions about colours and folders from the settings and the saver on
 * each call, keeping no copy, so a changed setting counts at once.
 */
#include "MaintenanceContext.h"
#include "logbook/LogSaver.h"
#include "settings/Settings.h"
#include "support/Colours.h"

#include <QDir>

QColor MaintenanceContext::errorColour() const
{
    return colours::toQColor(settings.integer(keys::coloursErrorPrompt));
}

QColor MaintenanceContext::windowColour() const
{
    return colours::toQColor(colours::kWindowBackground);
}

QString MaintenanceContext::logsFolder() const
{
    return saver.logsFolder();
}

QString MaintenanceContext::filesFolder() const
{
    return settings.resolvePath(settings.text(keys::directoryFiles));
}
