/*
 * Handles the texts that sibling programs send over the LAN link and answers them.
 * PRocessmessage() trims a text, checks that it is addressed to this program and hands it by kind
 * to a handler, which reads the remaining fields in order. Handlers write the shared entry and
 * search state, then emit signals so that the window can follow. Searches copy matching log rows
 * into the shared results table; a call search also reports its outcome to the link program.
 * Contacts and beacons go to the entry logger, and a contest switch changes the log file and
 * reloads it.
 */
#include "LinkProcessor.h"
#include "logging/ClusterAlert.h"
#include "LinkMessage.h"
#include "LinkStatus.h"
#include "core/AdifReader.h"
#include "logbook/LogBook.h"
#include "core/LogColumns.h"
#include "settings/Settings.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "support/LinkOutbox.h"

#include <QDir>
#include <QTimer>

namespace {

// The null character returned for an empty text equals none of the letters tested, so a missing
// field is treated like an unknown one.
QChar firstChar(const QString &s) { return s.isEmpty() ? QChar() : s.front(); }

// "20240315" and "2024-03-15" as the log keeps dates, "2024/03/15".
QString logDate(const QString &date)
{
    // Eight digits go through the ADIF converter. Anything else has its dashes turned into slashes
    // and is cut to ten characters, so "2024-03-15 18:30" becomes "2024/03/15".
    const QString d = date.trimmed();
    if (d.size() == 8 && std::all_of(d.begin(), d.end(), [](QChar c) { return c.isDigit(); }))
        return QString::fromStdString(adifDateToLog(d.toStdString()));
    QString slashed = d;
    slashed.replace(u'-', u'/');
    return slashed.left(10);
}

// Only the cell is trimmed here, so callers must pass text that is already trimmed.
bool sameText(std::string_view cell, const QString &text)
{
    return QString::fromUtf8(cell.data(), qsizetype(cell.size())).trimmed().compare(text, Qt::CaseInsensitive) == 0;
}
} // namespace

LinkProcessor::LinkProcessor(const Parts &parts, QObject *parent)
    : QObject(parent), m(parts),
      m_entryLogger(parts.settings, parts.log, parts.logger, parts.debug, parts.dialogs, parts.outbox, parts.clock)
{
}

QString LinkProcessor::port(TextKey key) const
{
    return m.settings.text(key);
}

QString LinkProcessor::contestLog() const
{
    return contestLogFile.isEmpty() ? QDir(m.settings.programdirectory()).filePath(QStringLiteral("contest.adi"))
                                    : contestLogFile;
}

void LinkProcessor::sendToLink(const QString &text)
{
    m.outbox.SendUDPMessage(port(keys::udpPortLink), text);
}

void LinkProcessor::announceAllive()
{
    m.outbox.SendUDPMessage(port(keys::udpPortEditor), QStringLiteral("TAVEditor,0,HELLO"));
    m.outbox.SendUDPMessage(port(keys::udpPortCluster), QStringLiteral("VOZErurove,0,HELLO"));
    m.outbox.SendUDPMessage(port(keys::udpPortLink), QStringLiteral("TAVLink,0,HELLO"));
    m.outbox.SendUDPMessage(radioPort, QStringLiteral("TAVRadio,0,HELLO"));
}

void LinkProcessor::followStationBand(const QString &band)
{
    // No signal for an empty or unchanged band, so a station that repeats its band does not make
    // the window refresh each time.
    if (band.isEmpty() || entry.band == band)
        return;
    entry.band = band;
    emit entryChanged();
}

// A text longer than kMaxTextChars is cut, not refused. The checks run from cheap to specific: log
// command, comma, addressee, then kind.
void LinkProcessor::PRocessmessage(const QString &messagerx)
{
    // Siblings end their lines with CR LF; the fields must not carry them.
    QString text = messagerx.left(kMaxTextChars);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);

    // A log command carries an ADIF record; the automatic logging takes it.
    if (text.toUpper().contains(QLatin1String("<COMMAND:3>LOG")))
        return;
    if (!text.contains(u',')) {
        m.debug.Debugdisplay(DebugKind::Socket, QStringLiteral("No , "), u',' + text);
        return;
    }
    // LinkMessage keeps a view into text, so text must stay alive and unchanged until the handler
    // returns.
    LinkMessage msg(text);
    // Written before the addressee is tested, so texts meant for other programs show up in the
    // debug output too.
    m.debug.Debugdisplay(DebugKind::LinkReceived, msg.sender(), text);
    if (msg.addressee().compare(QLatin1String(kOwnId), Qt::CaseInsensitive) != 0)
        return;

    switch (msg.kind().unicode()) {
    case '0':
        onStatusText(msg);
        break;
    case '1':
        onSearchText(msg);
        break;
    case '2':
        if (firstChar(msg.rest()) == u'Q')
            sendToLink(QStringLiteral("TAVLink,2,Q,") + QString::number(m.log.logcount()));
        break;
    case '3': {
        // The value comes before the letter: "1,A" turns the cluster check on, "0,Z" turns the
        // link check off. An unknown letter changes nothing and emits nothing.
        const bool on = msg.next() == QLatin1String("1");
        const QChar letter = firstChar(msg.rest());
        if (letter == u'A')
            m.settings.setFlag(keys::logbookAutoCheckCluster, on);
        else if (letter == u'Z' || letter == u'L')
            m.settings.setFlag(keys::logbookAutoCheckLink, on);
        else
            break;
        emit autoCheckChanged();
        break;
    }
    case '4':
        onSpot(msg);
        break;
    case '5':
        // A text that does not begin with W switches the alert off, an empty one included.
        wwffAlert = firstChar(msg.rest()) == u'W';
        break;
    case '6':
        if (msg.next() == QLatin1String("F"))
            m.log.currentqso.set(QsoField::freq, msg.rest());
        break;
    case '8':
        onQso(msg);
        break;
    case '9':
        onBeacon(msg);
        break;
    case 'Z':
        onContest(msg);
        break;
    default: // 7 and unknown kinds: nothing beyond the debug line
        break;
    }
}

// Each status text is answered with band, mode, power and log count, whoever sent it. A HELLO gets
// its own reply first and sets the sender to On.
void LinkProcessor::onStatusText(LinkMessage &msg)
{
    const QString sender = msg.sender();
    const QString text = msg.rest();
    if (text.startsWith(QLatin1String("HELLO"))) {
        replyToHello(sender);
        m.status.setlinkstatus(sender, LinkStatus::On);
    } else {
        // These comparisons are exact, while HELLO may have more text behind it. CON and DIS count
        // only from VOZErurove; from another sender they end as Other.
        int status = LinkStatus::Other;
        if (text == QLatin1String("OFF"))
            status = LinkStatus::Off;
        else if (text == QLatin1String("ON"))
            status = LinkStatus::On;
        else if (sender == QLatin1String("VOZErurove") && text == QLatin1String("CON"))
            status = LinkStatus::Connected;
        else if (sender == QLatin1String("VOZErurove") && text == QLatin1String("DIS"))
            status = LinkStatus::Disconnected;
        m.status.setlinkstatus(sender, status);
    }
    // One arg() call with all four texts replaces them in a single pass, so a percent sign in an
    // entry field is not taken for a place marker.
    sendToLink(QStringLiteral("TAVLink,3,%1,%2,%3,%4")
                   .arg(entry.band, entry.mode, entry.power, QString::number(m.log.logcount())));
}

// Sender names are compared with their case, and an unknown sender gets no reply. The radio
// program is told AUTOLOG instead of ON when beacons are to be logged.
void LinkProcessor::replyToHello(const QString &sender)
{
    if (sender == QLatin1String("TAVcontest"))
        m.outbox.SendUDPMessage(port(keys::udpPortContest), sender + QStringLiteral(",0,ON"));
    else if (sender == QLatin1String("VOZErurove"))
        m.outbox.SendUDPMessage(port(keys::udpPortCluster), sender + QStringLiteral(",0,ON"));
    else if (sender == QLatin1String("TAVLink"))
        m.outbox.SendUDPMessage(port(keys::udpPortLink), sender + QStringLiteral(",0,ON"));
    else if (sender == QLatin1String("TAVRadio"))
        m.outbox.SendUDPMessage(radioPort, m.settings.flag(keys::autoLogBeacons)
                                               ? QStringLiteral("TAVRadio,0,AUTOLOG")
                                               : QStringLiteral("TAVRadio,0,ON"));
    else if (sender == QLatin1String("TAVEditor"))
        m.outbox.SendUDPMessage(port(keys::udpPortEditor), sender + QStringLiteral(",0,ON"));
}

void LinkProcessor::onSearchText(LinkMessage &msg)
{
    const QChar action = firstChar(msg.next());
    // The action letter has been taken by now; what follows is cut to 20 characters, for comments
    // as well as calls.
    const QString text = msg.rest().left(20);
    const bool clusterOrLink =
        m.settings.flag(keys::logbookAutoCheckCluster) || m.settings.flag(keys::logbookAutoCheckLink);
    switch (action.unicode()) {
    case 'C': {
        entry.comments = text.trimmed();
        emit entryChanged();
        m.debug.Debugdisplay(DebugKind::SigCheck, QStringLiteral("SIG detect"), QStringLiteral("Message 1 Action C"));
        // The alert is forced on only while the check runs, so a slot connected directly to
        // soundRequested sees it set. Afterwards the earlier choice is back.
        const bool before = wwffAlert;
        wwffAlert = true;
        sigcheck();
        wwffAlert = before;
        return;
    }
    // O fills the entry's call and searches whatever the settings say.
    case 'O':
        m.debug.Debugdisplay(DebugKind::SearchCall, QStringLiteral("Link O"), text);
        entry.call = text;
        emit entryChanged();
        runCallSearch(text);
        return;
    // S leaves the entry alone, and searches only when searchByProgram or one of the two automatic
    // checks is on.
    case 'S':
        m.debug.Debugdisplay(DebugKind::SearchCall, QStringLiteral("Link S"), text);
        if (m.settings.flag(keys::searchByProgram) || clusterOrLink)
            runCallSearch(text);
        return;
    // T puts the call in the search box in any case, but the search itself needs the contest,
    // cluster or link check to be on.
    case 'T':
        m.debug.Debugdisplay(DebugKind::SearchCall, QStringLiteral("Link T"), text);
        search.call = text.trimmed();
        emit searchBoxesChanged();
        if (contestAutoCheck || clusterOrLink) {
            m.settings.setFlag(keys::searchByPx, false);
            runCallSearch(search.call);
        }
        return;
    case '2':
        emit secondLogSearchRequested(text, false);
        return;
    default:
        return;
    }
}

// The order matters: callsearch() fills the results table and gives the hit count, the signal lets
// listeners act on the call, and reportcallstatus() then reads table, count and search.call.
void LinkProcessor::runCallSearch(const QString &call)
{
    search.call = call;
    m_lastFound = callsearch(call);
    emit callSearchRequested(call);
    search.grid.clear();
    emit searchBoxesChanged();
    reportcallstatus();
}

// Copies each log row with this call into the shared results table, replacing the hits of an
// earlier callsearch() or sigcheck(). The whole call must match, in upper or lower case; a longer
// call that begins with it is no hit. An empty call clears the results and finds nothing.
int LinkProcessor::callsearch(const QString &call)
{
    LogTable &results = m.searchResults;
    results.cleargrid();
    const QString wanted = call.trimmed();
    if (wanted.isEmpty())
        return 0;
    const LogTable &table = m.log.table();
    // Held to both the record count and the rows present: with 50 records in 51 rows, heading
    // included, the last row read is 50.
    const int last = std::min(m.log.logcount(), table.rowCount() - 1);
    int found = 0;
    for (int row = 1; row <= last; ++row) {
        if (!sameText(table.cellUtf8(row, logcols::colcall), wanted))
            continue;
        ++found;
        // Hit n goes to row n below the heading, so n + 1 rows are needed; max() keeps the table
        // from shrinking.
        results.setRowCount(std::max(results.rowCount(), found + 1));
        results.setRawRow(found, table.rawRow(row));
    }
    return found;
}

// Sends N for no hit, Q when a hit has its QSL received, S when one was sent but none received,
// and W for hits with neither. One row with Y for sent and another with Y for received therefore
// give Q. The colour of the search box follows the same letter.
void LinkProcessor::reportcallstatus()
{
    QString status = QStringLiteral("W");
    // A slot may have changed the results table since the search, so the stored count is held to
    // the rows present.
    const int found = std::min(m_lastFound, m.searchResults.rowCount() - 1);
    if (found <= 0) {
        status = QStringLiteral("N");
    } else {
        bool received = false;
        bool sent = false;
        for (int row = 1; row <= found; ++row) {
            received = received || m.searchResults.cellUtf8(row, logcols::colqslrx).starts_with('Y');
            sent = sent || m.searchResults.cellUtf8(row, logcols::colqsltx).starts_with('Y');
        }
        if (received)
            status = QStringLiteral("Q");
        else if (sent)
            status = QStringLiteral("S");
    }
    sendToLink(QStringLiteral("TAVLink,1,") + status + u',' + search.call);
    const ColourKey key = status == u"W"   ? keys::coloursCallFound
                          : status == u"N" ? keys::coloursNewOne
                          : status == u"Q" ? keys::coloursQSLed
                                           : keys::coloursQSLSent;
    search.callColour = m.settings.colour(key);
    emit searchBoxesChanged();
}

// Looks in the log for the activity named in the entry's comments: the first word is the group,
// the remainder the reference. "WWFF 123" needs a row with WWFF in colsig and 123 in colsiginfo.
// Returns true when one is found and asks for a sound when none is. Comments shorter than two
// characters return false without a sound.
bool LinkProcessor::sigcheck()
{
    const QString comment = entry.comments.trimmed();
    if (comment.size() <= 1)
        return false;
    const qsizetype blank = comment.indexOf(u' ');
    const QString group = blank < 0 ? comment : comment.left(blank);
    // A single word gives an empty reference, which matches rows of that group whose reference
    // cell is empty.
    const QString reference = blank < 0 ? QString() : comment.mid(blank + 1).trimmed();

    LogTable &results = m.searchResults;
    results.cleargrid();
    const LogTable &table = m.log.table();
    const int last = std::min(m.log.logcount(), table.rowCount() - 1);
    int found = 0;
    for (int row = 1; row <= last; ++row) {
        if (!sameText(table.cellUtf8(row, logcols::colsig), group)
            || !sameText(table.cellUtf8(row, logcols::colsiginfo), reference))
            continue;
        ++found;
        results.setRowCount(std::max(results.rowCount(), found + 1));
        results.setRawRow(found, table.rawRow(row));
    }
    m.debug.Debugdisplay(DebugKind::SigCheck, QStringLiteral("SIG detect"),
                         QStringLiteral(" \"%1\",\"%2\": %3").arg(group, reference,
                                                                  found ? QStringLiteral("SIG in log")
                                                                        : QStringLiteral("New SIG")));
    if (!found)
        emit soundRequested(SoundCue::CommentNotFound);
    return found > 0;
}

void LinkProcessor::onSpot(LinkMessage &msg)
{
    if (msg.next() != QLatin1String("W"))
        return;
    // The comment is read last and with rest(), so commas inside it are kept.
    entry.call = msg.next();
    entry.band = msg.next();
    entry.comments = msg.rest();
    emit entryChanged();
    m.debug.Debugdisplay(DebugKind::SigCheck, QStringLiteral("SIG detect"), QStringLiteral("Message 4 Action W"));
    sigcheck();
}

void LinkProcessor::refuseLinkLogging()
{
    sendToLink(QStringLiteral("TAVLink,4,X,73"));
    // The first text is the key of this notice. onQso() clears it with the same text once logging
    // is enabled, so the two must stay equal.
    m.dialogs.notice(QStringLiteral("link logging off"), QStringLiteral("TAV Log error"),
                     QStringLiteral("TAVLink logging not enabled"),
                     m.settings.colour(keys::coloursErrorPrompt));
}

void LinkProcessor::onQso(LinkMessage &msg)
{
    EntryExtras extras;
    // Date and time go into the extras, not the entry, so a refused record leaves the entry panel
    // as it was.
    extras.date = logDate(msg.next());
    extras.time = msg.next().trimmed().left(6);
    extras.fromLink = true;
    if (!m.settings.flag(keys::logbookAutoTAVLinkLog)) {
        refuseLinkLogging();
        return;
    }
    m.dialogs.clearNotice(QStringLiteral("link logging off"));
    // The reads must stay in this order, since each next() moves past one comma. The name comes
    // last and takes all that remains.
    entry.call = msg.next().toUpper();
    entry.band = msg.next();
    entry.mode = msg.next();
    entry.power = msg.next();
    entry.rx = msg.next();
    entry.tx = msg.next();
    entry.grid = msg.next();
    entry.comments = msg.next();
    entry.name = msg.rest();
    emit entryChanged();
    logEntry(extras);
}

// Fills the entry whether or not beacons are logged; autoLogBeacons decides only about the log
// record.
void LinkProcessor::onBeacon(LinkMessage &msg)
{
    entry.call = msg.next();
    m.debug.Debugdisplay(DebugKind::SearchCall, QStringLiteral("Beacon"), entry.call);
    entry.band = msg.next();
    const QString freq = msg.next();
    m.log.currentqso.set(QsoField::freq, freq);
    entry.grid = msg.next();
    entry.tx = msg.next();
    entry.mode = msg.rest();
    // The message carries no value for rx, power or the QSL fields, so what an earlier contact
    // left there must not be logged with the beacon.
    entry.rx.clear();
    entry.power = QStringLiteral("-");
    entry.comments = QStringLiteral("Beacon on ") + freq + QStringLiteral(" kHz");
    entry.qslR.clear();
    entry.qslS.clear();
    emit entryChanged();
    if (!m.settings.flag(keys::autoLogBeacons))
        return;
    EntryExtras extras;
    // The frequency goes on as the received text, with beaconKhz set to mark its unit.
    extras.freq = freq;
    extras.beaconKhz = true;
    extras.quiet = true;
    extras.fromLink = true;
    logEntry(extras);
}

bool LinkProcessor::logEntry(const EntryExtras &extras)
{
    return m_entryLogger.logEntry(entry, extras);
}

void LinkProcessor::onContest(LinkMessage &msg)
{
    // Anything but exactly "ON" means leaving contest mode.
    const bool on = msg.rest() == QLatin1String("ON");
    if (!m.log.logchanged()) {
        switchContest(on);
        return;
    }
    // Unsaved changes: the operator is asked once this message is handled,
    // not while datagrams are being handled; "No" keeps the log and its mode.
    QTimer::singleShot(0, this, [this, on] {
        // The log may have been saved in the meantime, so switchContest() checks afresh instead of
        // relying on the test above.
        if (!switchContest(on))
            m.debug.Debugdisplay(DebugKind::Always, QStringLiteral("Link"),
                                 QStringLiteral("Contest switch declined: the log has unsaved changes"));
    });
}

// Returns false with settings and log untouched when the changes may not be dropped, which is why
// that question comes before every other step.
bool LinkProcessor::switchContest(bool on)
{
    if (!m.log.mayDropChanges())
        return false;
    // Going into contest mode remembers the log to come back to; a repeated
    // "on" must not make the contest log that log.
    if (on && !m.settings.flag(keys::contestContestMode))
        m.settings.setText(keys::filesNonContestLogfile, m.log.currentlogfile());
    // Set after the test above, which needs the old value: with contest mode already on, a second
    // "ON" keeps the remembered log.
    m.settings.setFlag(keys::contestContestMode, on);
    // A relative name from either source is placed in the program folder; an empty one stays
    // empty.
    QString file = on ? contestLog() : m.settings.text(keys::filesNonContestLogfile);
    if (!file.isEmpty() && QDir::isRelativePath(file))
        file = QDir(m.settings.programdirectory()).filePath(file);
    // LoadArray() takes no path, so the current file must be set before it runs. The setting gets
    // the same full name.
    m.log.setCurrentlogfile(file);
    m.settings.setText(keys::filesCurrentLogfile, file);
    logLabel = on ? QStringLiteral("Contest") : QStringLiteral("QSO");
    emit logLabelChanged(logLabel);
    m.log.LoadArray();
    emit logReloaded();
    return true;
}
