#pragma once
#include "EntryPanel.h"

#include <QObject>
#include <QString>
#include <functional>

class Clock;
class DebugSink;
class Dialogs;
class LinkCommands;
class LinkProcessor;
class LogBook;
class LogMaintenance;
class QsoLogger;
class StationInterface;

// The rules of the main window's manual entry panel: logging its content
// ("Log"), the reset after a logged QSO, default reports, deleting a record,
// a QSO's end time and the copy commands. The panel's texts are the link's
// `EntryPanel`, so link messages and the window fill the same boxes.
class ManualEntry : public QObject
{
    Q_OBJECT
public:
    struct Deps
    {
        LogBook &log;
        QsoLogger &logger;
        LogMaintenance &maintenance; // the column the log was sorted by
        LinkProcessor &link;         // holds the panel's texts and logs them
        LinkCommands &linkCommands;  // tells the siblings of box changes
        const StationInterface &station;
        DebugSink &debug;
        Dialogs &dialogs;
        const Clock &clock;
    };
    explicit ManualEntry(const Deps &deps, QObject *parent = nullptr);

    EntryPanel &entry();

    // The column the log commands sorted by last (Date at start).
    std::function<int()> sortcolumn;
    // Sorts the table by a column without changing `sortcolumn`.
    std::function<void(int column)> sortBy;
    // The settings window's "Operator" field (a QSO logged during a SIG activation).
    std::function<QString()> operatorField;

    // Logs the panel's content; false when nothing was logged.
    bool SpeedButton6logitClick();
    // After a logged QSO: empty call, grid, name, comments, IOTA and QSL boxes;
    // band, power and mode from the last log row.
    void resetmanualentry();
    // Rx and Tx report for a mode.
    static QString defaultreports(const QString &mode);
    void applyDefaultReports();
    // The "Clr" button.
    void clearEntry();

    // Entry panel box changes that the siblings hear about.
    void changeBand(const QString &band);
    void changeMode(const QString &mode);
    void changePower(const QString &power);

    // The DX button: an alert to the cluster with a confirmed frequency.
    void sendDxAlert();

    // "Delete selected entry" after the operator confirms; true when deleted.
    bool deleterecord(int selectedrow);
    bool deleteInProgress() const { return m_deleting; }
    // "Enter QSO end date and time for QSO with": Date off and Time off := now.
    bool enterEndTime(int selectedrow);
    // "Copy grid to QSO": the grid search box's text into the row's Grid cell.
    bool copyGridToQso(int selectedrow, const QString &grid);
    // Copy commands into the panel.
    void copyCallToEntry(const QString &call);
    void copyCommentsToEntry(const QString &comments);

signals:
    // The panel's boxes show `entry()` again.
    void entryChanged();
    void editModeRequested(bool on);
    // After a reset: the search panel's "Show Band" and "Show Mode" follow,
    // its IOTA box empties, and the band activity window shows the mode.
    void searchBoxesReset(const QString &band, const QString &mode);
    // The table was re-sorted after logging: "Find first" with the call search box.
    void findFirstRequested();
    void rowsChanged();

private:
    int currentSortColumn() const;
    QColor windowColour() const;

    Deps m;
    bool m_deleting = false;
};
