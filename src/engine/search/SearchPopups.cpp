/*
 * Turns the texts a menu works on into captions and visibility flags, returned by value with no
 * state kept, so a changed call shows only after the captions are built again. Both menus take
 * their QRZ caption and root call from the same helpers.
 */
#include "SearchPopups.h"
#include "core/TextHelpers.h"

namespace searchpopups {

QString qrzCaption(const QString &call)
{
    return QStringLiteral("QRZ.com lookup for ") + call;
}

QString entityText(const QString &call)
{
    return call.left(2);
}

LogTableCaptions logTableCaptions(const CallContext &c)
{
    LogTableCaptions t;
    t.rootcall = beforeseparator(c.call);
    t.prefix = determineprefix(c.call);
    // "VK5AB/P" shows the root item and "VK5AB" hides it; the root caption is filled in either
    // way.
    t.rootVisible = c.call.contains(u'/');
    t.callItemsVisible = c.lastColumn == u'C';
    const QString search = QStringLiteral("Search log for ");
    t.searchRoot = search + t.rootcall;
    t.qrz = qrzCaption(c.call);
    t.searchPrefix = search + t.prefix;
    t.searchEntity = search + c.entity;
    t.copyToAlert = QStringLiteral("Copy ") + c.call + QStringLiteral(" to band activity alert call");
    t.copyToEntry = QStringLiteral("Copy ") + c.call + QStringLiteral(" to manual entry panel");
    t.indexCard = QStringLiteral("Open index card for ") + c.call;
    // This caption takes the manual entry call, unlike its neighbours, which use the call search
    // text.
    t.searchText = search + c.entryCall + QStringLiteral(" in callsign");
    t.endTime = QStringLiteral("Enter QSO end date and time for QSO with  ") + c.call;
    return t;
}

CallBoxCaptions callBoxCaptions(const QString &call)
{
    CallBoxCaptions t;
    t.rootcall = beforeseparator(call);
    t.rootVisible = call.contains(u'/');
    t.searchRoot = QStringLiteral("Search log for ") + t.rootcall;
    t.qrz = qrzCaption(call);
    t.searchCall = QStringLiteral("Search log for ") + call;
    return t;
}

} // namespace searchpopups
