#pragma once
#include <QString>
#include <QStringList>
#include <array>

class DebugSink;
class LogTable;

// The hourly QSO rate of a log: QSOs per hour of the day (UTC), optionally
// only those on one band and/or in one mode.
namespace stats {

struct HourChart
{
    std::array<int, 25> hours{}; // hours 0 to 24; 24 is counted but never shown
    int errors = 0;              // rows whose time does not begin with an hour
    QString title;

    // The sum of hours 0 to 23 (the table's "Total").
    int total() const;
};

struct ChartLimits
{
    QString band;
    bool byBand = false; // [Search] "by band"
    QString mode;
    bool byMode = false; // [Search] "by mode"
};

// Counts rows 1 to `count` of `grid`. A limit holds when its switch is on and
// its text is not blank; with both, a row counts when it holds both. Rows
// whose time does not begin with a number are written to `debug` under
// "Chart" and counted nowhere.
HourChart Plotchart(const LogTable &grid, int count, const QString &chartlog, const ChartLimits &limits,
                    DebugSink *debug = nullptr);

// The name "Save" proposes: the UTC date as YYYY-MM-DD and " Hourly QSO rate chart.bmp".
QString proposedChartName(const QString &utcDate);
// The name a chart is saved under: a name ending in ".png" stays a PNG file,
// any other gets the extension ".bmp" in place of its own.
QString chartFileName(const QString &chosen);

} // namespace stats
