#pragma once
#include <QStringView>
#include <optional>

// Places on the globe in degrees: latitude north-positive, longitude east-positive.
namespace geo {

struct LatLon
{
    double latitude = 0;
    double longitude = 0;
};

// The centre of a Maidenhead locator of four or six characters ("FN42", "FN42ab").
std::optional<LatLon> gridCentre(QStringView grid);
// Great-circle distance in kilometres.
double distanceKm(LatLon from, LatLon to);
// Initial great-circle heading from `from` to `to`, 0 to 360 degrees from north.
double headingDegrees(LatLon from, LatLon to);

} // namespace geo
