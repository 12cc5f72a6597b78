#pragma once
#include <QColor>
#include <QString>
#include <functional>

class Dialogs;
class LogBook;
class LogTable;
class Settings;
class TwoLogs;
struct MaintenanceContext;
enum class LogSide;

// What "Adjust" is to do: the ticked options and the texts they use.
// Current values are compared with the whole cell, letter case counting.
struct DataAdjustment
{
    bool band = false;
    QString bandCurrent, bandNew;
    bool mygrid = false;
    QString mygridText;
    bool iota = false;
    QString iotaText;
    bool mode = false;
    QString modeCurrent, modeNew, submode;
    bool power = false;
    QString powerCurrent, powerNew;
    bool call = false;
    QString callText;
    bool satellite = false;
    QString satelliteText;
    bool park = false;

    bool any() const { return band || mygrid || iota || mode || power || call || satellite || park; }
};

// The table an adjustment works on, with how many records it holds now and
// how its owner learns that rows changed (its unsaved-changes flag).
struct AdjustTarget
{
    LogTable *table = nullptr;
    std::function<int()> records;
    std::function<void()> changed;

    // The program's log: the main window's edit mode and the log's changed flag.
    static AdjustTarget mainLog(LogBook &log, MaintenanceContext &context);
    // A table of the two-log window, whose changed flag is that window's.
    static AdjustTarget twoLogTable(TwoLogs &logs, LogSide side);
};

namespace dataelements {
// Applies the options to rows 1..records in their fixed order; returns the
// number of rows in which at least one option changed or set a cell.
int adjust(LogTable &table, int records, const DataAdjustment &a);
} // namespace dataelements

// "Adjust" with its questions: nothing ticked is an error, the operator
// confirms, the table's owner is told, and the count is reported.
class DataElementAdjuster
{
public:
    DataElementAdjuster(Settings &settings, Dialogs &dialogs) : m_settings(settings), m_dialogs(dialogs) {}

    void setTarget(AdjustTarget target) { m_target = std::move(target); }
    const AdjustTarget &target() const { return m_target; }
    // The rows adjusted; -1 when nothing was done.
    int run(const DataAdjustment &a);

    std::function<void(bool)> busy = [](bool) {};

private:
    Settings &m_settings;
    Dialogs &m_dialogs;
    AdjustTarget m_target;
};
