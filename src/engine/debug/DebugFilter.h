#pragma once
#include "support/DebugKind.h"

#include <QString>
#include <array>
#include <optional>

// The check boxes of the test and debugging window and the rule that picks,
// from a line's kind and source, whether it is shown and under which id.
class DebugFilter
{
public:
    enum Box {
        // LAN link group
        LinkAll, LinkNone, Cluster, Link, Radio, Tcp,
        // WSJT group; the type boxes run from Type0 to Others
        WsjtAll, WsjtNone, Type0, Type1, Type2, Type3, Type5, Type6, Type7, Type12, Others, Hex,
        // UDP et al.
        UdpRaw, UdpAny, UdpLog, UdpWsjtLog, Type11, Type15, Backup, Was, QslCards,
        // right column
        SearchResults, DxCall, DecodedType1, Sig,
        BoxCount
    };

    // The link ports that kind 9 lines name as their source.
    struct Ports
    {
        QString link, cluster, radio;
    };

    bool ticked(Box b) const { return m_boxes[b]; }
    // Sets one box without the group rules (the window's initial state, tests).
    void set(Box b, bool on) { m_boxes[b] = on; }

    // A box clicked by the user: the group rules follow.
    void click(Box b, bool on);
    // "None " and "All" of the WSJT group from the type boxes.
    void sycwsjtcheckboxes();

    // The id a line of this kind and source is shown under, or nothing.
    std::optional<QString> idFor(DebugKind mtype, const QString &msource, const Ports &ports) const;

private:
    static constexpr Box kLinkSingles[] = {Cluster, Link, Radio, Tcp};
    static constexpr Box kWsjtTypes[] = {Type0, Type1, Type2, Type3, Type5, Type6, Type7, Type12, Others};
    bool wsjtTypeMatches(const QString &msource) const;
    void relinkSingles();

    std::array<bool, BoxCount> m_boxes{};
};
