#include "ActivityColours.h"
#include "settings/Settings.h"
#include "BandActivity.h"
#include "support/Colours.h"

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
    p.cqFont = c(keys::coloursCQCall);
    p.notHeard = c(keys::coloursNotHeardCall);
    p.cqMessage = c(keys::coloursUDPCqCall);
    p.newGridOnBand = c(keys::coloursNewGridOnBand);
    p.window = colours::toQColor(colours::kWindowBackground);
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
    p.mostRecentMin = s.integer(keys::callDelayMostRecent);
    p.recentMin = s.integer(keys::callDelayRecent);
    p.coldMin = s.integer(keys::callDelayCold);
    p.fadedMin = s.integer(keys::callDelayFaded);
    return p;
}

QColor ActivityPalette::dbColour(const QString &snr) const
{
    bool ok = false;
    const int v = snr.trimmed().toInt(&ok);
    if (!ok)
        return {};
    for (int i = 0; i < 5; ++i)
        if (v >= levels[i])
            return dB[i];
    return dB[5];
}

QColor ActivityPalette::ageColour(int minutes) const
{
    if (minutes <= mostRecentMin)
        return mostRecent;
    if (minutes <= recentMin)
        return recent;
    if (minutes <= coldMin)
        return cold;
    if (minutes > fadedMin)
        return deleted;
    return faded;
}

namespace activitycolours {
namespace {
QString at(const QStringList &row, int column) { return column < row.size() ? row[column] : QString(); }

// The sender's rule: who it is first, then what is new about it.
QColor fromRule(const QStringList &row, const ActivityPalette &p, const ActivityContext &c)
{
    const QString from = at(row, actcols::from);
    const QString to = at(row, actcols::to);
    if (!from.isEmpty() && from == c.workingcall && to != c.mycall)
        return p.tryingToWork;
    if (!from.isEmpty() && c.isAlertCall && c.isAlertCall(from))
        return p.alert;
    if (!from.isEmpty() && from == c.mycall)
        return p.myCall;
    if (at(row, actcols::g) == u"G")
        return p.newGrid;
    const QString px = at(row, actcols::px);
    if (px == u"P")
        return p.newPx;
    if (px == u"B")
        return p.newPxOnBand;
    if (at(row, actcols::c) == u"N")
        return p.newCall;
    if (c.byBand && at(row, actcols::band) == u"B")
        return p.newBand;
    if (c.byMode && at(row, actcols::mode) == u"M")
        return p.newMode;
    return {};
}

QColor toRule(const QStringList &row, const ActivityPalette &p, const ActivityContext &c)
{
    const QString to = at(row, actcols::to);
    if (to.isEmpty() || to == u"CQ" || to == u"----")
        return {};
    if (c.isAlertCall && c.isAlertCall(to))
        return p.alert;
    if (to == c.mycall)
        return p.myCall;
    if (to == c.workingcall)
        return p.tryingToWork;
    if (c.isNotHeard && c.isNotHeard(to))
        return p.notHeard;
    return {};
}

QColor gridRule(const QStringList &row, const ActivityPalette &p)
{
    const QString g = at(row, actcols::g);
    if (g == u"B")
        return p.newGridOnBand;
    if (g == u"G")
        return p.newGrid;
    return {};
}
} // namespace

CellStyle activityCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c)
{
    CellStyle s;
    s.brush = column == actcols::to ? p.toBase : p.base;
    if (at(row, actcols::message) == u"----")
        return s; // separator row
    if (c.highlighted) {
        s.brush = QColor(Qt::lightGray);
        return s;
    }
    // Each rule is about one column. By cell it colours that column only; by
    // line the first rule that holds colours the whole row, the sender's
    // rule before the addressee's, the message's and the grid's.
    struct Rule
    {
        int column;
        QColor colour;
    };
    const Rule rules[] = {
        {actcols::from, fromRule(row, p, c)},
        {actcols::to, toRule(row, p, c)},
        {actcols::message, at(row, actcols::message).startsWith(QStringLiteral("CQ ")) ? p.cqMessage : QColor()},
        {actcols::grid, gridRule(row, p)},
    };
    if (c.byCell) {
        for (const Rule &r : rules)
            if (r.column == column && r.colour.isValid())
                s.brush = r.colour;
    } else {
        for (const Rule &r : rules)
            if (r.colour.isValid()) {
                s.brush = r.colour;
                break;
            }
    }
    if (column == actcols::to && at(row, actcols::to) == u"CQ") {
        s.brush = p.window;
        s.text = p.cqFont;
    }
    if (column == actcols::db) {
        const QColor db = p.dbColour(at(row, actcols::db));
        if (db.isValid())
            s.brush = db;
    }
    return s;
}

CellStyle callsHeardCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c)
{
    CellStyle s;
    switch (column) {
    case callcols::call: {
        const QString call = at(row, callcols::call);
        if (c.isAlertCall && c.isAlertCall(call))
            s.brush = p.alert;
        else if (!call.isEmpty() && call == c.workingcall)
            s.brush = p.tryingToWork;
        else if (at(row, callcols::px) == u"P")
            s.brush = p.newPx;
        else if (at(row, callcols::px) == u"B")
            s.brush = p.newPxOnBand;
        else if (at(row, callcols::wkd) == u"N")
            s.brush = p.newCall;
        else if (c.byBand && at(row, callcols::bnd) == u"B")
            s.brush = p.newBand;
        else if (!call.isEmpty() && call == c.lastheardcall)
            s.brush = QColor(Qt::lightGray);
        break;
    }
    case callcols::min:
    case callcols::sec:
        s.brush = p.ageColour(at(row, callcols::min).toInt());
        break;
    case callcols::db:
        s.brush = p.dbColour(at(row, callcols::db));
        break;
    case callcols::c: {
        const QString t = at(row, callcols::c);
        s.brush = t == u"-" ? p.dB[4] : t == u"+" ? p.dB[0] : t == u"=" ? p.dB[2] : QColor();
        break;
    }
    default:
        break;
    }
    return s;
}

CellStyle gridsHeardCell(const QStringList &row, int column, const ActivityPalette &p, const ActivityContext &c)
{
    CellStyle s;
    if (column == gridcols::grid) {
        const QString grid = at(row, gridcols::grid);
        const QString state = at(row, gridcols::state);
        if (!grid.isEmpty() && grid == c.alertgrid.left(4))
            s.brush = p.alert;
        else if (!grid.isEmpty() && grid == c.lastheardgrid)
            s.brush = QColor(Qt::lightGray);
        else if (state == u"N")
            s.brush = p.newGrid;
        else if (state == u"B")
            s.brush = p.newGridOnBand;
    } else if (column == gridcols::min || column == gridcols::sec) {
        s.brush = p.ageColour(at(row, gridcols::min).toInt());
    } else if (column == gridcols::db) {
        s.brush = p.dbColour(at(row, gridcols::db));
    }
    return s;
}

QColor listEntry(const QString &call, const ActivityPalette &p, const ActivityContext &c)
{
    if (c.isAlertCall && c.isAlertCall(call))
        return p.alert;
    if (!call.isEmpty() && call == c.workingcall)
        return p.tryingToWork;
    return {};
}

} // namespace activitycolours
