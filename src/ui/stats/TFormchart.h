#pragma once
#include "stats/HourChart.h"
#include "support/HelpLocation.h"

#include <QDialog>

class Clock;
class DebugSink;
class Dialogs;
class LogTable;
class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QTableWidget;
class Settings;

// The chart window: QSOs per hour of the day (UTC) of a log as red bars and
// as a table with their total, optionally for one band and/or one mode.
class TFormchart : public QDialog
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        Dialogs &dialogs;
        DebugSink &debug;
        const Clock &clock;
    };
    explicit TFormchart(Deps deps, QWidget *parent = nullptr);

    // Counts rows 1 to `count` of `grid` and shows the window.
    void Plotchart(const LogTable &grid, int count, const QString &chartlog, const QString &band, bool flagsearchband,
                   const QString &mode, bool flagsearchmode);
    // "Save": the chart as a picture; false when nothing was written.
    bool saveChart();
    const stats::HourChart &hours() const { return m_hours; }
    // A click on the bar of `hour`: its table row is marked.
    void markHour(int hour);

signals:
    void helpRequested(HelpTopic topic);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refill();

    Deps m;
    stats::HourChart m_hours;
    int m_marked = -1; // table row of the bar last clicked
    QChart *m_chart = nullptr;
    QChartView *m_view = nullptr;
    QBarSeries *m_series = nullptr;
    QBarSet *m_bars = nullptr;
    QTableWidget *m_table = nullptr;
};
