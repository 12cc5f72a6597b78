// Texts here are built per decode: one allocation per joined text.
#define QT_USE_QSTRINGBUILDER
#include "BandActivity.h"
#include "station/DecodeTextParser.h"
#include "core/CallIndex.h"
#include "dxcc/EntityIndex.h"
#include "logbook/LogBook.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"
#include "settings/Settings.h"
#include "sounds/SoundTable.h"
#include "support/DebugSink.h"
#include "support/Dialogs.h"
#include "support/SoundPlayer.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {
using Key = utf8::LookupKey;

// Right-aligns a report so that a column of them lines up: "-5" becomes " -5" at width 3. Longer
// text is returned uncut.
QString padLeft(const QString &s, int width) { return s.size() >= width ? s : s.rightJustified(width, u' '); }
} // namespace

BandActivity::BandActivity(const Deps &deps, QObject *parent)
    : QObject(parent),
      activity({QStringLiteral("UTC"), QStringLiteral("dB"), QStringLiteral("Freq"), QStringLiteral("Message"),
                QStringLiteral("To"), QStringLiteral("From"), QStringLiteral("Grid"), QStringLiteral("C"),
                QStringLiteral("Band"), QStringLiteral("Mode"), QStringLiteral("G"), QStringLiteral("PX"),
                QStringLiteral("Wkd"), QStringLiteral("Rig"), QStringLiteral("DX"), QStringLiteral("Entity")}),
      callsHeard({QStringLiteral("Call"), QStringLiteral("Min"), QStringLiteral("dB"), QStringLiteral("C"),
                  QStringLiteral("Sec"), QStringLiteral("Q"), QStringLiteral("Wkd"), QStringLiteral("PX"),
                  QStringLiteral("Bnd"), QStringLiteral("Entity")}),
      gridsHeard({QStringLiteral("Grid"), QStringLiteral("Min"), QStringLiteral("dB"), QStringLiteral("C"),
                  QStringLiteral("Sec"), QStringLiteral("Q"), QStringLiteral("State")}),
      boxes(deps.station, deps.settings),
      m_settings(deps.settings),
      m_log(deps.log),
      m_index(deps.index),
      m_countries(deps.countries),
      m_entities(deps.entities),
      m_station(deps.station),
      m_debug(deps.debug),
      m_dialogs(deps.dialogs),
      m_sounds(&deps.sounds)
{
    // Done before any row is added, because the model links only rows inserted or touched after
    // its Min column is known. The activity table gets no age columns and so is trimmed by row
    // count, not by age.
    callsHeard.setAgeColumns(callcols::min, callcols::sec);
    gridsHeard.setAgeColumns(gridcols::min, gridcols::sec);
}

// Copies the settings that the decode path reads again and again. It runs when a new period begins
// and before a status check, so a setting changed in mid-period reaches the filter and the alerts
// only with the next period. Code that reads m_settings directly sees the change at once.
void BandActivity::refreshSettings()
{
    HotSettings &h = m_hot;
    h.sounds = m_settings.flag(keys::soundsActive);
    h.cqReplyAlert = m_settings.flag(keys::soundsCQReplyAudioAlert);
    h.lookforCq = m_settings.flag(keys::activityDXLookforCQ);
    h.lookfor = m_settings.flag(keys::activityDXLookfor);
    h.anyRx = m_settings.flag(keys::soundsDXLookfor);
    h.ignoreCalls = m_settings.flag(keys::activityIgnoreCalls);
    h.blankBetween = m_settings.flag(keys::udpBlankBetweenDecodingPeriods);
    h.newGridAlert = m_settings.flag(keys::udpNewGridAlert);
    h.byProgram = m_settings.flag(keys::searchByProgram);
    h.pxOnBand = m_settings.flag(keys::udpFindNewPXOnBand);
    h.newDxccAlert = m_settings.flag(keys::udpNewDxccAlert);
    h.mycall = m_settings.text(keys::stationMycall);
    h.alertcall = m_settings.text(keys::activityAlertCall);
    h.alertgrid = m_settings.text(keys::activityAlertGrid);
}

QString BandActivity::currentBand() const { return m_station.state().bandbox; }
QString BandActivity::currentMode() const { return m_station.state().modebox; }

bool BandActivity::soundsOn() const { return m_hot.sounds; }

QString BandActivity::countText(int count, const QString &one, const QString &many)
{
    // Both branches are made QString explicitly: with the string builder on, the two joins have
    // different types and the conditional would not compile. A count of 0 takes the plural.
    return count == 1 ? QString(QStringLiteral("1 ") + one) : QString(QString::number(count) + u' ' + many);
}

QString BandActivity::activityCaption() const
{
    return QStringLiteral("Band activity [") + QString::number(activitycount) + u']';
}
QString BandActivity::recentCallsText() const
{
    return countText(callsHeard.rows(), QStringLiteral("recent call"), QStringLiteral("recent calls"));
}
QString BandActivity::recentGridsText() const
{
    return countText(gridsHeard.rows(), QStringLiteral("recent grid"), QStringLiteral("recent grids"));
}

// --- a whole decode -------------------------------------------------------

void BandActivity::onDecode(const ReceivedDecode &decode)
{
    // Held only while this decode is judged and dropped at the end, so that the decode's own band,
    // mode and client belong to this one decode.
    m_judged = Judged{decode.band, decode.mode, decode.client};
    resetsincelastseen(true);
    decodesnr = decode.decodesnr;
    displayline(DisplayLine::DecodeTime, decode.decodetime);
    // After the period's settings are taken: the operator's call is among them.
    const ParsedDecode &p = decode.parsed;
    // The last field marks a sender who can be answered: one calling CQ or QRZ, or one calling the
    // operator. The test for an empty own call matters, since an empty "to" call would otherwise
    // equal it.
    m_origin = DecodeOrigin{decode.message, decode.address,
                            p.isCq || p.word1 == u"QRZ" || (!m_hot.mycall.isEmpty() && p.tocall == m_hot.mycall)};

    parsed = decode.parsed;
    currentcall = parsed.currentcall;
    currentgrid = parsed.currentgrid;
    // checkgrid sets the flag again only when the parser asked for a grid check; otherwise the
    // flag of an earlier decode would be left standing.
    gridflag.clear();
    // Whoever is being called goes on the not-heard list until decoded as a sender. This runs
    // before checkcall, which takes the sender itself off that list.
    if (parsed.word1 != u"CQ" && !parsed.tocall.trimmed().isEmpty()) {
        callsnotheard(parsed.tocall, true);
        notHeardList.select(parsed.tocall);
    }
    if (parsed.gridChecked)
        checkgrid(false);
    // The grid and call checks come before the text line, because the filter in displayline reads
    // the grid flag and the checks work on currentcall and currentgrid, which they may clean or
    // clear.
    checkcall(false);
    runAlerts();
    // Time and message are joined by one space; displayline takes the part before the first space
    // as the UTC cell.
    displayline(DisplayLine::DecodeText, decode.decodetime + u' ' + parsed.message);
    m_judged.reset();
    m_origin.reset();
}

void BandActivity::runAlerts()
{
    const bool sounds = soundsOn();
    const QString mycall = m_hot.mycall;
    // One decode can set off several cues: a reply to the operator, the alert call and the general
    // decode sound are tested independently.
    if (sounds && !mycall.isEmpty() && parsed.word1 == mycall && m_hot.cqReplyAlert)
        playalert(SoundCue::CqReply, QStringLiteral("CQ Reply"));

    const QString alertcall = m_hot.alertcall;
    if (!alertcall.isEmpty() && wildmatch(alertcall, currentcall, false)) {
        // Only one of the two alert call cues plays. With both boxes ticked, a CQ from the call
        // plays the CQ cue and its other messages play the plain one; with only "alert call"
        // ticked, a CQ takes the second branch. The colour changes even when sounds are off.
        if (m_hot.lookforCq && parsed.word1 == u"CQ") {
            emit alertCallColourChanged(m_settings.colour(keys::coloursUDPAlertCall));
            if (sounds)
                playalert(SoundCue::AlertCallCq, QStringLiteral("CQ de ") + alertcall);
        } else if (m_hot.lookfor) {
            emit alertCallColourChanged(m_settings.colour(keys::coloursUDPAlertCall));
            if (sounds)
                playalert(SoundCue::AlertCall, alertcall);
        }
    }

    // The ignore list silences this cue only, and only while its setting is on.
    if (sounds && m_hot.anyRx
        && (!m_hot.ignoreCalls || !ignoreCalls.contains(parsed.word2)))
        playalert(SoundCue::AnyDecode, QStringLiteral("Digital mode"));
}

// --- displayline ----------------------------------------------------------

void BandActivity::displayline(DisplayLine linetype, const QString &linestring)
{
    if (linetype == DisplayLine::DecodeTime) {
        // The first ten characters identify the period. Every decode sends its time here, but only
        // the first of a period gets past this comparison, so the settings are reread and the
        // counter zeroed once per period.
        const QString period = linestring.left(10);
        if (period == m_lastPeriod)
            return;
        m_lastPeriod = period;
        refreshSettings();
        activitycount = 0;
        emit activityCaptionChanged(activityCaption());
        // No separator is put into a table that holds fewer than two rows.
        if (m_hot.blankBetween && activity.rows() > 1) {
            const QString head = QStringLiteral("-- ") + currentBand() + QStringLiteral("M -");
            const QString dashes = QStringLiteral("----");
            QStringList row(actcols::count);
            row[actcols::utc] = head;
            row[actcols::message] = dashes;
            row[actcols::to] = dashes;
            row[actcols::from] = head;
            row[actcols::grid] = dashes;
            // Added directly and not through addDecodeRow, so the separator carries tag 0 and
            // originOf finds no origin for it. It may also push the table one row over its limit,
            // which the next decode corrects.
            emit activityRowAdded(activity.appendRow(std::move(row)));
        }
        return;
    }
    if (linetype != DisplayLine::DecodeText)
        return;

    // Counted before the filter, so the caption gives all decodes of the period, including those
    // not shown.
    ++activitycount;
    emit activityCaptionChanged(activityCaption());
    // Classified before the filter so that "New calls" can see the call flag.
    classifyCall();
    classifyEntity();
    // A decode refused here leaves no row and does not touch the calls heard table. Its grid and
    // call have already been through checkgrid and checkcall, so the grids heard table and the
    // heard lists know them all the same.
    if (!accepted()) {
        // Not shown, but the station program still colours the sender.
        if (m_origin && DecodeTextParser::isplausiblecall(currentcall)) {
            QStringList row(actcols::count);
            row[actcols::to] = parsed.tocall;
            row[actcols::from] = currentcall;
            row[actcols::c] = callflag;
            row[actcols::band] = bandflag;
            row[actcols::mode] = modeflag;
            row[actcols::g] = gridflag;
            row[actcols::px] = prefixflag();
            row[actcols::dx] = dxccflag;
            emit senderJudged(row, *m_origin);
        }
        // These flags describe one decode only; left standing they could pass for those of the
        // next line.
        callflag.clear();
        gridflag.clear();
        return;
    }

    const bool callPlausible = DecodeTextParser::isplausiblecall(currentcall);
    // "CQ" is no call but still belongs in the "To" column. Other text must look like a call, or
    // the cell stays empty.
    const bool toWritten = parsed.tocall == u"CQ" || DecodeTextParser::isplausiblecall(parsed.tocall);
    QStringList row(actcols::count);
    const QString &time = linestring.section(u' ', 0, 0);
    row[actcols::utc] = time;
    row[actcols::db] = padLeft(decodesnr, 3);
    row[actcols::freq] = m_station.state().decodedf;
    row[actcols::message] = parsed.message;
    if (toWritten)
        row[actcols::to] = parsed.tocall;
    if (callPlausible)
        row[actcols::from] = currentcall;
    // A grid that is only the beginning of the sender's call is a misreading: with grid "AB12" and
    // call "AB12XY" the cell stays empty.
    if (!currentgrid.isEmpty() && !currentcall.startsWith(currentgrid))
        row[actcols::grid] = currentgrid;
    if (callPlausible)
        row[actcols::c] = callflag;

    const QString alertgrid = m_hot.alertgrid;
    // Both must be filled in: a decode without a grid would otherwise match an alert grid that is
    // not set.
    if (!currentgrid.isEmpty() && currentgrid == alertgrid) {
        emit alertGridColourChanged(m_settings.colour(keys::coloursUDPAlertCall));
        if (gridAlertBox && soundsOn())
            playalert(SoundCue::AlertGrid, QStringLiteral("Alert grid"));
    }
    const QString alertcall = m_hot.alertcall;
    if (toWritten && !alertcall.isEmpty() && wildmatch(alertcall, parsed.tocall, false))
        emit alertCallColourChanged(m_settings.colour(keys::coloursUDPAlertCall));
    if (currentgrid.isEmpty())
        modeflag.clear();

    pxflag = prefixflag();
    // The new prefix cue depends on the "new px" filter being ticked, not on a sound setting of
    // its own.
    if (filter.newPx && pxflag == u"P" && soundsOn())
        playalert(SoundCue::NewPrefix, QStringLiteral(" New px"));
    // A new entity, or one new on this band, is what a DXCC hunter listens for.
    if (m_hot.newDxccAlert && callPlausible && (dxccflag == u"D" || dxccflag == u"DB") && soundsOn())
        playalert(SoundCue::NewDxcc, QStringLiteral("New DXCC"));

    row[actcols::band] = bandflag;
    row[actcols::mode] = modeflag;
    row[actcols::g] = gridflag;
    row[actcols::px] = pxflag;
    row[actcols::wkd] = pxflag;
    // The client is known only while onDecode is at work.
    if (m_judged)
        row[actcols::rig] = m_judged->client;
    if (callPlausible) {
        row[actcols::dx] = dxccflag;
        row[actcols::entity] = entityname;
    }
    // Must be sent before the next step, which moves the row's cells away.
    if (m_origin && callPlausible)
        emit senderJudged(row, *m_origin);
    addDecodeRow(std::move(row));

    // Uses the flags before they are cleared below: callflag is passed by reference, so clearing
    // it first would store an empty mark.
    if (!currentcall.isEmpty())
        updatecallsheard(currentcall, callflag, decodesnr, bandflag, pxflag, entityname);
    callflag.clear();
    gridflag.clear();
}

void BandActivity::addDecodeRow(QStringList row)
{
    // Makes room before appending. The excess is worked out rather than assumed to be one: a
    // separator may have taken the table one over its limit, and then two rows go, so that the new
    // one fills it exactly.
    if (activity.rows() >= kMaxActivityRows)
        activity.removeFirstRows(activity.rows() - kMaxActivityRows + 1);
    quint64 tag = 0;
    if (m_origin) {
        tag = ++m_lastTag;
        // Tags only grow, so m_origins stays sorted by tag and originOf can use a binary search.
        m_origins.emplace_back(tag, *m_origin);
        // No row older than these is still in the table.
        while (m_origins.size() > std::size_t(kMaxActivityRows))
            m_origins.pop_front();
    }
    emit activityRowAdded(activity.appendRow(std::move(row), tag));
}

// Null for a separator, for a row added outside onDecode and for a row number out of range, all of
// which read as tag 0. The pointer leads into m_origins, so use it at once and do not keep it
// across decodes, which drop old entries.
const DecodeOrigin *BandActivity::originOf(int row) const
{
    const quint64 tag = activity.tag(row);
    if (tag == 0)
        return nullptr;
    const auto it = std::lower_bound(m_origins.begin(), m_origins.end(), tag,
                                     [](const auto &entry, quint64 t) { return entry.first < t; });
    return it != m_origins.end() && it->first == tag ? &it->second : nullptr;
}

ActivityContext BandActivity::colourContext() const
{
    ActivityContext c;
    // Read from the settings and not from the copies in m_hot, so a changed call, grid or
    // colouring option shows at the next paint and need not wait for a period.
    c.mycall = m_settings.text(keys::stationMycall);
    c.workingcall = workingCall();
    c.alertgrid = m_settings.text(keys::activityAlertGrid);
    c.lastheardcall = lastheardcall;
    c.lastheardgrid = lastheardgrid;
    c.byCell = m_settings.flag(keys::udpLineOrCell);
    c.byBand = m_settings.flag(keys::udpFilterByBand);
    c.byMode = m_settings.flag(keys::udpFilterByMode);
    // Both functions capture this object, so the context must not outlive it.
    c.isAlertCall = [this](const QString &call) { return isalertcall(call); };
    c.isNotHeard = [this](const QString &call) { return notHeardList.contains(call); };
    return c;
}

ActivityPalette BandActivity::palette() const
{
    ActivityPalette p = ActivityPalette::fromSettings(m_settings);
    // The dB levels in use are the ones held in reportLevels; they replace whatever the palette
    // brought along.
    for (int i = 0; i < 5; ++i)
        p.levels[i] = reportLevels[std::size_t(i)];
    return p;
}

void BandActivity::classifyCall()
{
    // A row is the sender's when its call equals the sender's call or
    // continues it after a "/": K1AB is not worked because K1ABC is.
    const QString band = judgedBand();
    const QString mode = judgedMode();
    // One lookup answers three questions. A call worked in this mode but not on this band gives an
    // empty call flag, "B" as band flag and the mode's own name as mode flag. "N", "B" and "M"
    // therefore mean new, and a band or mode name means already worked.
    const CallIndex::Worked w = m_index.workedCall(Key(currentcall), Key(band), Key(mode));
    callflag = w.any ? QString() : QStringLiteral("N");
    bandflag = w.onBand ? band : QStringLiteral("B");
    modeflag = w.inMode ? mode : QStringLiteral("M");
}

void BandActivity::classifyEntity()
{
    // Cleared first, so a call that belongs to no known entity ends with both texts empty and
    // passes for nothing new.
    dxccflag.clear();
    entityname.clear();
    const CallEntity e = m_countries.lookup(QStringView(currentcall));
    if (!e.valid())
        return;
    entityname = m_countries.entity(e.entity).name;
    // The widest novelty wins: "D" for an entity not worked at all, then "DB" for one new on the
    // band, then "DM" for one new in the mode. An entity new on both band and mode is therefore
    // marked "DB".
    const EntityIndex::Worked w = m_entities.worked(e.entity, Key(judgedBand()), Key(judgedMode()));
    if (!w.any)
        dxccflag = QStringLiteral("D");
    else if (!w.onBand)
        dxccflag = QStringLiteral("DB");
    else if (!w.inMode)
        dxccflag = QStringLiteral("DM");
}

// The ticked rules are alternatives: the first that fits lets the decode through, and with nothing
// ticked none is shown. It relies on classifyCall, classifyEntity and checkgrid having set their
// flags for this decode.
bool BandActivity::accepted() const
{
    const ActivityFilter &f = filter;
    if (f.all)
        return true;
    if (f.newGrids && gridflag == u"G")
        return true;
    if (f.newCalls && callflag == u"N")
        return true;
    if (f.newDxcc && !dxccflag.isEmpty())
        return true;
    if (f.cqs && parsed.word1 == u"CQ")
        return true;
    // "To <own call>": decodes addressed to the operator.
    if (f.toMycall && !parsed.tocall.isEmpty() && parsed.tocall == m_hot.mycall)
        return true;
    if (f.toAlertCall) {
        const QString alertcall = m_hot.alertcall;
        if (!alertcall.isEmpty() && parsed.tocall == alertcall)
            return true;
    }
    bool ok = false;
    // A report that is no number fails this last rule. With a limit of -10, "-7" is shown and
    // "-12" is not.
    const int snr = decodesnr.trimmed().toInt(&ok);
    return f.todB && ok && snr >= f.minDb;
}

// --- checks ---------------------------------------------------------------

void BandActivity::checkgrid(bool fromstatus)
{
    // The mark for a message without a usable grid: it stays when one of the two tests below gives
    // up.
    gridflag = QStringLiteral("+");
    // RR73 and TU73 have the form of a grid but are the closing words of a contact, so they must
    // not enter the grid lists.
    if (currentgrid.trimmed().isEmpty() || currentgrid == u"RR73" || currentgrid == u"TU73") {
        currentgrid.clear();
        return;
    }
    if (currentgrid.size() != 4 || !hasdigit(currentgrid)) {
        currentgrid.clear();
        return;
    }
    // A grid missing from the log gets "G" on the decode's row but "N" in the grids heard table.
    // One found in the log carries the same mark in both places, "-" or "B".
    if (!m_log.gridlist().contains(Key(currentgrid))) {
        gridflag = QStringLiteral("G");
        updategridsheard(currentgrid, QStringLiteral("N"), decodesnr);
        if (soundsOn() && m_hot.newGridAlert)
            playalert(SoundCue::NewGrid, QStringLiteral("New grid"));
    } else {
        gridflag = gridworkedflag();
        updategridsheard(currentgrid, gridflag, decodesnr);
    }
    gridList.insert(currentgrid);
    gridList.select(currentgrid);
    emit countsChanged();
    // A check that came from the station program's status always asks for the search; one from a
    // decode does so only with automatic checking on.
    if (m_hot.byProgram && (fromstatus || autocheckGrid))
        emit gridSearchRequested(currentgrid);
}

QString BandActivity::gridworkedflag() const
{
    if (currentgrid.isEmpty())
        return QStringLiteral("-");
    const CallIndex::Worked w =
        m_index.workedGrid(Key(QStringView(currentgrid).left(4)), Key(judgedBand()), Key(judgedMode()));
    // "-" needs the grid worked on this band and in this mode together; anything less gives "B".
    // Whether it is in the log at all was settled by checkgrid before the call.
    return w.onBandAndMode ? QStringLiteral("-") : QStringLiteral("B");
}

void BandActivity::checkcall(bool fromstatus)
{
    if (currentcall.size() <= 2)
        return;
    // Takes off the brackets of a hashed call: "<K1ABC>" becomes "K1ABC". Without a bracket the
    // count is 0 and nothing is removed.
    currentcall.remove(currentcall.indexOf(u'>'), currentcall.contains(u'>') ? 1 : 0);
    currentcall.remove(currentcall.indexOf(u'<'), currentcall.contains(u'<') ? 1 : 0);
    // The dot keeps out "...", which is what remains of a hashed call that could not be resolved.
    // The false call test is optional and may be unset.
    if (!currentcall.contains(u'.') && !callList.contains(currentcall)
        && !(isafalsecall && isafalsecall(currentcall))) {
        // Only a call new to the list needs taking off the not-heard list, since callsnotheard
        // refuses calls already in callList.
        if (callList.insert(currentcall))
            callsnotheard(currentcall, false);
    }
    callList.select(currentcall);
    emit countsChanged();
    if (m_hot.byProgram && (fromstatus || autocheckCall)) {
        emit callSearchRequested(currentcall);
        m_debug.Debugdisplay(DebugKind::DxCall, QStringLiteral("UDP DX call"), currentcall);
    }
}

// Keeps the not-heard list free of the operator's own call, of calls already heard and of
// duplicates. With add false the call is taken off, as checkcall does once it has been heard.
void BandActivity::callsnotheard(const QString &call, bool add)
{
    if (add) {
        const QString mycall = m_hot.mycall;
        if (call != mycall && !notHeardList.contains(call) && !callList.contains(call)) {
            notHeardList.insert(call);
            notHeardList.select(call);
        }
    } else {
        notHeardList.remove(call);
    }
    emit countsChanged();
}

QString BandActivity::prefixflag() const
{
    const Key call(currentcall);
    const CallIndex::Worked w =
        m_index.workedPrefix(determineprefixUtf8(call), Key(judgedBand()), Key(judgedMode()));
    // "P" is a prefix not worked at all. A prefix already worked is told apart by band and mode
    // only when that setting is on; otherwise it is always "-".
    if (!w.any)
        return QStringLiteral("P");
    if (!m_hot.pxOnBand)
        return QStringLiteral("-");
    return w.onBandAndMode ? QStringLiteral("-") : QStringLiteral("B");
}

bool BandActivity::isalertcall(const QString &call) const
{
    if (call.isEmpty())
        return false;
    if (alertCalls.matches(call))
        return true;
    if (!m_settings.flag(keys::activityAlertOnMM))
        return false;
    const QString special = m_settings.text(keys::activitySpecialCall).trimmed();
    // Every string contains the empty one, so without these tests an unset marker or special call
    // would make each call an alert call.
    return (!maritimeMarker.isEmpty() && call.contains(maritimeMarker))
           || (!special.isEmpty() && call.contains(special));
}

// --- heard tables ---------------------------------------------------------

namespace {
// "-" weaker, "+" stronger, "=" same; empty when either value is no number.
QString trend(const QString &previous, const QString &now)
{
    bool a = false, b = false;
    const int p = previous.trimmed().toInt(&a);
    const int n = now.trimmed().toInt(&b);
    if (!a || !b)
        return {};
    // From "-12" to "-9" is "+", because the values are compared as numbers and not as texts.
    return n < p ? QStringLiteral("-") : n > p ? QStringLiteral("+") : QStringLiteral("=");
}

// A call or grid heard again: its age starts over, its signal and trend
// follow the new report and it counts once more.
void heardAgain(ActivityTableModel &table, int row, int dbColumn, int trendColumn, int countColumn, const QString &snr)
{
    table.touch(row);
    if (!snr.isEmpty()) {
        // Compared before the new report overwrites the old one. When either is no number, the
        // trend already shown stays.
        const QString t = trend(table.cell(row, dbColumn), snr);
        if (!t.isEmpty())
            table.setCell(row, trendColumn, t);
        table.setCell(row, dbColumn, snr);
    }
    table.setCell(row, countColumn, QString::number(table.cell(row, countColumn).toInt() + 1));
}

// The cells of a call or grid heard for the first time.
QStringList firstHeard(int columns, int keyColumn, const QString &key, int minColumn, int secColumn, int dbColumn,
                       int countColumn, const QString &snr)
{
    QStringList cells(columns);
    cells[keyColumn] = key;
    // Placeholders only: in these columns the model answers with the time since the last touch.
    // The trend cell stays empty, as there is no earlier report to compare.
    cells[minColumn] = cells[secColumn] = QStringLiteral("0");
    cells[dbColumn] = snr;
    cells[countColumn] = QStringLiteral("1");
    return cells;
}
} // namespace

void BandActivity::updatecallsheard(const QString &call, const QString &flag, const QString &snr,
                                    const QString &bandf, const QString &pxf, const QString &entity)
{
    int insertAt = 0;
    // One search gives both the row and, when the call is missing, the place that keeps the table
    // sorted. The place holds good only while no row is added or removed in between.
    const int row = callsHeard.findSorted(call, &insertAt);
    lastheardcall = call;
    if (row >= 0) {
        callsHeard.setCell(row, callcols::entity, entity);
        callsHeard.setCell(row, callcols::wkd, flag);
        callsHeard.setCell(row, callcols::px, pxf);
        callsHeard.setCell(row, callcols::bnd, bandf);
        // Also touches the row, which starts its age again and puts it last in line for expiry.
        heardAgain(callsHeard, row, callcols::db, callcols::c, callcols::q, snr);
        return;
    }
    QStringList cells =
        firstHeard(callcols::count, callcols::call, call, callcols::min, callcols::sec, callcols::db, callcols::q, snr);
    cells[callcols::wkd] = flag;
    cells[callcols::px] = pxf;
    cells[callcols::bnd] = bandf;
    cells[callcols::entity] = entity;
    callsHeard.insertRowAt(insertAt, std::move(cells));
    emit countsChanged();
}

void BandActivity::updategridsheard(const QString &grid, const QString &flag, const QString &snr)
{
    // The table is kept by four-character squares: "JO22AB" is counted under "JO22".
    const QString key = grid.left(4);
    int insertAt = 0;
    const int row = gridsHeard.findSorted(key, &insertAt);
    lastheardgrid = key;
    if (row >= 0) {
        gridsHeard.setCell(row, gridcols::state, flag);
        heardAgain(gridsHeard, row, gridcols::db, gridcols::c, gridcols::q, snr);
        return;
    }
    QStringList cells =
        firstHeard(gridcols::count, gridcols::grid, key, gridcols::min, gridcols::sec, gridcols::db, gridcols::q, snr);
    cells[gridcols::state] = flag;
    gridsHeard.insertRowAt(insertAt, std::move(cells));
    emit countsChanged();
}

// Sets the state of a grid and, unlike markcallworked, enters it when it has not been heard. Such
// a row begins with a count of 1 and no report, and ages from now on. An empty grid is ignored.
void BandActivity::markgridworked(const QString &grid, const QString &state)
{
    const QString key = grid.left(4);
    if (key.isEmpty())
        return;
    int insertAt = 0;
    const int row = gridsHeard.findSorted(key, &insertAt);
    if (row >= 0) {
        gridsHeard.setCell(row, gridcols::state, state);
    } else {
        QStringList cells(gridcols::count);
        cells[gridcols::grid] = key;
        cells[gridcols::q] = QStringLiteral("1");
        cells[gridcols::state] = state;
        gridsHeard.insertRowAt(insertAt, cells);
    }
    gridList.insert(key);
    gridList.select(key);
    emit countsChanged();
}

void BandActivity::markcallworked(const QString &call, const QString &band)
{
    const int row = callsHeard.findSorted(call);
    if (row < 0)
        return;
    // The two marks for something new are blanked and the band is stored by name, the same form
    // classifyCall gives a call worked on the band.
    callsHeard.setCell(row, callcols::wkd, QString());
    callsHeard.setCell(row, callcols::px, QString());
    callsHeard.setCell(row, callcols::bnd, band);
}

// --- ageing and clocks ----------------------------------------------------

void BandActivity::ageTable(ActivityTableModel &table)
{
    // The tick comes first, so the expiry below already works with the new second.
    table.tick();
    // Old rows go in the tick rather than when drawn: the window then draws
    // what the table holds.
    if (!m_settings.flag(keys::callDelayDeleteTinmeout))
        return;
    // Gone once the minutes shown pass "faded": 21 minutes with the default 20.
    const qint64 faded = m_settings.integer(keys::callDelayFaded);
    // With 20 minutes this is 21 * 60 - 1 = 1259. Removal needs an age above it, so a row showing
    // 20:59 stays and goes a second later, at 1260.
    table.removeOlderThan((faded + 1) * 60 - 1);
}

// Expects to be called once a second, since each call makes every heard row one second older.
// Ageing can only remove rows, so comparing the counts is enough to tell whether the captions need
// renewing.
void BandActivity::Adjustsincelastheardtime()
{
    const int calls = callsHeard.rows();
    const int grids = gridsHeard.rows();
    ageTable(callsHeard);
    ageTable(gridsHeard);
    if (calls != callsHeard.rows() || grids != gridsHeard.rows())
        emit countsChanged();
}

// The limits are inclusive and tested from youngest to oldest. With limits of 2, 5, 10 and 20,
// minute 2 is most recent, 3 is recent, 11 to 20 are faded and 21 takes the delete colour.
QColor BandActivity::agecolour(int minutes) const
{
    if (minutes <= m_settings.integer(keys::callDelayMostRecent))
        return m_settings.colour(keys::callDelayMostRecentColour);
    if (minutes <= m_settings.integer(keys::callDelayRecent))
        return m_settings.colour(keys::callDelayRecentColour);
    if (minutes <= m_settings.integer(keys::callDelayCold))
        return m_settings.colour(keys::callDelayColdColour);
    if (minutes > m_settings.integer(keys::callDelayFaded))
        return m_settings.colour(keys::callDelayDeleteColour);
    return m_settings.colour(keys::callDelayFadedColour);
}

// Uses the age colours of the tables with one difference: the clock does not expire, so the delete
// colour that agecolour gives past the faded limit is kept away from it. A clock not yet started
// is faded too.
QColor BandActivity::sinceSeenColour() const
{
    if (!m_sinceSeen.started())
        return m_settings.colour(keys::callDelayFadedColour);
    const int minutes = m_sinceSeen.minutePart();
    // Beyond "faded" the colour stays faded.
    if (minutes > m_settings.integer(keys::callDelayFaded))
        return m_settings.colour(keys::callDelayFadedColour);
    return agecolour(minutes);
}

void BandActivity::Updatesincetime()
{
    m_sinceSeen.tick();
    emit sinceSeenChanged(m_sinceSeen.text(), sinceSeenColour());
}

void BandActivity::Updatesinceqsotime()
{
    m_sinceQso.tick();
    emit sinceQsoChanged(m_sinceQso.text());
}

void BandActivity::resetsincelastseen(bool seen)
{
    // A period brings its decodes in one burst: the clock is already at zero.
    if (seen && m_sinceSeen.started() && m_sinceSeen.seconds() == 0 && m_seenSinceReset)
        return;
    // Remembers which kind of restart was last. The shortcut above applies only after a "seen"
    // restart, so a decode arriving in the same second as a manual reset still changes the
    // caption.
    m_seenSinceReset = seen;
    m_sinceSeen.restart(seen ? QStringLiteral("Since last seen: ") : QStringLiteral("Since last reset: "));
    emit sinceSeenChanged(m_sinceSeen.text(), sinceSeenColour());
}

void BandActivity::resetsincelastqso(bool afterqso)
{
    m_sinceQso.restart(afterqso ? QStringLiteral("Since last QSO: ") : QStringLiteral("Since last QSO reset: "));
    emit sinceQsoChanged(m_sinceQso.text());
}

// --- Status checks, clearing ------------------------------------------------

void BandActivity::checkStatusGrid(const QString &grid)
{
    // A status check can arrive between periods, when the copied settings may be out of date.
    refreshSettings();
    currentgrid = grid;
    checkgrid(true);
}

void BandActivity::checkStatusCall(const QString &call)
{
    refreshSettings();
    currentcall = call;
    checkcall(false);
}

// Empties the plain lists and leaves the heard tables as they are. As callsnotheard consults
// callList, a call forgotten here can be listed as not heard again.
void BandActivity::clearHeardLists()
{
    callList.clear();
    gridList.clear();
    emit countsChanged();
}

void BandActivity::clearCallsHeard()
{
    callsHeard.clear();
    emit countsChanged();
}

void BandActivity::removeHeardCall(const QString &call)
{
    // A call not in the table gives -1, which removeRowAt ignores.
    callsHeard.removeRowAt(callsHeard.findSorted(call));
    emit countsChanged();
}

void BandActivity::mergeCallsHeard(const QList<QStringList> &rows)
{
    for (const QStringList &row : rows) {
        // Skips blank lines and the title line of a saved table, and stops adding once the table
        // is full. A call already present keeps its current row, so of two lines for one call the
        // first counts.
        const QString call = row.value(0);
        if (call.isEmpty() || call == u"Call" || callsHeard.rows() >= SortedListModel::kMaxItems)
            continue;
        int at = 0;
        // Each row goes to its sorted place, so the incoming rows may be in any order. Its age
        // starts at zero, whatever Min and Sec the line holds.
        if (callsHeard.findSorted(call, &at) < 0)
            callsHeard.insertRowAt(at, row);
    }
    emit countsChanged();
}

void BandActivity::clearGridsHeard()
{
    gridsHeard.clear();
    emit countsChanged();
}

void BandActivity::removeHeardGrid(const QString &grid)
{
    gridsHeard.removeRowAt(gridsHeard.findSorted(grid));
    emit countsChanged();
}

void BandActivity::clearList(SortedListModel &list)
{
    list.clear();
    emit countsChanged();
}

void BandActivity::removeFromList(SortedListModel &list, const QString &item)
{
    list.remove(item);
    emit countsChanged();
}

void BandActivity::clearAlertCallsHeard()
{
    // The loop runs over a copy of the items, because removing from the list while walking through
    // it would upset the iteration. Without an alert call nothing is removed.
    const QString alert = m_settings.text(keys::activityAlertCall);
    if (!alert.isEmpty())
        for (const QString &c : QStringList(callList.items()))
            if (wildmatch(alert, c, false))
                callList.remove(c);
    emit countsChanged();
}

void BandActivity::clearAll()
{
    notHeardList.clear();
    callList.clear();
    callsHeard.clear();
    gridList.clear();
    gridsHeard.clear();
    activity.clear();
    // The origins belong to the rows just cleared, so they go too. The tag counter runs on, which
    // keeps later tags in rising order.
    m_origins.clear();
    activitycount = 0;
    emit activityCaptionChanged(activityCaption());
    emit countsChanged();
    // Restarts the clock as a reset and not as a sighting, so its caption says "Since last reset".
    resetsincelastseen(false);
}

// --- alert calls and sounds -----------------------------------------------

void BandActivity::loadalertcalls(bool load)
{
    // Takes back the colour that an earlier alert may have left on the box.
    emit alertCallColourChanged(QColor(Qt::white));
    const QString folder = m_settings.text(keys::directoryFiles);
    // With band lists on, the file follows the band current at this moment, so a list must be
    // saved before the band changes or it lands in the new band's file.
    const QString path = QDir(folder).filePath(
        AlertCalls::fileName(m_settings.flag(keys::activityAlertCallBandLists), currentBand(),
                             m_settings.text(keys::activityAlertCallList)));
    if (load)
        alertCalls.load(path);
    else
        alertCalls.save(path);
}

void BandActivity::playalert(SoundCue cue, const QString &name)
{
    const QString file = m_settings.text(SoundTable::settingKey(cue));
    // Told once per cue while its file is missing: decodes keep coming meanwhile.
    const QString cause = QStringLiteral("alert sound %1").arg(int(cue));
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        // The file is there again, so the notice is withdrawn before the sound plays.
        m_dialogs.clearNotice(cause);
        m_sounds->Playsound(cue);
        return;
    }
    m_dialogs.notice(cause, QStringLiteral("File Error"),
                     cue == SoundCue::NewPrefix ? QStringLiteral(" New px file not found") : name + QStringLiteral(" not found"),
                     m_settings.colour(keys::coloursErrorPrompt));
}
