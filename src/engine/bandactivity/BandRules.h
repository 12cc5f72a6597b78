#pragma once
#include "settings/SettingsKeyNames.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QUrl>

// Rules of the band activity window that more than one place follows.
namespace bandrules {

// [Activity] "clear on new band": whether a move to `band` clears the band
// activity, `lastBand` being the band the caller compares with (the last QSO's
// band, or the band box when a QSO is logged). An unknown (empty) band is no
// new band; "70C" and "70c" are one band.
bool clearsOnNewBand(bool clearOnNewBand, const QString &band, const QString &lastBand);

// The page that looks up `call` at a look-up address ([Internet] "QRZ",
// "Hamcall"): the call is appended to the address. Empty when there is no call.
QUrl callLookupUrl(const QString &address, const QString &call);

// A band activity column whose width is kept in a [UDP] setting.
struct StoredWidth
{
    int column;
    GeoKey key;
    bool saved; // written back at exit; the debug columns are only read
};
// In the order the settings read them back.
extern const StoredWidth kStoredWidths[8];

// The window's frame and the widths of its side-by-side panels, the band
// activity group first.
struct PanelWidths
{
    QRect frame;
    QList<int> sizes;
};
// Room for a band activity column shown (delta > 0) or hidden (delta < 0).
// Shown, the window grows while it stays inside `available`, moving left when
// its right edge would leave it; what it cannot grow the other panels give,
// each as much as it has above its least width (`minimums`; a hidden panel
// has 0 of both); what they cannot give the band activity group goes
// without, and its table scrolls. Hidden, the group and the window give the
// column's width back, the group not below its least width.
PanelWidths makeRoom(const PanelWidths &now, const QList<int> &minimums, int delta, const QRect &available);

} // namespace bandrules
