#include "QsoLogger.h"
#include "logbook/LogBook.h"
#include "settings/Settings.h"

QsoLogger::QsoLogger(LogBook &log, Settings &settings, QObject *parent)
    : QObject(parent), m_log(log), m_settings(settings)
{
}

bool QsoLogger::LogFT8QSO(bool logit, EditMode editMode, Panel panel)
{
    m_log.applyOwnSig(m_log.currentqso);
    m_log.LoadArrayline();
    bool written = true;
    if (logit) {
        written = m_log.appendqsotofile();
        if (panel == Panel::Reset)
            emit resetManualEntryRequested();
    }
    if (editMode == EditMode::End)
        emit editModeOff();
    emit callSearchRequested();
    emit lastPageRequested();
    if (m_settings.flag(keys::logbookAutobackupEachQSO))
        emit backupRequested();
    return written;
}
