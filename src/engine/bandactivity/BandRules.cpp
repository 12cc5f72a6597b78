/*
 * Rules that work from their arguments alone: whether a band change clears the activity, how a
 * look-up address is formed and how panel widths shift when a column appears or goes. Nothing is
 * changed in place, so the caller has to apply what comes back. The one piece of shared data is a
 * constant table tying columns to their stored widths.
 */
#include "BandRules.h"
#include "BandActivity.h"

#include <algorithm>

namespace bandrules {

bool clearsOnNewBand(bool clearOnNewBand, const QString &band, const QString &lastBand)
{
    // An empty lastBand differs from any known band, so the first known band counts as new.
    const QString b = band.trimmed();
    return clearOnNewBand && !b.isEmpty() && b.compare(lastBand.trimmed(), Qt::CaseInsensitive) != 0;
}

QUrl callLookupUrl(const QString &address, const QString &call)
{
    const QString c = call.trimmed();
    if (c.isEmpty())
        return {};
    return QUrl(address + c);
}

const StoredWidth kStoredWidths[8] = {
    {actcols::g, keys::udpG, false},
    {actcols::db, keys::udpDB, true},
    {actcols::utc, keys::udpTime, true},
    {actcols::message, keys::udpMessage, true},
    {actcols::to, keys::udpWorking, true},
    {actcols::from, keys::udpDXStation, true},
    {actcols::grid, keys::udpGrid, true},
    {actcols::c, keys::udpC, false},
};

PanelWidths makeRoom(const PanelWidths &now, const QList<int> &minimums, int delta, const QRect &available)
{
    PanelWidths out = now;
    if (delta == 0 || out.sizes.isEmpty())
        return out;
    const auto least = [&minimums](int i) { return i < minimums.size() ? minimums[i] : 0; };
    if (delta < 0) {
        const int give = std::min(-delta, std::max(0, out.sizes[0] - least(0)));
        out.sizes[0] -= give;
        out.frame.setWidth(out.frame.width() - give);
        return out;
    }
    // 0 when the frame already fills or exceeds the available width, so a wide window is not
    // shrunk here.
    const int grow = std::clamp(available.width() - now.frame.width(), 0, delta);
    out.frame.setWidth(now.frame.width() + grow);
    // QRect::right() is left + width - 1, hence the + 1 below.
    if (grow > 0 && out.frame.right() > available.right())
        out.frame.moveLeft(std::max(available.left(), available.right() - out.frame.width() + 1));
    // The rest from the other panels, each in proportion to what it can spare.
    QList<int> spare;
    int spareTotal = 0;
    for (int i = 1; i < out.sizes.size(); ++i) {
        spare << std::max(0, out.sizes[i] - least(i));
        spareTotal += spare.last();
    }
    const int take = std::min(delta - grow, spareTotal);
    int taken = 0;
    for (int i = 1; i < out.sizes.size() && take > 0; ++i) {
        // take > 0 implies spareTotal > 0, so the division is defined. Spares of 10 and 10 with
        // take 5 give 2 each, leaving 1 for the loop below.
        const int share = int(qint64(take) * spare[i - 1] / spareTotal);
        out.sizes[i] -= share;
        spare[i - 1] -= share;
        taken += share;
    }
    // What the rounding left over, a pixel at a time from those with room.
    for (int i = 1; taken < take; i = i % (out.sizes.size() - 1) + 1)
        if (spare[i - 1] > 0) {
            // The loop ends because take is at most spareTotal: while taken is short, some panel
            // still has spare.
            --out.sizes[i];
            --spare[i - 1];
            ++taken;
        }
    out.sizes[0] += grow + take;
    return out;
}

} // namespace bandrules
