/*
 * Counts log rows per hour of the day and makes the title and file names that go with the chart.
 * Each row's time cell is turned into an hour, which is the index of the slot to raise. The hour
 * is checked before the band and mode limits, so the error count also includes rows that the
 * limits would have left out.
 */
#include "HourChart.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "core/Utf8.h"
#include "support/DebugSink.h"

#include <QFileInfo>
#include <algorithm>

using namespace logcols;

namespace stats {

int HourChart::total() const
{
    int sum = 0;
    for (int h = 0; h < 24; ++h)
        sum += hours[std::size_t(h)];
    return sum;
}

namespace {
// The number the first two characters of the time make; -1 when they are no number.
int hourOf(std::string_view time)
{
    // "0935" gives 9 and "7" gives 7, but "7:15" gives -1 because the colon falls within the first
    // two characters. An empty text would give 0, so the caller must skip empty cells first.
    const std::string_view head = time.substr(0, 2);
    int hour = 0;
    for (const char c : head) {
        if (c < '0' || c > '9')
            return -1;
        hour = hour * 10 + (c - '0');
    }
    return hour;
}
} // namespace

HourChart Plotchart(const LogTable &grid, int count, const QString &chartlog, const ChartLimits &limits,
                    DebugSink *debug)
{
    HourChart chart;
    const QString bandText = limits.band.trimmed();
    const QString modeText = limits.mode.trimmed();
    const bool byBand = limits.byBand && !bandText.isEmpty();
    const bool byMode = limits.byMode && !modeText.isEmpty();
    const std::string band = utf8::fromQString(bandText);
    const std::string mode = utf8::fromQString(modeText);
    // Row 0 is not a QSO, so a grid of 11 rows holds rows 1 to 10, and a larger `count` is cut to
    // that.
    const int last = std::min(count, grid.rowCount() - 1);
    for (int r = 1; r <= last; ++r) {
        const std::string_view time = grid.cellUtf8(r, coltime);
        if (time.empty())
            continue;
        const int hour = hourOf(time);
        if (hour < 0) {
            ++chart.errors;
            if (debug)
                debug->Debugdisplay(DebugKind::ImportNote, QStringLiteral("Chart"),
                                    QStringLiteral("Error in QSO with ") + grid.cell(r, colcall)
                                        + QStringLiteral(" on ") + grid.cell(r, coldate));
            continue;
        }
        // The comparison is byte for byte, so upper and lower case differ.
        if (byBand && grid.cellUtf8(r, colband) != band)
            continue;
        if (byMode && grid.cellUtf8(r, colmode) != mode)
            continue;
        // A time starting with 25 to 99 is a number but has no slot. Such a row is neither counted
        // nor reported as an error; without the test the index would run past the array.
        if (hour <= 24)
            ++chart.hours[std::size_t(hour)];
    }
    chart.title = chartlog;
    if (byBand)
        chart.title += QStringLiteral(" QSO's on ") + bandText + QStringLiteral("M");
    if (byMode)
        chart.title += QStringLiteral(" QSO's using ") + modeText;
    return chart;
}

QString proposedChartName(const QString &utcDate)
{
    return utcDate + QStringLiteral(" Hourly QSO rate chart.bmp");
}

QString chartFileName(const QString &chosen)
{
    if (chosen.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return chosen;
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(u'.');
    // Only the last extension goes: "log.old.jpg" becomes "log.old.bmp". A name whose only dot
    // comes first, such as ".chart", is kept whole and becomes ".chart.bmp".
    const QString stem = dot > 0 ? name.left(dot) : name;
    // The folder is cut from the text as given, so its separators stay as they were.
    const QString folder = chosen.left(chosen.size() - name.size());
    return folder + stem + QStringLiteral(".bmp");
}

} // namespace stats
