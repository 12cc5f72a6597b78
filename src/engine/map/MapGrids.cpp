/*
 * Converts between grid squares, degrees and map pixels, and collects the squares found in a log
 * table or a heard list. Each square is handled as one number, put together in squareIndex and
 * squareAt and taken apart in squareName and squareDegrees, so these four must agree on its
 * layout. The counter adds log rows into a flat array of band slots per square, and squares() then
 * picks the fullest slot of each. Slots follow the order of kBandColours, which also settles ties
 * and the order of the legend.
 */
#include "MapGrids.h"
#include "bandactivity/ActivityTableModel.h"
#include "bandactivity/BandActivity.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "core/TextHelpers.h"

#include <QSet>
#include <algorithm>

namespace mapgrids {
namespace {
constexpr int kFields = 18;                           // A..R
constexpr int kSquares = kFields * kFields * 10 * 10; // every four-character square

struct BandColour
{
    const char *band;
    QRgb rgb;
};

// Longest wavelength first; neighbouring bands get colours far apart.
constexpr BandColour kBandColours[] = {
    {"2190", 0x4e342e}, {"630", 0x546e7a}, {"160", 0x7b1fa2}, {"80", 0x303f9f}, {"60", 0x00acc1},
    {"40", 0x1e88e5},   {"30", 0x8d6e63},  {"20", 0xe53935},  {"17", 0xfb8c00}, {"15", 0xfdd835},
    {"12", 0xc0ca33},   {"10", 0xd81b60},  {"6", 0x43a047},   {"4", 0x827717},  {"2", 0x00897b},
    {"70c", 0x5e35b1},
};
constexpr int kBandCount = int(std::size(kBandColours));
constexpr int kOtherBand = kBandCount; // every band without a colour of its own
// The header gives the slot count as a plain number, so a band added to the table must be counted
// there too: 16 coloured bands and one shared slot make 17.
static_assert(kBandCount + 1 == WorkedSquareCounter::kBandSlots);
constexpr QRgb kOtherColour = 0x9e9e9e;

int bandIndex(QStringView band)
{
    for (int i = 0; i < kBandCount; ++i)
        if (band.compare(QLatin1StringView(kBandColours[i].band), Qt::CaseInsensitive) == 0)
            return i;
    return kOtherBand;
}

QString bandName(int index)
{
    return index < kBandCount ? QString::fromLatin1(kBandColours[index].band) : QString();
}

// Changes ASCII letters only; any other character passes through as it is and fails the range
// checks in squareIndex.
int upper(int c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// 0..kSquares-1 for a square, -1 otherwise; `at(i)` gives the i-th character.
template<typename At> int squareIndex(qsizetype length, At at)
{
    if (length < 4)
        return -1;
    const int f1 = upper(at(0)) - 'A', f2 = upper(at(1)) - 'A';
    const int d1 = at(2) - '0', d2 = at(3) - '0';
    if (f1 < 0 || f1 >= kFields || f2 < 0 || f2 >= kFields || d1 < 0 || d1 > 9 || d2 < 0 || d2 > 9)
        return -1;
    // FN42 has f1 = 5, f2 = 13, d1 = 4, d2 = 2: 5 * 18 + 13 = 103, then 1034, then 10342.
    return ((f1 * kFields + f2) * 10 + d1) * 10 + d2;
}

int squareIndex(QStringView grid)
{
    return squareIndex(grid.size(), [grid](int i) { return int(grid[i].unicode()); });
}

QString squareName(int index)
{
    const int d2 = index % 10, d1 = index / 10 % 10, f2 = index / 100 % kFields, f1 = index / 100 / kFields;
    const QChar name[] = {QChar(u'A' + f1), QChar(u'A' + f2), QChar(u'0' + d1), QChar(u'0' + d2)};
    return QString(name, 4);
}

// Bands are stored without unit; an "M" left by an import is dropped.
QString bandOfRow(std::string_view cell)
{
    return bandFromAdif(QString::fromUtf8(cell.data(), qsizetype(cell.size())).trimmed());
}
} // namespace

std::optional<QRectF> squareDegrees(QStringView grid)
{
    const int index = squareIndex(grid);
    if (index < 0)
        return std::nullopt;
    const int d2 = index % 10, d1 = index / 10 % 10, f2 = index / 100 % kFields, f1 = index / 100 / kFields;
    // For FN42 this gives west -180 + 100 + 8 = -72 and south -90 + 130 + 2 = 42.
    const double west = -180.0 + f1 * 20.0 + d1 * 2.0;
    const double south = -90.0 + f2 * 10.0 + d2 * 1.0;
    return QRectF(west, south, 2.0, 1.0);
}

QRectF squareOnMap(QStringView grid, QSizeF size)
{
    const std::optional<QRectF> deg = squareDegrees(grid);
    if (!deg || size.isEmpty())
        return {};
    const double xScale = size.width() / 360.0, yScale = size.height() / 180.0;
    const double left = (deg->left() + 180.0) * xScale;
    // Pixels count downwards while latitude counts upwards, so the top edge comes from the
    // square's north side. On a 3600 by 1800 map FN42 starts at x = 108 * 10 = 1080 and y = (90 -
    // 42 - 1) * 10 = 470.
    const double top = (90.0 - deg->top() - deg->height()) * yScale;
    return QRectF(left, top, deg->width() * xScale, deg->height() * yScale);
}

QString squareAt(QPointF point, QSizeF size)
{
    if (size.isEmpty() || point.x() < 0 || point.y() < 0 || point.x() >= size.width() || point.y() >= size.height())
        return {};
    const double east = 360.0 * point.x() / size.width();  // degrees east of -180
    const double north = 180.0 - 180.0 * point.y() / size.height(); // degrees north of -90
    const int f1 = int(east / 20.0), f2 = int(north / 10.0);
    const int d1 = int((east - f1 * 20.0) / 2.0), d2 = int(north - f2 * 10.0);
    // At y = 0 north is exactly 180 and f2 becomes 18, one past field R; such a point gives no
    // square instead of a wrong name.
    if (f1 >= kFields || f2 >= kFields || d1 > 9 || d2 > 9)
        return {};
    return squareName(((f1 * kFields + f2) * 10 + d1) * 10 + d2);
}

QColor bandColour(QStringView band)
{
    const int i = bandIndex(band);
    // The table's colours carry no alpha; fromRgb ignores that part and makes them opaque.
    return QColor::fromRgb(i < kBandCount ? kBandColours[i].rgb : kOtherColour);
}

// The band of a row's cell as an index, without making a text of it: bands
// are stored without unit, an "M" left by an import is dropped.
int bandIndexUtf8(std::string_view cell)
{
    while (!cell.empty() && cell.front() == ' ')
        cell.remove_prefix(1);
    // "20M" becomes "20" and "70cm" becomes "70c", as the table spells them. The longest name
    // there has four characters, so anything longer goes to the shared slot at once.
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == 'M' || cell.back() == 'm'))
        cell.remove_suffix(1);
    if (cell.empty() || cell.size() > 4)
        return kOtherBand;
    for (int i = 0; i < kBandCount; ++i) {
        const std::string_view name = kBandColours[i].band;
        if (name.size() == cell.size() &&
            std::equal(name.begin(), name.end(), cell.begin(), [](char a, char b) { return upper(a) == upper(b); }))
            return i;
    }
    return kOtherBand;
}

// One block of 32400 squares times 17 slots; a square's slots lie side by side, starting at square
// * kBandSlots.
WorkedSquareCounter::WorkedSquareCounter() : m_counts(std::size_t(kSquares) * kBandSlots, 0) {}

// The names have to go with the counts: addRows keeps the first name it finds, so an old one would
// outlive its rows.
void WorkedSquareCounter::clear()
{
    std::fill(m_counts.begin(), m_counts.end(), 0);
    m_otherBand.clear();
}

// Counts only go up. A row passed twice counts twice, and a row changed or removed after counting
// needs clear() and a new pass. The range is cut to the table, and row 0 is left out.
void WorkedSquareCounter::addRows(const LogTable &table, int first, int last)
{
    last = std::min(last, table.rowCount() - 1);
    for (int row = std::max(first, 1); row <= last; ++row) {
        const std::string_view grid = table.cellUtf8(row, logcols::colgrid);
        const int square = squareIndex(qsizetype(grid.size()),
                                       [grid](int i) { return int(static_cast<unsigned char>(grid[std::size_t(i)])); });
        if (square < 0 || table.cellUtf8(row, logcols::coldb) == "D")
            continue;
        const std::string_view bandCell = table.cellUtf8(row, logcols::colband);
        const int b = bandIndexUtf8(bandCell);
        ++m_counts[std::size_t(square) * kBandSlots + std::size_t(b)];
        // Bands without a colour share one count, so only one name is kept per square. A blank
        // band is counted but leaves no name, so a later row can still supply it.
        if (b == kOtherBand && !m_otherBand.contains(square)) {
            const QString band = bandOfRow(bandCell);
            if (!band.isEmpty())
                m_otherBand.insert(square, band);
        }
    }
}

std::vector<WorkedSquare> WorkedSquareCounter::squares() const
{
    std::vector<WorkedSquare> out;
    for (int square = 0; square < kSquares; ++square) {
        const auto n = m_counts.begin() + std::ptrdiff_t(square) * kBandSlots;
        const auto best = std::max_element(n, n + kBandSlots); // first of equals: the longer band
        if (*best == 0)
            continue;
        const int b = int(best - n);
        // The text is empty when the shared slot wins and its rows had no band; bandsOf then lists
        // the square under "other".
        out.push_back({squareName(square), b < kBandCount ? bandName(b) : m_otherBand.value(square)});
    }
    return out;
}

std::vector<WorkedSquare> workedSquares(const LogTable &table, int logcount)
{
    WorkedSquareCounter counter;
    counter.addRows(table, 1, logcount);
    return counter.squares();
}

QStringList bandsOf(const std::vector<WorkedSquare> &squares)
{
    std::array<bool, kBandCount + 1> seen{};
    for (const WorkedSquare &s : squares)
        seen[std::size_t(bandIndex(s.band))] = true;
    QStringList bands;
    for (int i = 0; i < kBandCount; ++i)
        if (seen[std::size_t(i)])
            bands << bandName(i);
    if (seen[kOtherBand])
        bands << QStringLiteral("other");
    return bands;
}

QStringList heardSquares(const ActivityTableModel &gridsHeard)
{
    QStringList out;
    QSet<int> seen;
    for (int row = 0; row < gridsHeard.rows(); ++row) {
        // Comparing numbers makes "fn42ab" and "FN42" the same square. The squares come out in the
        // order of their first row.
        const int square = squareIndex(gridsHeard.cell(row, gridcols::grid).trimmed());
        if (square >= 0 && !seen.contains(square)) {
            seen.insert(square);
            out << squareName(square);
        }
    }
    return out;
}

} // namespace mapgrids
