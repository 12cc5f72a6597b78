#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class ActivityTableModel;
class LogTable;

// Maidenhead grid squares on an equirectangular world map: longitude -180 at
// the left edge, +180 at the right, latitude +90 at the top, -90 at the bottom.
namespace mapgrids {

// A square's box in degrees: x is its west longitude, y its south latitude,
// 2 wide and 1 high. Only the first four characters count ("fn42ab" is FN42);
// nullopt for anything that is not a square (fields A to R, digits).
std::optional<QRectF> squareDegrees(QStringView grid);

// Where the square lies on a map of `size` pixels; an empty rect for no square.
QRectF squareOnMap(QStringView grid, QSizeF size);

// The square under a point of a map of `size` pixels; empty off the map.
QString squareAt(QPointF point, QSizeF size);

// The colour a band is drawn in (bands without unit: "20", "70c"); grey for
// a band without a colour of its own.
QColor bandColour(QStringView band);

struct WorkedSquare
{
    QString grid; // four characters, upper case
    QString band; // the band most of its QSOs were made on
};

// The QSOs of each square by band, kept as rows are added so that a QSO
// logged while the map is open costs one row, not the whole log.
class WorkedSquareCounter
{
public:
    static constexpr int kBandSlots = 17; // the bands with a colour, and the rest

    WorkedSquareCounter();
    void clear();
    // Rows first..last of the log table; rows marked deleted and grids that
    // are not squares count for nothing.
    void addRows(const LogTable &table, int first, int last);
    // Every square counted, with its band, in square order.
    std::vector<WorkedSquare> squares() const;

private:
    std::vector<quint32> m_counts;  // square × band slot
    QHash<int, QString> m_otherBand; // the first band without a colour, by square
};

// Every square of the grid column of rows 1..logcount with its band.
std::vector<WorkedSquare> workedSquares(const LogTable &table, int logcount);

// The bands among the squares, longest wavelength first (for a legend).
QStringList bandsOf(const std::vector<WorkedSquare> &squares);

// The squares of the grids heard list, once each, upper case.
QStringList heardSquares(const ActivityTableModel &gridsHeard);

} // namespace mapgrids
