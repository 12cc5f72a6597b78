#pragma once
#include "settings/SettingsKeyNames.h"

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

} // namespace bandrules
