#include "DebugFilter.h"

#include <algorithm>

void DebugFilter::click(Box b, bool on)
{
    m_boxes[b] = on;
    switch (b) {
    case LinkAll:
        if (on) {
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
        if (std::find(std::begin(kWsjtTypes), std::end(kWsjtTypes), b) != std::end(kWsjtTypes))
            sycwsjtcheckboxes();
        break;
    }
}

void DebugFilter::relinkSingles()
{
    // "All" means the three senders; "TCP" is no sender.
    const bool all = m_boxes[Cluster] && m_boxes[Link] && m_boxes[Radio];
    const bool none = !m_boxes[Cluster] && !m_boxes[Link] && !m_boxes[Radio];
    m_boxes[LinkAll] = all;
    m_boxes[LinkNone] = none;
}

void DebugFilter::sycwsjtcheckboxes()
{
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
    for (const auto &[digits, box] : kTypes)
        if (type == QLatin1String(digits))
            return m_boxes[box];
    return false;
}

std::optional<QString> DebugFilter::idFor(int mtype, const QString &msource, const Ports &ports) const
{
    const auto with = [&](bool shown) -> std::optional<QString> {
        if (!shown)
            return std::nullopt;
        return QString::number(mtype) + u' ' + msource;
    };
    const bool wsjtAll = m_boxes[WsjtAll];
    switch (mtype) {
    case 0: {
        const bool shown = m_boxes[LinkAll] || (m_boxes[Link] && msource == QLatin1String("TAVLink"))
                           || (m_boxes[Cluster] && msource == QLatin1String("VOZErurove"))
                           || (m_boxes[Radio] && msource == QLatin1String("TAVRadio"));
        return shown ? std::optional<QString>(QStringLiteral("0 UDP in")) : std::nullopt;
    }
    case 1:
        return with(wsjtAll || wsjtTypeMatches(msource));
    case 4:
        return with(wsjtAll);
    case 5:
    case 6:
        return with(wsjtAll || m_boxes[SearchResults]);
    case 7:
        return with(m_boxes[Type7]);
    case 8:
        return with(wsjtAll || m_boxes[DecodedType1]);
    case 9: {
        const QString port = msource.trimmed();
        const bool shown = m_boxes[LinkAll] || (m_boxes[Link] && !port.isEmpty() && port == ports.link)
                           || (m_boxes[Cluster] && !port.isEmpty() && port == ports.cluster)
                           || (m_boxes[Radio] && !port.isEmpty() && port == ports.radio);
        return shown ? std::optional<QString>(QStringLiteral("9 UDP out")) : std::nullopt;
    }
    case 10:
        return with(m_boxes[Hex] && (wsjtAll || wsjtTypeMatches(msource)));
    case 11:
        return with(m_boxes[Type11]);
    case 12:
        return with(m_boxes[Tcp]);
    case 14:
        return with(m_boxes[Sig]);
    case 15:
        return with(m_boxes[Type15]);
    case 16:
        return with(m_boxes[QslCards]);
    case 18:
        return with(m_boxes[Was]);
    case 19:
        return with(m_boxes[Backup]);
    case 20:
        return with(m_boxes[Cluster]);
    case 21:
        return with(true);
    case 73:
        return with(m_boxes[UdpLog]);
    case 74:
        return with(m_boxes[UdpRaw]);
    case 75:
        return with(m_boxes[UdpAny]);
    case 76:
        return with(m_boxes[UdpWsjtLog]);
    default:
        return std::nullopt;
    }
}
