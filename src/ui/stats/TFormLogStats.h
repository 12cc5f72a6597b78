#pragma once
#include "stats/LogStatistics.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class CallListModel;
class Clock;
class CountryFile;
class DebugSink;
class Dialogs;
class DxccTableModel;
class EntityIndex;
class LogBook;
class LogTable;
class QCheckBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class SecondLog;
class Settings;
class StatsTableModel;

// What a click in the statistics window searches for.
enum class StatsSearch { Band, Mode, Submode, Grid, Satellite, QslSent, QslReceived, Call };

// The statistics window: a whole log counted by band, mode, submode, grid,
// satellite and QSL route, with its totals, distinct calls and DXCC entities.
// The count runs in slices between the window's events, so it can be aborted.
class TFormLogStats : public QWidget
{
    Q_OBJECT
public:
    struct Deps
    {
        Settings &settings;
        LogBook &mainLog;
        SecondLog &second;
        Dialogs &dialogs;
        DebugSink &debug;
        const Clock &clock;
        const CountryFile &countries;
        const EntityIndex &entities; // the main log's
    };
    explicit TFormLogStats(Deps deps, QWidget *parent = nullptr);
    ~TFormLogStats() override;

    // Counts rows 1 to `QSOCount` of `grid`; `whichone` 1 the main log, 2 the second log.
    void computerstatistics(int whichone, int QSOCount, const QString &logbook, const LogTable &grid);
    // The main log (1) or the second log (2) as it is now.
    void countLog(int whichone);
    // Scrolls the Grids table to the grid square.
    void pointtogrid(const QString &p2grid);
    // "Save": the statistics file; false when nothing was written.
    bool saveStatistics();

    bool counting() const;
    const stats::LogStatistics &statistics() const { return m_stats; }
    int whichone() const { return m_whichone; }
    // The longest a slice of the count keeps the events waiting.
    int sliceMs = 20;
    // At exit: the window's place and size, once it has been shown.
    void rememberGeometry();

signals:
    // A value clicked: the logs are to be searched for it (routes as their log value).
    void searchRequested(StatsSearch kind, const QString &value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTableView *addTable(QWidget *parent, const char *name, StatsTableModel *&model, StatsSearch kind,
                         const QString &hint);
    void resetTables();
    void countSlice();
    void finish();
    void showStatistics();
    void syncColours();
    void scrollToRow(QTableView *view, int row, bool topWhenOnFirstScreen);
    void clicked(StatsSearch kind, const StatsTableModel *model, int row);
    QTableView *addDxccTable();
    stats::DxccTable dxccTable() const;

    Deps m;
    stats::StatsCounter m_counter;
    stats::LogStatistics m_stats;
    int m_whichone = 1;
    bool m_shown = false;
    QTimer *m_tick = nullptr;
    QLabel *m_logfile = nullptr;
    QLabel *m_qsos = nullptr;
    QLabel *m_sent = nullptr;
    QLabel *m_received = nullptr;
    QLabel *m_grids = nullptr;
    QLabel *m_calls = nullptr;
    QCheckBox *m_sorted = nullptr;
    QProgressBar *m_gauge = nullptr;
    QListView *m_callList = nullptr;
    CallListModel *m_callModel = nullptr;
    StatsTableModel *m_bandModel = nullptr;
    StatsTableModel *m_modeModel = nullptr;
    StatsTableModel *m_submodeModel = nullptr;
    StatsTableModel *m_gridModel = nullptr;
    StatsTableModel *m_satModel = nullptr;
    StatsTableModel *m_sentModel = nullptr;
    StatsTableModel *m_receivedModel = nullptr;
    std::vector<std::pair<QTableView *, StatsTableModel *>> m_tables;
    QTableView *m_gridView = nullptr;
    DxccTableModel *m_dxccModel = nullptr;
    QTableView *m_dxccView = nullptr;
    // The entities of a log other than the main one (the second log), while it is counted.
    std::unique_ptr<EntityIndex> m_otherEntities;
};
