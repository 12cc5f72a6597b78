/*
 * Turns operator actions into comma-separated texts for the sibling programs, and runs the menu
 * commands that start the editor or import a link log. Actions that change a value first record it
 * in the settings or in the shared LinkProcessor, then send it through the outbox. Because the
 * processor's state is shared, its later status answers carry the same values. The import fills a
 * separate table first and touches the log in memory only once that table is read and
 * mayDropChanges() allows it.
 */
#include "LinkCommands.h"
#include "LinkLogImport.h"
#include "LinkProcessor.h"
#include "LinkStatus.h"
#include "logbook/LogBook.h"
#include "core/LogColumns.h"
#include "core/RowCodec.h"
#include "settings/Settings.h"
#include "support/Dialogs.h"
#include "support/LinkOutbox.h"
#include "support/PlatformOpener.h"
#include "support/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QTimer>

namespace {
// Shortest digits without an exponent: 14.25 gives "14250" and 7.0625 gives "7062.5".
QString khzText(double mhz) { return QString::number(mhz * 1000.0, 'f', QLocale::FloatingPointShortest); }
QString bit(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
} // namespace

// Parts holds references, so the objects behind them must outlive this one.
LinkCommands::LinkCommands(const Parts &parts, QObject *parent) : QObject(parent), m(parts) {}

// The port is looked up at each send, so no copy is kept here. The radio's port is not read this
// way: its messages go straight to the outbox with the processor's radioPort.
void LinkCommands::send(TextKey portKey, const QString &text)
{
    m.outbox.SendUDPMessage(m.settings.text(portKey), text);
}

QColor LinkCommands::errorColour() const
{
    return m.settings.colour(keys::coloursErrorPrompt);
}

// The entry is updated before the send; the processor reads the same band when it answers a status
// message with its "TAVLink,3" line.
void LinkCommands::sendBandChange(const QString &band)
{
    m.processor.entry.band = band;
    send(keys::udpPortLink, QStringLiteral("TAVLink,2,B,") + band);
}

void LinkCommands::sendModeChange(const QString &mode)
{
    m.processor.entry.mode = mode;
    send(keys::udpPortLink, QStringLiteral("TAVLink,2,M,") + mode);
}

void LinkCommands::sendPowerChange(const QString &power)
{
    m.processor.entry.power = power;
    send(keys::udpPortLink, QStringLiteral("TAVLink,2,P,") + power);
}

void LinkCommands::copyCallToLink(const QString &call)
{
    send(keys::udpPortLink, QStringLiteral("TAVLink,2,C,") + call);
}

// This flag and the link one below help decide whether the processor acts on received search
// texts. A received kind 3 message can change both as well.
void LinkCommands::setClusterAutoCheck(bool on)
{
    m.settings.setFlag(keys::logbookAutoCheckCluster, on);
    send(keys::udpPortCluster, QStringLiteral("VOZErurove,3,A,") + bit(on));
}

void LinkCommands::setLinkAutoCheck(bool on)
{
    m.settings.setFlag(keys::logbookAutoCheckLink, on);
    send(keys::udpPortLink, QStringLiteral("TAVLink,3,Z,") + bit(on));
}

// Held in the processor and not written to the settings, unlike the two flags above.
void LinkCommands::setContestAutoCheck(bool on)
{
    m.processor.contestAutoCheck = on;
    send(keys::udpPortContest, QStringLiteral("TAVContest,3,A,") + bit(on));
}

void LinkCommands::sendDxAlertForRow(int row)
{
    const LogTable &table = m.log.table();
    // Row 0 is the heading, so valid rows run from 1 to rowCount() - 1; for others nothing is
    // sent.
    if (row < 1 || row >= table.rowCount())
        return;
    // A cell that is not a number leaves the field empty but keeps its comma, so the comment stays
    // in its place.
    bool ok = false;
    const double mhz = table.cell(row, logcols::colfreq).trimmed().toDouble(&ok);
    const QString freq = ok ? khzText(mhz) : QString();
    send(keys::udpPortCluster, QStringLiteral("TAVLog,4,") + table.cell(row, logcols::colcall) + u',' + freq + u','
                             + table.cell(row, logcols::colcomments));
}

void LinkCommands::sendDxAlertFromEntry(const QString &khzHint)
{
    const EntryPanel &entry = m.processor.entry;
    if (entry.call.isEmpty()) {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Entry incomplete"), false,
                             errorColour());
        return;
    }
    // The answer is sent as typed, with no MHz conversion; a prompt that returns false sends
    // nothing.
    if (!m.dialogs.userprompt(QStringLiteral("Enter frequency?"), khzHint, khzHint, QColor(Qt::white), true))
        return;
    send(keys::udpPortCluster,
         QStringLiteral("TAVLog,4,") + entry.call + u',' + m.dialogs.userresponse() + u',' + entry.comments);
}

void LinkCommands::sendSwlReport(const QString &call, double dialMhz, int which)
{
    // Any value but 2 picks the first message.
    const QString text = m.settings.text(which == 2 ? keys::swlMessage2 : keys::swlMessage1);
    send(keys::udpPortCluster, QStringLiteral("TAVLog,4,") + call + u',' + khzText(dialMhz) + u',' + text);
}

// On and off differ in the letter and in the closing number. The flag lives in the processor,
// where a received kind 5 message also sets it.
void LinkCommands::setWwffAlert(bool on)
{
    m.processor.wwffAlert = on;
    send(keys::udpPortCluster, on ? QStringLiteral("TAVLog,VOZErurove,5,A,73") : QStringLiteral("TAVLog,VOZErurove,5,Q,86"));
}

void LinkCommands::setAutoLogBeacons(bool on)
{
    m.settings.setFlag(keys::autoLogBeacons, on);
    // The same two words answer a HELLO from the radio program in LinkProcessor::replyToHello(),
    // so both places must agree.
    m.outbox.SendUDPMessage(m.processor.radioPort,
                            on ? QStringLiteral("TAVRadio,0,AUTOLOG") : QStringLiteral("TAVRadio,0,ON"));
}

// No status is set here; the processor sets it when a kind 0 message from the sibling arrives.
void LinkCommands::statusBoxClicked(int box)
{
    switch (box) {
    case LinkStatus::Cluster:
        send(keys::udpPortCluster, QStringLiteral("VOZErurove,0,HELLO"));
        break;
    case LinkStatus::Link:
        send(keys::udpPortLink, QStringLiteral("TAVLink,0,HELLO"));
        break;
    case LinkStatus::Radio:
        m.outbox.SendUDPMessage(m.processor.radioPort, QStringLiteral("TAVRadio,0,HELLO"));
        break;
    default:
        break;
    }
}

void LinkCommands::sendOffMessages()
{
    send(keys::udpPortCluster, QStringLiteral("VOZErurove,0,OFF"));
    send(keys::udpPortLink, QStringLiteral("TAVLink,0,OFF"));
    m.outbox.SendUDPMessage(m.processor.radioPort, QStringLiteral("TAVRadio,0,OFF"));
    send(keys::udpPortEditor, QStringLiteral("TAVEditor,0,OFF"));
}

void LinkCommands::editLogWithTavEdit()
{
    const QString logfile = m.log.currentlogfile();
    QString editor = m.settings.text(keys::filesTAVEdit);
    // A relative path counts from the program folder; an empty setting is passed on unchanged.
    if (!editor.isEmpty() && QDir::isRelativePath(editor))
        editor = QDir(m.settings.programdirectory()).filePath(editor);
    m.opener.startProgram(editor, {logfile});
    // The editor needs a moment to open its port; a timer, not a wait.
    QPointer<LinkCommands> self(this);
    // The file name is captured by value, so the editor is told the log that was current at the
    // click, even if another becomes current within the delay.
    QTimer::singleShot(kEditorDelayMs, this, [self, logfile] {
        if (self)
            self->send(keys::udpPortEditor, QStringLiteral("TAVEdit,1,") + logfile);
    });
}

bool LinkCommands::loadTavEdit()
{
    // Unlike editLogWithTavEdit(), this ignores the editor path in the settings and looks in the
    // program folder.
    const QString editor = QDir(m.settings.programdirectory()).filePath(QStringLiteral("TAVEdit.exe"));
    if (!QFileInfo::exists(editor)) {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("Editor does not exist"), false,
                             errorColour());
        return false;
    }
    return m.opener.startProgram(editor, {});
}

bool LinkCommands::loadLinkLogFile()
{
    QString folder = m.settings.text(keys::directoryFiles);
    // An unset folder becomes "Files" in the program folder, and a relative one is placed there
    // too.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        folder = QDir(m.settings.programdirectory()).filePath(folder.isEmpty() ? QStringLiteral("Files") : folder);
    const QString path = m.dialogs.openFileName(QStringLiteral("ZuzUrur log file"), folder,
                                                QStringLiteral("Link logs (*.txt *.csv *.log);;All files (*)"));
    if (path.isEmpty())
        return false;
    return loadLinkLogFile(path);
}

bool LinkCommands::loadLinkLogFile(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("File not found"), false, errorColour());
        return false;
    }
    LogTable imported;
    // A negative result means the file could not be opened; zero records is not an error.
    if (importlinklog(imported, path, true) < 0) {
        m.dialogs.userdialog(QStringLiteral("TAV Log error"), QStringLiteral("File not readable"), false,
                             errorColour());
        return false; // the log in memory stays as it was
    }
    // Asked only after the file has been read, so an unreadable file costs the operator no
    // question about unsaved changes.
    if (!m.log.mayDropChanges())
        return false;
    // Through the log's own row step, so counts and lists follow the new table.
    const int session = m.log.sessioncount();
    // The session count is saved before this call and put back once the rows are in. currentqso
    // carries each record from the imported table into LoadArrayline(), beginning at row 1 below
    // the heading, and is cleared afterwards so that the last record does not linger in it.
    m.log.clearLog();
    for (int row = 1; row < imported.rowCount(); ++row) {
        getqsofromrow(imported, row, m.log.currentqso, m.log.modelist);
        m.log.LoadArrayline();
    }
    m.log.currentqso.clear();
    m.log.setSessioncount(session);
    m.log.setCurrentlogfile(freeAdiName(path));
    // The records are in memory only until a save writes them.
    m.log.setLogchanged(true);
    emit linkLogImported(QStringLiteral("Grids: 0 "), QStringLiteral("QQOs: ") + QString::number(m.log.logcount()));
    return true;
}
