#include "BandRules.h"
#include "BandActivity.h"

namespace bandrules {

bool clearsOnNewBand(bool clearOnNewBand, const QString &band, const QString &lastBand)
{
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

} // namespace bandrules
