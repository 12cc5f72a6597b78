/*
 * Turns locators into coordinates and computes distance and heading on a sphere. Angles go in and
 * out in degrees and are converted to radians inside each function.
 */
#include "Geo.h"

#include <cmath>
#include <numbers>

namespace geo {
namespace {
constexpr double kEarthRadiusKm = 6371.0;
constexpr double kRad = std::numbers::pi / 180.0;

int letter(QChar c, char first, int count)
{
    const int i = c.toUpper().unicode() - first;
    return i >= 0 && i < count ? i : -1;
}
int digit(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - '0' : -1;
}
} // namespace

std::optional<LatLon> gridCentre(QStringView grid)
{
    grid = grid.trimmed();
    if (grid.size() < 4)
        return std::nullopt;
    const int f1 = letter(grid[0], 'A', 18), f2 = letter(grid[1], 'A', 18);
    const int d1 = digit(grid[2]), d2 = digit(grid[3]);
    if (f1 < 0 || f2 < 0 || d1 < 0 || d2 < 0)
        return std::nullopt;
    // "FN42" has F = 5 and N = 13, so its south-west corner is -180 + 100 + 8 = -72 and -90 + 130
    // + 2 = 42. The centre is added below, giving -71 and 42.5.
    double lon = -180.0 + f1 * 20.0 + d1 * 2.0;
    double lat = -90.0 + f2 * 10.0 + d2 * 1.0;
    const int s1 = grid.size() >= 6 ? letter(grid[4], 'A', 24) : -1;
    const int s2 = grid.size() >= 6 ? letter(grid[5], 'A', 24) : -1;
    // Both letters must be valid, otherwise the centre of the four-character square is used.
    if (s1 >= 0 && s2 >= 0) {
        lon += (s1 + 0.5) * (2.0 / 24.0);
        lat += (s2 + 0.5) * (1.0 / 24.0);
    } else {
        lon += 1.0;
        lat += 0.5;
    }
    return LatLon{lat, lon};
}

double distanceKm(LatLon from, LatLon to)
{
    const double p1 = from.latitude * kRad, p2 = to.latitude * kRad;
    const double dp = p2 - p1, dl = (to.longitude - from.longitude) * kRad;
    const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    // Rounding can lift a slightly above 1 for opposite points, and the square root of a negative
    // number would be NaN.
    return 2 * kEarthRadiusKm * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
}

double headingDegrees(LatLon from, LatLon to)
{
    const double p1 = from.latitude * kRad, p2 = to.latitude * kRad;
    const double dl = (to.longitude - from.longitude) * kRad;
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    const double h = std::atan2(y, x) / kRad;
    // atan2 gives -180 to 180, so -90 becomes 270 while 90 goes to 450 and back to 90.
    return std::fmod(h + 360.0, 360.0);
}

} // namespace geo
