/*
 * Keeps the state of the check boxes and decides from it which debug lines are shown. click stores
 * the box and then brings its group into line, either pushing "All" or "None" down to the single
 * boxes or working those two out again from the singles. idFor only reads the boxes: it picks the
 * ones that govern a line's kind, for some kinds compares the source as well, and returns the id
 * or nothing. The "None" boxes are display only, as idFor does not consult them.
 */
#include "DebugFilter.h"

#include <algorithm>

void DebugFilter::click(Box b, bool on)
{
    m_boxes[b] = on;
    switch (b) {
    case LinkAll:
        // Unticking "All" changes that box alone; the single boxes keep their ticks. The same goes
        // for "None" and for the WSJT pair.
        if (on) {
            // Tcp is ticked along with the three senders, although relinkSingles leaves it out of
            // its sums.
            for (Box s : kLinkSingles)
                m_boxes[s] = true;
            m_boxes[LinkNone] = false;
        }
        break;
    case LinkNone:
        if (on) {
            for (Box s : kLinkSingles)
                m_boxes[s] = false;
            m_boxes[LinkAll] = false;
        }
        break;
    case Cluster:
    case Link:
    case Radio:
    case Tcp:
        relinkSingles();
        break;
    case WsjtAll:
        if (on) {
            for (Box t : kWsjtTypes)
                m_boxes[t] = true;
            m_boxes[WsjtNone] = false;
        }
        break;
    case WsjtNone:
        if (on) {
            for (Box t : kWsjtTypes)
                m_boxes[t] = false;
            m_boxes[WsjtAll] = false;
        }
        break;
    default:
        // Boxes outside the WSJT types, such as Hex or Backup, belong to no group and need nothing
        // more.
        if (std::find(std::begin(kWsjtTypes), std::end(kWsjtTypes), b) != std::end(kWsjtTypes))
            sycwsjtcheckboxes();
        break;
    }
}

void DebugFilter::relinkSingles()
{
    // "All" means the three senders; "TCP" is no sender.
    const bool all = m_boxes[Cluster] && m_boxes[Link] && m_boxes[Radio];
    // With some of the three ticked and some not, both "All" and "None" end up off.
    const bool none = !m_boxes[Cluster] && !m_boxes[Link] && !m_boxes[Radio];
    m_boxes[LinkAll] = all;
    m_boxes[LinkNone] = none;
}

void DebugFilter::sycwsjtcheckboxes()
{
    // Both start true and each box can only disprove one of them: with eight of the nine types
    // ticked, both come out false.
    bool all = true, none = true;
    for (Box t : kWsjtTypes) {
        all = all && m_boxes[t];
        none = none && !m_boxes[t];
    }
    m_boxes[WsjtAll] = all;
    m_boxes[WsjtNone] = none;
}

bool DebugFilter::wsjtTypeMatches(const QString &msource) const
{
    // The decoder names its lines "<program> <type>": the type boxes compare
    // the last word, so they work for either program.
    const QString type = msource.section(u' ', -1);
    static const std::pair<const char *, Box> kTypes[] = {
        {"0", Type0}, {"1", Type1}, {"2", Type2}, {"3", Type3}, {"5", Type5},
        {"6", Type6}, {"12", Type12}, {"99", Others},
    };
    // The whole word is compared, so "12" is not taken for type 1. A type that is not in the table
    // is not shown by this rule.
    for (const auto &[digits, box] : kTypes)
        if (type == QLatin1String(digits))
            return m_boxes[box];
    return false;
}

std::optional<QString> DebugFilter::idFor(DebugKind mtype, const QString &msource, const Ports &ports) const
{
    const auto with = [&](bool shown) -> std::optional<QString> {
        if (!shown)
            return std::nullopt;
        // The kind's number goes in front of the source; LinkReceived and LinkSent use fixed ids
        // instead.
        return QString::number(int(mtype)) + u' ' + msource;
    };
    const bool wsjtAll = m_boxes[WsjtAll];
    switch (mtype) {
    case DebugKind::LinkReceived: {
        // With "All" ticked the source does not matter; otherwise each sender's box lets through
        // only the lines bearing its name.
        const bool shown = m_boxes[LinkAll] || (m_boxes[Link] && msource == QLatin1String("TAVLink"))
                           || (m_boxes[Cluster] && msource == QLatin1String("VOZErurove"))
                           || (m_boxes[Radio] && msource == QLatin1String("TAVRadio"));
        return shown ? std::optional<QString>(QStringLiteral("0 UDP in")) : std::nullopt;
    }
    case DebugKind::StationSummary:
        return with(wsjtAll || wsjtTypeMatches(msource));
    case DebugKind::MultiAnswer:
        return with(wsjtAll);
    case DebugKind::SearchResult:
    case DebugKind::Socket:
        return with(wsjtAll || m_boxes[SearchResults]);
    case DebugKind::DecodeWords:
        // Does not look at "All", but clicking "All" ticks Type7 as well.
        return with(m_boxes[Type7]);
    case DebugKind::DecodedType1:
        return with(wsjtAll || m_boxes[DecodedType1]);
    case DebugKind::LinkSent: {
        const QString port = msource.trimmed();
        // Sent lines name a port instead of a sender. The test for an empty port keeps a line
        // without one from matching a port setting that is empty too.
        const bool shown = m_boxes[LinkAll] || (m_boxes[Link] && !port.isEmpty() && port == ports.link)
                           || (m_boxes[Cluster] && !port.isEmpty() && port == ports.cluster)
                           || (m_boxes[Radio] && !port.isEmpty() && port == ports.radio);
        return shown ? std::optional<QString>(QStringLiteral("9 UDP out")) : std::nullopt;
    }
    case DebugKind::StationHex:
        // Hex is a further condition, not an alternative: the line's type must be let through as
        // well.
        return with(m_boxes[Hex] && (wsjtAll || wsjtTypeMatches(msource)));
    case DebugKind::FileOpen:
        return with(m_boxes[Type11]);
    case DebugKind::Tcp:
        return with(m_boxes[Tcp]);
    case DebugKind::SigCheck:
        return with(m_boxes[Sig]);
    case DebugKind::SearchCall:
        // DxCall and QslMarked too: the station program's DX call comes under
        // "UDP Type 15", not under the "DX call" box, which lets nothing through.
        return with(m_boxes[Type15]);
    case DebugKind::QslCards:
        return with(m_boxes[QslCards]);
    case DebugKind::Was:
        return with(m_boxes[Was]);
    case DebugKind::Backup:
        return with(m_boxes[Backup]);
    case DebugKind::DxAlertSent: // also DxAlertSkipped
        return with(m_boxes[Cluster]);
    case DebugKind::Always:
        return with(true);
    case DebugKind::AdifInput: // also DuplicateQso
        return with(m_boxes[UdpLog]);
    case DebugKind::RawDatagram:
        return with(m_boxes[UdpRaw]);
    case DebugKind::AnyDatagram:
        return with(m_boxes[UdpAny]);
    case DebugKind::LoggedAdif:
        return with(m_boxes[UdpWsjtLog]);
    default:
        // A kind without a rule above is not shown, whatever is ticked.
        return std::nullopt;
    }
}
