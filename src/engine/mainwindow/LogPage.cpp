/*
 * Turns the page commands into a top row and a selected row, and picks the colour of each row. Row
 * 0 is the title row, so log rows run from 1 to the row count less one. A command near either end
 * of the log hands over to first or last. The others move the top row, mostly through clamp, and
 * finish in select, which emits pageChanged; the top row must therefore be set before select is
 * called.
 */
#include "LogPage.h"
#include "core/LogColumns.h"
#include "core/LogTable.h"
#include "settings/Settings.h"

using namespace logcols;

LogPage::LogPage(const LogTable &table, Settings &settings, QObject *parent)
    : QObject(parent), m_table(table), m_settings(settings)
{
}

int LogPage::rows() const
{
    return m_table.rowCount();
}

void LogPage::setVisibleRows(int rows)
{
    m_visible = std::max(1, rows);
}

void LogPage::setTopRow(int row)
{
    // No pageChanged here, because the view has already moved by itself.
    m_top = std::max(1, row);
}

void LogPage::setSelectedRow(int row)
{
    m_selected = row;
    emit pageChanged(m_top, m_selected);
}

int LogPage::select(int row)
{
    m_selected = row;
    emit pageChanged(m_top, m_selected);
    return m_selected;
}

void LogPage::clamp()
{
    const int R = rows(), V = m_visible;
    // With 100 rows and 20 visible, a top of 15 becomes 1 and a top of 85 becomes 79.
    if (m_top <= V)
        m_top = 1;
    else if (m_top > R - V - 1)
        m_top = R - V - 1;
    // A table shorter than the page makes R - V - 1 negative, so the floor of 1 comes last.
    m_top = std::max(1, m_top);
}

int LogPage::first()
{
    m_top = 1;
    return select(1);
}

int LogPage::last()
{
    const int R = rows(), V = m_visible;
    // With 100 rows and 20 visible the top is 80 and row 99 is selected.
    m_top = V < R ? std::max(1, R - V) : 1;
    return select(R - 1);
}

int LogPage::upOne()
{
    if (m_selected - 1 <= 1)
        return first();
    // Within the first page the top row stays and only the selection moves up.
    if (m_top >= m_visible)
        m_top -= 1;
    return select(m_selected - 1);
}

int LogPage::downOne()
{
    if (m_selected + 1 >= rows())
        return last();
    m_top += 1;
    clamp();
    return select(m_selected + 1);
}

int LogPage::pageUp()
{
    if (m_selected - m_visible <= 1)
        return first();
    m_top = std::max(1, m_top - m_visible);
    return select(m_selected - m_visible);
}

int LogPage::pageDown()
{
    if (m_selected + m_visible >= rows())
        return last();
    m_top += m_visible;
    clamp();
    return select(m_selected + m_visible);
}

void LogPage::showRow(int n)
{
    m_top = std::max(1, std::min(n, rows() - m_visible));
    emit pageChanged(m_top, m_selected);
}

int LogPage::goToRow(int n)
{
    if (n <= 0)
        return first();
    if (n >= rows())
        return last();
    // Row 50 with 20 visible gets top 40; row 15 would get 5, which clamp turns into 1, so it
    // stays in view.
    m_top = n - m_visible / 2;
    clamp();
    return select(n);
}

void LogPage::setHighlights(const Highlights &h)
{
    m_highlights = {h.call.left(20), h.grid.left(20), h.band.left(20), h.mode.left(20)};
    // New texts also switch colouring back on.
    highlightoff = false;
    emit pageChanged(m_top, m_selected);
}

// The first match wins, so the order of the tests is the order of priority, with the selected row
// ahead of everything.
std::optional<ColourKey> LogPage::rowColourKey(int row) const
{
    if (row == m_selected)
        return keys::coloursSelectedRow;
    const std::string_view call = m_table.cellUtf8(row, colcall);
    if (highlightoff || call.empty())
        return keys::coloursLogPages;
    const QString callText = m_table.cell(row, colcall);
    if (!m_highlights.call.isEmpty() && callText.startsWith(m_highlights.call))
        return keys::coloursCallFound;
    // The log's grid is cut to four characters, so JO62QM matches a highlight of JO62.
    if (!m_highlights.grid.isEmpty() && m_table.cell(row, colgrid).left(4) == m_highlights.grid)
        return keys::coloursGridFound;
    if (!m_highlights.band.isEmpty() && m_table.cell(row, colband) == m_highlights.band)
        return keys::coloursBandFound;
    if (!m_highlights.mode.isEmpty() && m_table.cell(row, colmode) == m_highlights.mode)
        return keys::coloursModeFound;
    const QString comment = m_settings.text(keys::logbookSearchComments);
    if (!comment.isEmpty() && m_table.cell(row, colcomments).contains(comment))
        return keys::coloursCommentFound;
    // Compares with the next row only, so the upper row of an equal pair is coloured; the bound
    // check keeps the last row from reading past the table.
    if (m_settings.flag(keys::callsFlagSequentialCalls) && row + 1 < m_table.rowCount() &&
        call == m_table.cellUtf8(row + 1, colcall))
        return keys::coloursPotentialDup;
    return std::nullopt; // the window colour
}
