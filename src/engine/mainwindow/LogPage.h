#pragma once
#include <QObject>
#include <QString>
#include <optional>

#include "settings/SettingsKeyNames.h"

class LogTable;
class Settings;

// The log as a scrolling page: which row is on top, which row is selected,
// and the texts that colour matching rows. The window reports how many rows
// fit and applies the top row it is given.
class LogPage : public QObject
{
    Q_OBJECT
public:
    LogPage(const LogTable &table, Settings &settings, QObject *parent = nullptr);

    int toprow() const { return m_top; }
    int selectedrow() const { return m_selected; }
    int visiblerows() const { return m_visible; }
    void setVisibleRows(int rows);
    // The view scrolled by itself (wheel, scroll bar): the selection stays.
    void setTopRow(int row);
    void setSelectedRow(int row);

    // The six page commands; each sets and returns the new selected row.
    int first();
    int last();
    int upOne();
    int downOne();
    int pageUp();
    int pageDown();
    // "Find first" and the results table: bring row n to the top.
    void showRow(int n);
    // The award and two-log windows: centre row n and select it.
    int goToRow(int n);

    // Texts that colour matching rows (each at most 20 characters).
    struct Highlights
    {
        QString call, grid, band, mode;
    };
    void setHighlights(const Highlights &h);
    const Highlights &highlights() const { return m_highlights; }
    bool highlightoff = false;

    // The colour setting that paints a row; none for the window colour.
    std::optional<ColourKey> rowColourKey(int row) const;

signals:
    // Top row or selection changed: the view scrolls and repaints.
    void pageChanged(int toprow, int selectedrow);

private:
    int rows() const; // R: row count including the title row
    void clamp();
    int select(int row);

    const LogTable &m_table;
    Settings &m_settings;
    int m_top = 1;
    int m_selected = 0;
    int m_visible = 20;
    Highlights m_highlights;
};
