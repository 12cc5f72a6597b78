#pragma once
#include "search/LogSearch.h"

#include <QString>
#include <optional>

class Dialogs;
class LogBook;
class Settings;

// The combined parameter search: every chosen criterion must hold (AND);
// matching rows are copied to the search results table.
class CombinedSearch
{
public:
    struct Criteria
    {
        bool call = false;        // CheckBox3: Call cell begins with the text
        QString callText;
        bool prefix = false;      // CheckBox2: wildmatch on the Call cell
        QString prefixText;
        bool textInCall = false;  // CheckBox1: Call cell contains the text
        QString textInCallText;
        bool band = false;        // CheckBox6
        QString bandText;
        bool mode = false;        // CheckBox5
        QString modeText;
        bool sig = false;         // CheckBox4 "WWFF": SIG cell equals the text
        QString sigText;
        bool date = false;        // CheckBox7: year/month/day
        QString year, month, day;
        bool qslRx = false;       // CheckBox8: R cell equals the text
        QString qslRxText = QStringLiteral("E");
        bool any() const { return call || prefix || textInCall || band || mode || sig || date || qslRx; }
    };

    static constexpr int kCellWidth = 30; // cells are compared cut to this many characters

    CombinedSearch(LogBook &log, LogSearch &search, Settings &settings, Dialogs &dialogs)
        : m_log(log), m_search(search), m_settings(settings), m_dialogs(dialogs)
    {
    }

    // "Find"; nothing when no criterion was chosen (the operator is told).
    std::optional<SearchReport> find(const Criteria &criteria);

    // Whether row `row` of the log passes every chosen criterion.
    bool matches(const Criteria &criteria, int row) const;

private:
    LogBook &m_log;
    LogSearch &m_search;
    Settings &m_settings;
    Dialogs &m_dialogs;
};
