/*
 * Picks the colours of the band activity, calls heard and grids heard tables, and explains those
 * colours in words. A palette is first filled from the settings; the cell functions then weigh a
 * row's text against the context and settle on one ColourReason, which is turned into a brush and
 * a text colour. Tooltip text and the colour key are built from the same reasons and palette, so
 * they agree with what the tables show. Nothing is kept between calls: row, palette and context
 * come in as arguments. A new reason needs a case in colourOf, meaning and settingName alike.
 */
#include "ActivityColours.h"
#include "settings/Settings.h"
#include "BandActivity.h"
#include "support/Colours.h"

#include <cmath>

// The palette is a snapshot: a setting changed afterwards shows up once a new palette is made. The
// dB thresholds in `levels` are not read here, so they keep the values the palette was constructed
// with.
ActivityPalette ActivityPalette::fromSettings(const Settings &s)
{
    const auto c = [&s](ColourKey key) { return colours::toQColor(s.integer(key)); };
    ActivityPalette p;
    p.base = c(keys::coloursBandActivity);
    p.toBase = c(keys::coloursUDPColw);
    p.tryingToWork = c(keys::coloursUDPTyingtoworkcall);
    p.alert = c(keys::coloursUDPAlertCall);
    p.myCall = c(keys::coloursUDPMyCall);
    p.newGrid = c(keys::coloursUDPNewGrid);
    p.newPx = c(keys::coloursNewPx);
    p.newPxOnBand = c(keys::coloursNewPXOnBand);
    p.newCall = c(keys::coloursUDPNewCall);
    p.newBand = c(keys::coloursUDPNewBand);
    p.newMode = c(keys::coloursUDPNewMode);
    p.newEntity = c(keys::coloursNewDxcc);
    p.newEntityOnBand = c(keys::coloursNewDxccOnBand);
    p.newEntityInMode = c(keys::coloursNewDxccInMode);
    p.cqFont = c(keys::coloursCQCall);
    p.notHeard = c(keys::coloursNotHeardCall);
    p.cqMessage = c(keys::coloursUDPCqCall);
    p.newGridOnBand = c(keys::coloursNewGridOnBand);
    // A fixed colour, not a setting. It is the background of a "CQ" cell in the To column, where
    // the operator's choice is the font colour instead.
    p.window = colours::toQColor(colours::kWindowBackground);
    p.gridText = c(keys::activityGridFontColor);
    // The order here is the order of dbLevel's results: index 0 is the strongest signal, index 5
    // anything below the last threshold. Moving a key shifts colours without any error.
    const ColourKey db[] = {keys::coloursUDPDBThreshold0,  keys::coloursUDPDBThreshold5,
                            keys::coloursUDPDBThreshold10, keys::coloursUDPDBThreshold15,
                            keys::coloursUDPDBThreshold20, keys::coloursUDPDBThreshold25};
    for (int i = 0; i < 6; ++i)
        p.dB[i] = c(db[i]);
    p.mostRecent = c(keys::callDelayMostRecentColour);
    p.recent = c(keys::callDelayRecentColour);
    p.cold = c(keys::callDelayColdColour);
    p.faded = c(keys::callDelayFadedColour);
    p.deleted = c(keys::callDelayDeleteColour);
    // Upper limits in whole minutes, expected to rise from one to the next. ageLevel tests them in
    // this order, so a limit no higher than the one before it leaves its level unreachable.
    p.mostRecentMin = s.integer(keys::callDelayMostRecent);
    p.recentMin = s.integer(keys::callDelayRecent);
    p.coldMin = s.integer(keys::callDelayCold);
    p.fadedMin = s.integer(keys::callDelayFaded);
    return p;
}

// Gives 0 for the strongest band up to 5 for the weakest, or -1 when the text is not a whole
// number, as with an empty cell. The first threshold reached wins, so `levels` has to run from
// high to low. With thresholds of 0, -5, -10, -15 and -20, for instance, "-12" misses the first
// three and gives 3.
int ActivityPalette::dbLevel(const QString &snr) const
{
    bool ok = false;
    const int v = snr.trimmed().toInt(&ok);
    if (!ok)
        return -1;
    for (int i = 0; i < 5; ++i)
        if (v >= levels[i])
            return i;
    // Below all five thresholds; this sixth level has a colour of its own but no entry in
    // `levels`.
    return 5;
}

// An invalid QColor means there was no reading. The check must come before the array access, since
// dbLevel answers -1 then.
QColor ActivityPalette::dbColour(const QString &snr) const
{
    const int level = dbLevel(snr);
    return level < 0 ? QColor() : dB[level];
}

// Each limit belongs to the fresher level. With limits 1, 3, 5 and 10, a call heard 5 minutes ago
// is level 2, 10 minutes is level 3 and 11 minutes is level 4.
int ActivityPalette::ageLevel(int minutes) const
{
    if (minutes <= mostRecentMin)
        return 0;
    if (minutes <= recentMin)
        return 1;
    if (minutes <= coldMin)
        return 2;
    if (minutes > fadedMin)
        return 4;
    return 3;
}

QColor ActivityPalette::ageColour(int minutes) const
{
    // Same order as ageLevel's results; ageReason keeps a parallel list of reasons, and the two
    // must stay in step.
    const QColor ages[] = {mostRecent, recent, cold, faded, deleted};
    return ages[ageLevel(minutes)];
}

namespace activitycolours {
namespace {
// A column past the end of a short row reads as empty text, so the rules can ask for a column
// without checking the row's length first.
QString at(const QStringList &row, int column) { return column < row.size() ? row[column] : QString(); }

using R = ColourReason;

// The brush of a rule's reason.
QColor colourOf(R reason, const ActivityPalette &p)
{
    // There is no default case on purpose of the switch's completeness: compilers that check enum
    // switches can then point out a reason left without a colour.
    switch (reason) {
    case R::none:
    case R::separator: return p.base;
    case R::toColumn: return p.toBase;
    case R::found:
    // Fixed grey with no setting behind it, which is why settingName answers with an empty text
    // for these two.
    case R::lastHeard: return QColor(Qt::lightGray);
    case R::workingCall:
    case R::callsWorkingCall: return p.tryingToWork;
    case R::alertCall:
    case R::callsAlertCall:
    case R::alertGrid: return p.alert;
    case R::myCall:
    case R::callsYou: return p.myCall;
    case R::newGrid: return p.newGrid;
    case R::newGridOnBand: return p.newGridOnBand;
    case R::newPx: return p.newPx;
    case R::newPxOnBand: return p.newPxOnBand;
    case R::newCall: return p.newCall;
    case R::newBand: return p.newBand;
    case R::newMode: return p.newMode;
    case R::newEntity: return p.newEntity;
    case R::newEntityOnBand: return p.newEntityOnBand;
    case R::newEntityInMode: return p.newEntityInMode;
    case R::callsNotHeard: return p.notHeard;
    case R::cqMessage: return p.cqMessage;
    case R::cqCall: return p.window;
    case R::db0:
    // The trend signs of the calls heard table borrow signal colours: stronger takes the top
    // level, same strength the third and weaker the fifth.
    case R::stronger: return p.dB[0];
    case R::db5: return p.dB[1];
    case R::db10:
    case R::sameStrength: return p.dB[2];
    case R::db15: return p.dB[3];
    case R::db20:
    case R::weaker: return p.dB[4];
    case R::dbBelow: return p.dB[5];
    case R::mostRecent: return p.mostRecent;
    case R::recent: return p.recent;
    case R::cold: return p.cold;
    case R::faded: return p.faded;
    case R::stale: return p.deleted;
    }
    return {};
}

// Keeps the reason beside the colours, so that rowReasons can later tell why a cell looks as it
// does, even where two reasons share one brush.
CellStyle styleOf(R reason, const ActivityPalette &p)
{
    CellStyle s;
    s.reason = reason;
    s.brush = colourOf(reason, p);
    // The CQ cell is the one case where the operator picks the text colour; elsewhere black or
    // white is chosen to stand out from the brush.
    s.text = reason == R::cqCall ? p.cqFont : readableText(s.brush);
    return s;
}

// The reason list runs parallel to dbLevel's 0 to 5, and text without a number gives `none`, which
// callers take as "leave the colour alone".
R dbReason(const QString &snr, const ActivityPalette &p)
{
    const int level = p.dbLevel(snr);
    const R levels[] = {R::db0, R::db5, R::db10, R::db15, R::db20, R::dbBelow};
    return level < 0 ? R::none : levels[level];
}

R ageReason(int minutes, const ActivityPalette &p)
{
    const R ages[] = {R::mostRecent, R::recent, R::cold, R::faded, R::stale};
    return ages[p.ageLevel(minutes)];
}

// The sender's rule: who it is first, then what is new about it.
R fromRule(const QStringList &row, const ActivityContext &c)
{
    const QString from = at(row, actcols::from);
    const QString to = at(row, actcols::to);
    // A station being tried that is now calling us skips this rule. If nothing else about the
    // sender applies, the row then falls to the addressee's rule and shows as calling you, which
    // matters more than the reminder of whom you are trying to work.
    if (!from.isEmpty() && from == c.workingcall && to != c.mycall)
        return R::workingCall;
    // The lookup may be unset in the context, so it is tested before it is called.
    if (!from.isEmpty() && c.isAlertCall && c.isAlertCall(from))
        return R::alertCall;
    if (!from.isEmpty() && from == c.mycall)
        return R::myCall;
    // A new entity outranks every other kind of new.
    const QString dx = at(row, actcols::dx);
    if (dx == u"D")
        return R::newEntity;
    // The band and mode marks count just while the matching search flag is on. With byBand off, a
    // "DB" row goes on to the grid, prefix and call tests as if the entity were not new.
    if (c.byBand && dx == u"DB")
        return R::newEntityOnBand;
    if (c.byMode && dx == u"DM")
        return R::newEntityInMode;
    // "B", a new grid on the band, is not tested here. It is left to gridRule, so when whole lines
    // are coloured it ranks below the sender, the addressee and a CQ.
    if (at(row, actcols::g) == u"G")
        return R::newGrid;
    const QString px = at(row, actcols::px);
    if (px == u"P")
        return R::newPx;
    if (px == u"B")
        return R::newPxOnBand;
    if (at(row, actcols::c) == u"N")
        return R::newCall;
    // Same condition as for entities: a call that is new on this band or in this mode is of
    // interest only when the search is limited that way.
    if (c.byBand && at(row, actcols::band) == u"B")
        return R::newBand;
    if (c.byMode && at(row, actcols::mode) == u"M")
        return R::newMode;
    return R::none;
}

R toRule(const QStringList &row, const ActivityContext &c)
{
    const QString to = at(row, actcols::to);
    // These are not calls. Stopping here also keeps an empty own call or working call from
    // matching an empty To cell below.
    if (to.isEmpty() || to == u"CQ" || to == u"----")
        return R::none;
    // Comes before the own call, so if the lookup accepts your own call, a message to you is
    // reported as calling an alert call.
    if (c.isAlertCall && c.isAlertCall(to))
        return R::callsAlertCall;
    if (to == c.mycall)
        return R::callsYou;
    if (to == c.workingcall)
        return R::callsWorkingCall;
    // Last, because it says the least: a station you are working or watching for keeps its own
    // colour even when it is not heard.
    if (c.isNotHeard && c.isNotHeard(to))
        return R::callsNotHeard;
    return R::none;
}

// "G" is also tested in fromRule. By cell, a new grid therefore can colour both the sender's cell
// and the grid's cell.
R gridRule(const QStringList &row)
{
    const QString g = at(row, actcols::g);
    if (g == u"B")
        return R::newGridOnBand;
    if (g == u"G")
        return R::newGrid;
    return R::none;
}
} // namespace

// Gives the sender's rule by itself, without a column and without the separator, search highlight
// and other overrides of activityCell.
ColourReason senderVerdict(const QStringList &row, const ActivityContext &c) { return fromRule(row, c); }

CellStyle reasonStyle(ColourReason reason, const ActivityPalette &p) { return styleOf(reason, p); }

// Decides in a fixed order: separator rows, then rows found by a search, then the rules, and last
// the two columns that override a line colour.
CellStyle activityCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c)
{
    // The To column has a background of its own, used where no rule applies.
    const R base = column == actcols::to ? R::toColumn : R::none;
    // The style is made from the base reason first and relabelled afterwards, so the To column
    // keeps its own background in a separator row while the reason still says separator.
    if (at(row, actcols::message) == u"----") {
        CellStyle s = styleOf(base, p);
        s.reason = R::separator;
        return s;
    }
    // Returns before the CQ and dB overrides, so a found row is grey across its whole width.
    if (c.highlighted)
        return styleOf(R::found, p);
    // Each rule is about one column. By cell it colours that column only; by
    // line the first rule that holds colours the whole row, the sender's
    // rule before the addressee's, the message's and the grid's.
    struct Rule
    {
        int column;
        R reason;
    };
    // The array order is the priority when lines are coloured. `column` names the cell a rule
    // colours when cells are coloured one by one. The CQ test includes the blank, so "CQ K1ABC
    // FN42" matches but a word that merely starts with CQ does not.
    const Rule rules[] = {
        {actcols::from, fromRule(row, c)},
        {actcols::to, toRule(row, c)},
        {actcols::message, at(row, actcols::message).startsWith(QStringLiteral("CQ ")) ? R::cqMessage : R::none},
        {actcols::grid, gridRule(row)},
    };
    R reason = base;
    // Take a CQ from a new entity. By line, the sender's rule is found first and every column gets
    // newEntity. By cell, the From cell gets newEntity, the message cell cqMessage and the others
    // stay at their base.
    for (const Rule &r : rules)
        if (r.reason != R::none && (!c.byCell || r.column == column)) {
            reason = r.reason;
            break;
        }
    // Placed after the loop so that it replaces a line colour too: a "CQ" in the To column keeps
    // its own look in any coloured row.
    if (column == actcols::to && at(row, actcols::to) == u"CQ")
        reason = R::cqCall;
    // The signal column shows its own scale even in a coloured line. Without a readable number it
    // keeps the reason found so far.
    if (column == actcols::db) {
        const R db = dbReason(at(row, actcols::db), p);
        if (db != R::none)
            reason = db;
    }
    return styleOf(reason, p);
}

// Each column answers for itself here; there is no line colouring, and byCell and highlighted are
// not looked at.
CellStyle callsHeardCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c)
{
    R reason = R::none;
    switch (column) {
    case callcols::call: {
        const QString call = at(row, callcols::call);
        // The first match wins. An alert call comes before the working call, the reverse of the
        // activity table, and the grey of the last heard call shows just when nothing else holds.
        if (c.isAlertCall && c.isAlertCall(call))
            reason = R::alertCall;
        else if (!call.isEmpty() && call == c.workingcall)
            reason = R::workingCall;
        else if (at(row, callcols::px) == u"P")
            reason = R::newPx;
        else if (at(row, callcols::px) == u"B")
            reason = R::newPxOnBand;
        else if (at(row, callcols::wkd) == u"N")
            reason = R::newCall;
        else if (c.byBand && at(row, callcols::bnd) == u"B")
            reason = R::newBand;
        else if (!call.isEmpty() && call == c.lastheardcall)
            reason = R::lastHeard;
        break;
    }
    case callcols::min:
    case callcols::sec:
        // Both time columns are judged by the minutes, so they share one colour. Text that is no
        // number counts as 0 minutes.
        reason = ageReason(at(row, callcols::min).toInt(), p);
        break;
    case callcols::db:
        reason = dbReason(at(row, callcols::db), p);
        break;
    case callcols::c: {
        const QString t = at(row, callcols::c);
        // Compares the sign in the trend column; a blank or other text leaves the cell without a
        // rule.
        reason = t == u"-" ? R::weaker : t == u"+" ? R::stronger : t == u"=" ? R::sameStrength : R::none;
        break;
    }
    default:
        break;
    }
    // Cells no rule speaks for keep the table's own look.
    return reason == R::none ? CellStyle() : styleOf(reason, p);
}

CellStyle gridsHeardCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c)
{
    R reason = R::none;
    if (column == gridcols::grid) {
        const QString grid = at(row, gridcols::grid);
        const QString state = at(row, gridcols::state);
        // Rows are matched on the four-character grid, so an alert grid of "FN42AB" matches
        // "FN42". The test for empty keeps a blank row from matching when no alert grid is set.
        if (!grid.isEmpty() && grid == c.alertgrid.left(4))
            reason = R::alertGrid;
        else if (!grid.isEmpty() && grid == c.lastheardgrid)
            reason = R::lastHeard;
        else if (state == u"N")
            reason = R::newGrid;
        else if (state == u"B")
            reason = R::newGridOnBand;
    } else if (column == gridcols::min || column == gridcols::sec) {
        reason = ageReason(at(row, gridcols::min).toInt(), p);
    } else if (column == gridcols::db) {
        reason = dbReason(at(row, gridcols::db), p);
    }
    // The text colour chosen by styleOf stands just when the operator's grid colour would be
    // illegible on the brush; a cell without a brush takes the grid colour.
    CellStyle s = reason == R::none ? CellStyle() : styleOf(reason, p);
    // The grids are written in the operator's colour, unless it all but
    // vanishes on the cell: black on the black of a very weak signal.
    if (!s.brush.isValid() || contrast(p.gridText, s.brush) >= kLegibleContrast)
        s.text = p.gridText;
    return s;
}

// An invalid colour means the entry is neither an alert call nor the working call. The alert test
// goes first, as in the calls heard table.
QColor listEntry(const QString &call, const ActivityPalette &p, const ActivityContext &c)
{
    if (c.isAlertCall && c.isAlertCall(call))
        return p.alert;
    if (!call.isEmpty() && call == c.workingcall)
        return p.tryingToWork;
    return {};
}

namespace {
// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The channels are made
// linear before they are weighted, because sRGB values do not rise in proportion to light.
double luminance(const QColor &c)
{
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
} // namespace

// The WCAG contrast ratio. The order of the arguments does not matter, and the result runs from 1
// for equal luminance to 21 for black on white, 1.05 / 0.05.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The crossover lies at a luminance of about 0.179. Pure red, at 0.2126, gets black text; pure
// blue, at 0.0722, gets white.
QColor readableText(const QColor &background)
{
    // Contrast with black, (L + 0.05) / 0.05, meets contrast with white,
    // 1.05 / (L + 0.05), at L = sqrt(1.05 * 0.05) - 0.05.
    return luminance(background) >= std::sqrt(1.05 * 0.05) - 0.05 ? QColor(Qt::black) : QColor(Qt::white);
}

// Limits quoted in the texts are read from the palette, so the words follow the thresholds the
// cells were coloured with.
QString meaning(ColourReason reason, const ActivityPalette &p)
{
    // The index must be the one dbLevel returns for the reason, or the text would quote another
    // level's threshold.
    const auto level = [&p](const char *name, int i) {
        return QString::fromLatin1(name) + QStringLiteral(": ") + QString::number(p.levels[i])
            + QStringLiteral(" dB or more");
    };
    const auto age = [](int minutes) { return QStringLiteral("Heard up to %1 min ago").arg(minutes); };
    switch (reason) {
    case R::none: return QStringLiteral("Nothing new");
    case R::toColumn: return QStringLiteral("Nothing new (To column)");
    case R::separator: return QStringLiteral("A new decoding period");
    case R::found: return QStringLiteral("Found by a message search");
    case R::workingCall: return QStringLiteral("The call you are trying to work");
    case R::alertCall: return QStringLiteral("Alert call");
    case R::myCall: return QStringLiteral("Your own call");
    case R::newGrid: return QStringLiteral("New grid");
    case R::newGridOnBand: return QStringLiteral("New grid on band");
    case R::newPx: return QStringLiteral("New prefix");
    case R::newPxOnBand: return QStringLiteral("New prefix on band");
    case R::newCall: return QStringLiteral("New call");
    case R::newBand: return QStringLiteral("New call on band");
    case R::newMode: return QStringLiteral("New call in mode");
    case R::newEntity: return QStringLiteral("New DXCC entity");
    case R::newEntityOnBand: return QStringLiteral("New DXCC entity on band");
    case R::newEntityInMode: return QStringLiteral("New DXCC entity in mode");
    case R::callsAlertCall: return QStringLiteral("Calls an alert call");
    case R::callsYou: return QStringLiteral("Calls you");
    case R::callsWorkingCall: return QStringLiteral("Calls the call you are trying to work");
    case R::callsNotHeard: return QStringLiteral("Calls a station you do not hear");
    case R::cqMessage: return QStringLiteral("Calls CQ");
    case R::cqCall: return QStringLiteral("CQ (CQ font colour)");
    case R::db0: return level("Very strong", 0);
    case R::db5: return level("Strong", 1);
    case R::db10: return level("Can work", 2);
    case R::db15: return level("Might work", 3);
    case R::db20: return level("Weak", 4);
    case R::dbBelow: return QStringLiteral("Very weak: below ") + QString::number(p.levels[4]) + QStringLiteral(" dB");
    case R::lastHeard: return QStringLiteral("Heard last");
    case R::alertGrid: return QStringLiteral("Alert grid");
    case R::mostRecent: return age(p.mostRecentMin);
    case R::recent: return age(p.recentMin);
    case R::cold: return age(p.coldMin);
    case R::faded: return age(p.fadedMin);
    // Uses the faded limit, since the stale level has no limit of its own: it begins one minute
    // above it.
    case R::stale: return QStringLiteral("Not heard for over %1 min").arg(p.fadedMin);
    case R::weaker: return QStringLiteral("Weaker than when heard before");
    case R::stronger: return QStringLiteral("Stronger than when heard before");
    case R::sameStrength: return QStringLiteral("As strong as when heard before");
    }
    return {};
}

// Names the setting whose colour colourOf returns for the same reason, in the form "[section]
// key". Change the two together.
QString settingName(ColourReason reason)
{
    const auto name = [](const ColourKey &k) {
        return QStringLiteral("[") + k.section.toString() + QStringLiteral("] ") + k.key.toString();
    };
    switch (reason) {
    case R::none:
    case R::separator: return name(keys::coloursBandActivity);
    case R::toColumn: return name(keys::coloursUDPColw);
    case R::found:
    case R::lastHeard: return {};
    case R::workingCall:
    case R::callsWorkingCall: return name(keys::coloursUDPTyingtoworkcall);
    case R::alertCall:
    case R::callsAlertCall:
    case R::alertGrid: return name(keys::coloursUDPAlertCall);
    case R::myCall:
    case R::callsYou: return name(keys::coloursUDPMyCall);
    case R::newGrid: return name(keys::coloursUDPNewGrid);
    case R::newGridOnBand: return name(keys::coloursNewGridOnBand);
    case R::newPx: return name(keys::coloursNewPx);
    case R::newPxOnBand: return name(keys::coloursNewPXOnBand);
    case R::newCall: return name(keys::coloursUDPNewCall);
    case R::newBand: return name(keys::coloursUDPNewBand);
    case R::newMode: return name(keys::coloursUDPNewMode);
    case R::newEntity: return name(keys::coloursNewDxcc);
    case R::newEntityOnBand: return name(keys::coloursNewDxccOnBand);
    case R::newEntityInMode: return name(keys::coloursNewDxccInMode);
    case R::callsNotHeard: return name(keys::coloursNotHeardCall);
    case R::cqMessage: return name(keys::coloursUDPCqCall);
    // The exception: this setting holds the text colour of the cell, not its background.
    case R::cqCall: return name(keys::coloursCQCall);
    case R::db0:
    case R::stronger: return name(keys::coloursUDPDBThreshold0);
    case R::db5: return name(keys::coloursUDPDBThreshold5);
    case R::db10:
    case R::sameStrength: return name(keys::coloursUDPDBThreshold10);
    case R::db15: return name(keys::coloursUDPDBThreshold15);
    case R::db20:
    case R::weaker: return name(keys::coloursUDPDBThreshold20);
    case R::dbBelow: return name(keys::coloursUDPDBThreshold25);
    case R::mostRecent: return name(keys::callDelayMostRecentColour);
    case R::recent: return name(keys::callDelayRecentColour);
    case R::cold: return name(keys::callDelayColdColour);
    case R::faded: return name(keys::callDelayFadedColour);
    case R::stale: return name(keys::callDelayDeleteColour);
    }
    return {};
}

// Asks `cell` about one column after another and lists the distinct reasons, the column `first`
// leading, so that its reason comes first in an explanation. `first` is asked even when `columns`
// does not contain it.
QList<ColourReason> rowReasons(const std::function<CellStyle(int column)> &cell, const QList<int> &columns, int first)
{
    QList<ColourReason> reasons;
    QList<int> order{first};
    for (int c : columns)
        if (c != first)
            order << c;
    for (int c : order) {
        const R r = cell(c).reason;
        // In a line coloured by one rule, many cells give the same reason; it is listed once.
        if (!reasons.contains(r))
            reasons << r;
    }
    if (reasons.contains(R::separator))
        return {R::separator};
    // The plain colours say nothing beside a rule's.
    if (reasons.size() > 1) {
        // A row giving none, toColumn and newGrid comes down to newGrid. A row with just none and
        // toColumn is emptied here and is turned back into none below.
        reasons.removeAll(R::none);
        reasons.removeAll(R::toColumn);
    }
    if (reasons.isEmpty() || reasons == QList<R>{R::toColumn})
        return {R::none};
    return reasons;
}

// One line per reason, in the order given. A separator row yields an empty text.
QString explain(const QList<ColourReason> &reasons, const ActivityPalette &p)
{
    QStringList lines;
    for (R r : reasons)
        if (r != R::separator)
            lines << meaning(r, p);
    return lines.join(u'\n');
}

QList<ColourKeyEntry> colourKey(const ActivityPalette &p)
{
    QList<ColourKeyEntry> key;
    // The sample's style comes from styleOf, the same step the table cells go through, so the key
    // cannot drift from the tables.
    const auto add = [&key, &p](const QString &group, R reason, const QString &sample) {
        key << ColourKeyEntry{group, reason, meaning(reason, p), settingName(reason), sample, styleOf(reason, p)};
    };
    const QString activity = QStringLiteral("Band activity");
    for (R r : {R::none, R::toColumn, R::newEntity, R::newEntityOnBand, R::newEntityInMode, R::newCall, R::newBand, R::newMode, R::newGrid, R::newGridOnBand, R::newPx,
                R::newPxOnBand, R::myCall, R::callsYou, R::alertCall, R::callsAlertCall, R::workingCall,
                R::callsWorkingCall, R::callsNotHeard, R::cqMessage, R::found})
        add(activity, r, QStringLiteral("K1ABC"));
    add(activity, R::cqCall, QStringLiteral("CQ"));
    const QString signal = QStringLiteral("Signal (dB)");
    const R levels[] = {R::db0, R::db5, R::db10, R::db15, R::db20};
    // Each sample is the threshold itself, the weakest signal that still earns the colour.
    for (int i = 0; i < 5; ++i)
        add(signal, levels[i], QString::number(p.levels[i]));
    // One dB under the last threshold is the strongest signal that counts as very weak.
    add(signal, R::dbBelow, QString::number(p.levels[4] - 1));
    const QString heard = QStringLiteral("Calls and grids heard");
    add(heard, R::lastHeard, QStringLiteral("K1ABC"));
    add(heard, R::alertGrid, QStringLiteral("FN42"));
    // The age samples are the limits themselves, each the oldest minute of its level; stale uses
    // the faded limit plus one, its first minute.
    add(heard, R::mostRecent, QString::number(p.mostRecentMin));
    add(heard, R::recent, QString::number(p.recentMin));
    add(heard, R::cold, QString::number(p.coldMin));
    add(heard, R::faded, QString::number(p.fadedMin));
    add(heard, R::stale, QString::number(p.fadedMin + 1));
    add(heard, R::stronger, QStringLiteral("+"));
    add(heard, R::sameStrength, QStringLiteral("="));
    add(heard, R::weaker, QStringLiteral("-"));
    return key;
}

} // namespace activitycolours
